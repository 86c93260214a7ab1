// The base of the layers that sit above the whole screen and own the back key while they are up.
#pragma once

#include "app/back_key.h"
#include "content/game_state/game_state.h"
#include "engine/input/event_listener.h"

namespace zubrel {

// Raises the high-level cover state once it has entered the stage and takes the back key
// whatever that state says. It closes either through the back key (the state is cleared 0.3 s
// later, so the release is not acted on again beneath it) or at once; however else it leaves
// the stage (its parent removed, its scene replaced), the state is cleared as it goes, so the
// screens beneath never keep a dead back key. `Base` is BaseLayer, SceneLayer or BaseTouchLayer.
template <typename Base>
class HighLevelCover : public Base {
  public:
    void onEnterTransitionDidFinish() override {
        engine::Layer::onEnterTransitionDidFinish();
        this->enableBackKey(raisesKeyboardLevel_);
        raiseHighLevelCoverState();
        covering_ = true;
    }

    void onExit() override {
        if (covering_) {
            covering_ = false;
            GameState::getInstance()->setHighLevelCoverState(false);
        }
        Base::onExit();
    }

    void onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) override {
        if (key == engine::KeyCode::Back) {
            this->onAndroidBack();
        }
    }

  protected:
    // The loading overlay owns the back key without raising the keyboard level.
    explicit HighLevelCover(bool raisesKeyboardLevel = true)
        : raisesKeyboardLevel_(raisesKeyboardLevel) {}

    // Leaves the stage; the cover state clears 0.3 s later.
    void removeAndUncoverLater() {
        covering_ = false;
        this->removeFromParent();
        clearHighLevelCoverStateLater();
    }
    // Clears the cover state and leaves the stage.
    void removeAndUncoverNow() {
        covering_ = false;
        GameState::getInstance()->setHighLevelCoverState(false);
        this->removeFromParent();
    }

  private:
    bool raisesKeyboardLevel_ = true;
    // From the entering until the cover settles the state itself.
    bool covering_ = false;
};

}  // namespace zubrel
