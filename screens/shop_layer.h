// The drink shop: 60 coins draw a random drink, revealed with a flash and fireworks.
#pragma once

#include <string>
#include <vector>

#include "app/base_layer.h"
#include "platform/ad_controller.h"

namespace engine {
class LayerColor;
class ParticleSystemQuad;
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class Drink;
class HUDLayer;

// The drawn drink joins the collection, becomes the drink of play and shows its background.
// The screen also pays coins for a rewarded video and shares the new drink.
class ShopLayer : public SceneLayer, public RewardDelegate {
  public:
    // What one draw costs.
    static constexpr int kPrice = 60;

    // A scene holding one drink shop.
    static engine::Scene* createScene();
    static ShopLayer* create() { return engine::create<ShopLayer>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onAndroidBack() override;
    // A rewarded video paid `coins`.
    void onGetReward(int coins) override;

    // Sets the buttons for the coins: the draw is offered from kPrice, the video otherwise.
    void adjustButtonsState(int coins);
    // Takes kPrice coins and draws a drink; nothing happens with fewer coins.
    void purchase();

    // The drink of play as this screen shows it, and the name_key of the last drink drawn.
    const Drink* getCurrentDrink() const { return currentDrink_; }
    const std::string& getDrawnKey() const { return drawnKey_; }
    engine::Node* getRoot() const { return root_; }
    engine::ui::ImageView* getBackground() const { return background_; }
    engine::ui::ImageView* getTray() const { return tray_; }
    const std::vector<engine::ParticleSystemQuad*>& getFireworks() const { return fireworks_; }

  private:
    bool initLayout();
    void playShiningAnim();
    void changePotAndBG();
    // Spends kPrice of `coins` and stores the drawn drink as the player's and as the drink of
    // play; when the drink cannot be stored the coins stay and false is returned.
    bool storeDraw(Drink& drawn, int coins);
    void finishPurchase();
    void showFireworks();
    void playVideo();
    void goHome();

    Drink* currentDrink_ = nullptr;
    engine::ui::ImageView* background_ = nullptr;
    engine::ui::ImageView* tray_ = nullptr;
    float offset_ = 0;
    engine::Node* root_ = nullptr;
    engine::Sprite* pot_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* buyLabel_ = nullptr;
    HUDLayer* hud_ = nullptr;
    std::string drawnKey_;
    bool drawnIsNew_ = false;
    // From the draw until the drawn drink has been shown.
    bool revealing_ = false;
    engine::Sprite* mysteryPot_ = nullptr;
    engine::LayerColor* flash_ = nullptr;
    std::vector<engine::ParticleSystemQuad*> fireworks_;
    engine::ui::Button* purchaseButton_ = nullptr;
    engine::ui::Button* storehouseButton_ = nullptr;
    engine::ui::Button* videoButton_ = nullptr;
    engine::ui::Button* secondVideoButton_ = nullptr;
    engine::ui::Button* homeButton_ = nullptr;
    engine::ui::Button* shareButton_ = nullptr;
    engine::ui::Button* messageButton_ = nullptr;
    engine::ui::Button* backButton_ = nullptr;
    engine::LayerColor* videoShade_ = nullptr;
};

}  // namespace zubrel
