// The new-drink announcement for the four seasonal drinks, with a share button.
#pragma once

#include "app/base_touch_layer.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace zubrel {

// A modal dialog that shows one seasonal drink; it shows "champagne" until told otherwise.
class ChristmasGetDrinkLayer : public BaseTouchLayer {
  public:
    static ChristmasGetDrinkLayer* create() { return engine::create<ChristmasGetDrinkLayer>(); }
    ~ChristmasGetDrinkLayer() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onAndroidBack() override;

    // Shows drink 1 "veg_juice", 2 "milk", 3 "bohea" or 4 "champagne"; any number is kept
    // for sharing, other numbers change nothing else.
    void setDrink(int number);
    int getDrink() const { return drink_; }
    void btnOKClicked();
    // Shares the drink through the social facade.
    void btnFacebookClicked();

  private:
    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::ui::Button* okButton_ = nullptr;
    engine::ui::Button* shareButton_ = nullptr;
    engine::Node* drinks_[4] = {};
    engine::ui::Text* name_ = nullptr;
    int drink_ = 4;
};

}  // namespace zubrel
