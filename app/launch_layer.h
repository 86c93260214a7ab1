// The launch screen: a white page with the logo, shown while start-up finishes.
#pragma once

#include "app/base_layer.h"

namespace engine {
class Scene;
}

namespace zubrel {

// 0.2 s after it has appeared it runs the second start-up stage.
class LaunchLayer : public SceneLayer {
  public:
    static LaunchLayer* create() { return engine::create<LaunchLayer>(); }
    // A new scene holding one launch layer.
    static engine::Scene* createScene();
    bool init() override;
    void onEnterTransitionDidFinish() override;
};

}  // namespace zubrel
