// The round controller: the root layer of the main scene, under the menu, HUD and results.
#pragma once

#include "app/base_layer.h"

namespace engine {
class Scene;
}

namespace zubrel {

// The main scene's root layer. So far it is only the empty scene root that start-up and the
// "home" actions land on; the rounds themselves are built on it next.
class MainLayer : public SceneLayer {
  public:
    static MainLayer* create() { return engine::create<MainLayer>(); }
    // A new main scene holding one new round controller.
    static engine::Scene* createScene();
};

}  // namespace zubrel
