// The energy shop panel: energy for coins, and a rewarded video for energy or coins.
#pragma once

#include "app/base_layer.h"
#include "app/high_level_cover.h"
#include "platform/ad_controller.h"
#include "rounds/buy_type.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

namespace zubrel {

// An overlay on the current screen, a high-level cover while it is up. The energy view sells
// 2, 10 or 20 energy for 30, 140 or 280 coins; both views offer a video once a minute.
class ShopBuyLayer : public HighLevelCover<SceneLayer>, public RewardDelegate {
  public:
    static ShopBuyLayer* create(BuyType view = BuyType::Coin) {
        return engine::create<ShopBuyLayer>(view);
    }
    // Makes the HUD's plus buttons and refused spends open this panel.
    static void installAsHudShop();
    ~ShopBuyLayer() override;
    using SceneLayer::init;
    bool init(BuyType view);
    void onAndroidBack() override;
    // A video this panel asked for paid `coins`: energy or coins as the view offered, also
    // when the panel was closed while the video played.
    void onGetReward(int coins) override;
    // Fills the panel for a view.
    virtual void setUIType(BuyType view);
    // Installs the listener that keeps every touch on the panel from the screen beneath.
    virtual void prepareTouch();

    // The hint a screen shows when it finds too little energy for a start.
    void showEnergyNoEnoughAnimation();
    // The hand on the video cell, once in the life of the installation.
    void showRewardVideoGuide();
    // The offer cells ignore touches for 5 s.
    void delayClickEvent();
    // The video cell follows the reward timer.
    void updateState(float dt);

    BuyType getView() const { return view_; }
    engine::Node* getRoot() const { return root_; }

  private:
    void initBG(engine::Size size);
    bool initUI(engine::Size size);
    void btnBuy1Clicked();
    // An energy offer: `energy` points for `price` coins.
    void buyEnergy(int energy, int price);
    void btnBuyChangeClicked();
    void btnCloseClicked();
    // On closing: unless the panel's video is still playing, leaves the reward listener and
    // lets go of the panel's own reference, if taken. A playing video keeps the closed panel
    // until it pays, so the player gets what they watched it for.
    void dropVideoClaim();

    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::ImageView* titleIcon_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Button* closeButton_ = nullptr;
    engine::ui::Button* videoCell_ = nullptr;
    engine::ui::Button* offerCells_[3] = {};
    engine::ui::Button* switchButton_ = nullptr;
    engine::ui::ImageView* videoIcon_ = nullptr;
    engine::ui::Text* videoTime_ = nullptr;
    // The heap of coins the coin view shows where the energy view lists its offers.
    engine::Node* coinArt_ = nullptr;
    BuyType view_ = BuyType::Coin;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    bool holdsItself_ = false;
};

}  // namespace zubrel
