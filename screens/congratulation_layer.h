// The first-run gift: 100 coins and the drink "champagne", taken with its one button.
#pragma once

#include "app/base_touch_layer.h"

namespace engine::ui {
class Button;
}

namespace zubrel {

// A modal dialog the main menu shows once per installation; only its button closes it.
class CongratulationLayer : public BaseTouchLayer {
  public:
    // The coins the gift pays.
    static constexpr int kGiftCoins = 100;

    static CongratulationLayer* create() { return engine::create<CongratulationLayer>(); }
    ~CongratulationLayer() override;
    bool init() override;

    // Pays the gift, selects champagne and announces it on the dialog's parent.
    void btnGetClicked();

  private:
    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::ui::Button* getButton_ = nullptr;
};

}  // namespace zubrel
