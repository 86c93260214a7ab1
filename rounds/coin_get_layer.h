// The short "+30 coins" animation shown after a rewarded video pays out.
#pragma once

#include "app/base_layer.h"

namespace engine::ui {
class Text;
}

namespace zubrel {

// Plays the 24-frame timeline of "cs/coinget.csb" once. It takes no touches and stays in
// place afterwards; the timeline leaves it invisible.
class CoinGetLayer : public SceneLayer {
  public:
    // The coins the animation shows.
    static constexpr const char* kShownCoins = "30";

    static CoinGetLayer* create() { return engine::create<CoinGetLayer>(); }
    bool init() override;

  private:
    engine::Node* root_ = nullptr;
    engine::ui::Text* score_ = nullptr;
};

}  // namespace zubrel
