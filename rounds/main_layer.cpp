#include "rounds/main_layer.h"

#include "engine/scene/scene.h"

namespace zubrel {

engine::Scene* MainLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MainLayer* layer = MainLayer::create()) {
        scene->addChild(layer);
    }
    return scene;
}

}  // namespace zubrel
