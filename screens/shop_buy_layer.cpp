/*
 * Sells energy for coins and gives energy or coins for watching a video, in one panel with two
 * views. init() starts a 0.1 s tick, builds the layout and calls setUIType(), which redraws the
 * panel for either view and runs again on every switch. The tick shows when the next video is
 * ready. Starting a video makes the panel the reward delegate and has it hold a reference to
 * itself; that reference is given back either by the reward or on closing, whichever settles the
 * claim.
 */
#include "screens/shop_buy_layer.h"

#include <string>

#include "app/audio_manager.h"
#include "app/back_key.h"
#include "app/screen_layout.h"
#include "app/swallow_touches.h"
#include "app/type_scale.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "rounds/hud_layer.h"
#include "screens/localized_text.h"
#include "screens/shop_screen_parts.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/shop_coin_energy.csb";
constexpr const char* kTick = "updateState";
constexpr const char* kOffersBack = "delayClickEvent";
constexpr const char* kBuySound = "audio/heartbuy.mp3";
constexpr const char* kHeart = "hart_title_icon.png";
constexpr const char* kCoinTitle = "coin_title_icon.png";
// The not-enough text keeps this far from the screen's right edge, shrinking down to the
// smallest size that still reads at a glance.
constexpr float kSideGap = 20;
constexpr float kSmallestTextSize = 24;
constexpr uint8_t kVideoReady = 255;
// About 30 percent of full opacity, to show the video as not yet available.
constexpr uint8_t kVideoWaiting = 76;
constexpr int kVideoEnergy = 2;

// The energy offers: points, price in coins.
struct Offer {
    int energy;
    int price;
};
// The index matches offerCells_. The first offer costs 15 coins a point, the larger two 14: 140 /
// 10 and 280 / 20.
constexpr Offer kOffers[3] = {{2, 30}, {10, 140}, {20, 280}};

using engine::ui::TextureResType;

template <typename T>
T* cellPart(engine::Node* cell, const char* name) {
    return layoutNode<T>(cell, name);
}

void showFrame(engine::ui::ImageView* view, const char* frame) {
    if (view) {
        view->loadTexture(frame, TextureResType::PLIST);
    }
}

void showText(engine::ui::Text* text, const std::string& value) {
    if (text) {
        text->setString(value);
    }
}

}  // namespace

void ShopBuyLayer::installAsHudShop() {
    // The HUD gets a factory instead of the class, and receives null when the panel cannot be
    // built. The not-enough notice is added after creation, as it becomes a child of the finished
    // panel.
    HUDLayer::setShopPanelFactory([](BuyType view, bool notEnough) -> engine::Node* {
        ShopBuyLayer* panel = ShopBuyLayer::create(view);
        if (panel && notEnough) {
            panel->showEnergyNoEnoughAnimation();
        }
        return panel;
    });
}

ShopBuyLayer::~ShopBuyLayer() {
    unschedule(kTick);
}

bool ShopBuyLayer::init(BuyType view) {
    if (!SceneLayer::init()) {
        return false;
    }
    // Ten ticks a second keep the countdown and the icon in step with the game state. The key lets
    // the destructor cancel exactly this timer.
    schedule([this](float dt) { updateState(dt); }, kTick, 0.1F);
    view_ = view;
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    initBG(window);
    // setUIType() uses the parts without checking them, so it may run only after initUI() has
    // found them all.
    if (!initUI(window)) {
        return false;
    }
    setUIType(view);
    return true;
}

void ShopBuyLayer::initBG(engine::Size size) {
    addChild(engine::LayerColor::create({0, 0, 0, 128}, size.width, size.height));
}

bool ShopBuyLayer::initUI(engine::Size /*size*/) {
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return false;
    }
    titleIcon_ = layoutNode<engine::ui::ImageView>(root_, "Node/title_icon");
    title_ = layoutNode<engine::ui::Text>(root_, "Node/txt_title");
    videoCell_ = layoutNode<engine::ui::Button>(root_, "Node/btn_1");
    offerCells_[0] = layoutNode<engine::ui::Button>(root_, "Node/btn_2");
    offerCells_[1] = layoutNode<engine::ui::Button>(root_, "Node/btn_3");
    offerCells_[2] = layoutNode<engine::ui::Button>(root_, "Node/btn_4");
    switchButton_ = layoutNode<engine::ui::Button>(root_, "Node/btn_buy");
    closeButton_ = layoutNode<engine::ui::Button>(root_, "Node/btn_close");
    videoIcon_ = layoutNode<engine::ui::ImageView>(root_, "Node/btn_1/cell_icon_0");
    videoTime_ = layoutNode<engine::ui::Text>(root_, "Node/btn_1/Text_time");
    coinArt_ = layoutNode(root_, "Node/coin_art");
    // Every part is required here, because setUIType(), updateState() and the purchase code use
    // these pointers unchecked. Parts inside the cells are looked up later and may be missing.
    if (!titleIcon_ || !title_ || !videoCell_ || !offerCells_[0] || !offerCells_[1] ||
        !offerCells_[2] || !switchButton_ || !closeButton_ || !videoIcon_ || !videoTime_ ||
        !coinArt_) {
        return false;
    }
    title_->setFontName(FontManager::getInstance()->getFontName());

    // The cells sound only when something is bought; closing sounds on its own.
    videoCell_->setPressedActionEnabled(true);
    videoCell_->addClickEventListener([this](engine::Ref*) { btnBuy1Clicked(); });
    for (std::size_t i = 0; i < 3; ++i) {
        offerCells_[i]->setPressedActionEnabled(true);
        // The index is captured by value, so each cell keeps its own offer. The view is tested at
        // the time of the click, since the same cells live on through a switch.
        offerCells_[i]->addClickEventListener([this, i](engine::Ref*) {
            if (view_ == BuyType::Energy) {
                buyEnergy(kOffers[i].energy, kOffers[i].price);
            }
        });
    }
    switchButton_->addClickEventListener([this](engine::Ref*) { btnBuyChangeClicked(); });
    closeButton_->setPressedActionEnabled(true);
    closeButton_->addClickEventListener([this](engine::Ref*) { btnCloseClicked(); });

    videoTime_->setString("");
    if (!GameState::getInstance()->getRewardState()) {
        videoIcon_->setOpacity(kVideoWaiting);
    }
    return true;
}

void ShopBuyLayer::setUIType(BuyType view) {
    const bool energy = view == BuyType::Energy;
    showFrame(titleIcon_, energy ? kHeart : kCoinTitle);
    setLocalizedText(title_, "shop");
    showFrame(cellPart<engine::ui::ImageView>(videoCell_, "cell_icon"),
              energy ? kHeart : "coin_icon.png");
    // These amounts are only labels. The "2" has to agree with kVideoEnergy, while the coins added
    // come from the argument of onGetReward().
    showText(cellPart<engine::ui::Text>(videoCell_, "cell_count"), energy ? "2" : "30");
    // The coin view has nothing to sell for coins: its heap of coins fills the cells' room.
    coinArt_->setVisible(!energy);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::ui::Button* cell = offerCells_[i];
        // The coin view hides the three offers and skips the rest of the loop, so their texts are
        // set again when the energy view returns.
        cell->setVisible(energy);
        if (!energy) {
            continue;
        }
        showFrame(cellPart<engine::ui::ImageView>(cell, "cell_icon"), kHeart);
        showText(cellPart<engine::ui::Text>(cell, "cell_count"), std::to_string(kOffers[i].energy));
        if (engine::Node* coins = cellPart<engine::Node>(cell, "cell_icon_coins")) {
            coins->setVisible(true);
        }
        showText(cellPart<engine::ui::Text>(cell, "cell_spend"), std::to_string(kOffers[i].price));
    }
    if (auto* icon = cellPart<engine::Sprite>(switchButton_, "icon")) {
        // The switch button shows the other view: a coin icon while energy is on sale, a heart
        // while coins are.
        icon->setSpriteFrame(energy ? kCoinTitle : kHeart);
    }
    const bool russian = StringManager::getInstance()->getLanguage() == "ru";
    // Russian passes a font size of 25 for this title; other languages pass 0.
    setLocalizedText(cellPart<engine::ui::Text>(switchButton_, "title"),
                     energy ? "to_buy_coins" : "to_buy_energy", russian ? 25 : 0);
    if (energy) {
        showRewardVideoGuide();
    }
    // Set here as well as in the tick, so the icon is right as soon as the view appears.
    videoIcon_->setOpacity(GameState::getInstance()->getRewardState() ? kVideoReady
                                                                      : kVideoWaiting);
    setCascadeOpacityEnabled(true);
    prepareTouch();
}

void ShopBuyLayer::prepareTouch() {
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // setUIType() runs on every switch, so the previous listener is removed before a new one is
    // claimed; otherwise they would pile up.
    if (touchListener_) {
        dispatcher.removeEventListener(touchListener_.get());
    }
    touchListener_ = claimAllTouches(this);
}

void ShopBuyLayer::onAndroidBack() {
    AudioManager::getInstance()->playEffect(kButtonSound);
    SceneLayer::onAndroidBack();
    // The claim is settled while the panel is still in the scene, because dropVideoClaim() relies
    // on the scene holding a reference. The removal must stay after it.
    dropVideoClaim();
    removeAndUncoverLater();
}

void ShopBuyLayer::btnCloseClicked() {
    AudioManager::getInstance()->playEffect(kButtonSound);
    dropVideoClaim();
    removeAndUncoverNow();
}

void ShopBuyLayer::btnBuyChangeClicked() {
    // view_ changes before the redraw, and clicks and rewards from then on follow the new view.
    view_ = view_ == BuyType::Energy ? BuyType::Coin : BuyType::Energy;
    AudioManager::getInstance()->playEffect(kBuySound);
    setUIType(view_);
}

void ShopBuyLayer::updateState(float /*dt*/) {
    GameState* state = GameState::getInstance();
    // When a video is ready, the countdown is hidden and the icon lit. The waiting path leaves the
    // opacity alone, since setUIType() and onGetReward() do the dimming.
    if (state->getRewardState()) {
        videoTime_->setVisible(false);
        videoIcon_->setOpacity(kVideoReady);
        return;
    }
    const int wait = state->getRewardTime();
    videoTime_->setVisible(true);
    // Minutes and seconds, each padded to two digits: 125 seconds shows as 02:05. Waits of an hour
    // or more keep counting in minutes, so 3600 shows as 60:00.
    videoTime_->setString(engine::formatString("%02d:%02d", wait / 60, wait % 60));
}

void ShopBuyLayer::btnBuy1Clicked() {
    AdController::getInstance()->setRewardDelegate(this);
    // The panel retains itself so that it outlives being closed during the video. The flag keeps
    // repeated clicks from retaining twice, as only one release() follows.
    if (!holdsItself_) {
        retain();
        holdsItself_ = true;
    }
    AdController::getInstance()->playVideoAd();
}

void ShopBuyLayer::onGetReward(int coins) {
    noteVideoReward();
    GameState* state = GameState::getInstance();
    // The view showing when the reward arrives decides its kind, not the view in which the video
    // was started.
    if (view_ == BuyType::Energy) {
        // Count and full time move together: two more points bring the moment of full energy
        // forward by two times kSecondsPerEnergy.
        state->setEnergyCount(state->getEnergyCount() + kVideoEnergy);
        state->setEnergyFullTime(state->getEnergyFullTime() -
                                 kVideoEnergy * GameState::kSecondsPerEnergy);
    } else {
        state->saveCoin(state->getCoin() + coins);
    }
    videoIcon_->setOpacity(kVideoWaiting);
    // This stays at the end: if the panel was closed during the video, release() may destroy it,
    // and no member may be touched afterwards. The flag is cleared first for the same reason.
    if (holdsItself_) {
        holdsItself_ = false;
        release();
    }
}

void ShopBuyLayer::dropVideoClaim() {
    AdController* ads = AdController::getInstance();
    // A video still pending for this panel keeps both the delegate and the extra reference, so the
    // reward can be paid after the panel has left the screen. onGetReward() then releases it.
    if (holdsItself_ && ads->isVideoPending() && ads->getRewardDelegate() == this) {
        return;
    }
    // The delegate is cleared only if it is still this panel, so another object's registration is
    // left in place.
    if (ads->getRewardDelegate() == this) {
        ads->setRewardDelegate(nullptr);
    }
    if (holdsItself_) {
        holdsItself_ = false;
        // The scene graph still holds the panel here, so this is never its last reference.
        release();
    }
}

void ShopBuyLayer::buyEnergy(int energy, int price) {
    // The offers are locked before the price is checked, so a refused purchase pauses them as well
    // as a successful one.
    delayClickEvent();
    GameState* state = GameState::getInstance();
    const int coins = state->getCoin();
    // Exactly the price is enough: 140 coins buy the 140 offer and leave 0, while 139 change
    // nothing.
    if (coins < price) {
        return;
    }
    state->saveCoin(coins - price);
    state->setEnergyCount(state->getEnergyCount() + energy);
    // As with the video reward, the full time moves by one kSecondsPerEnergy for each point
    // bought, so 20 points move it by 20 of them.
    state->setEnergyFullTime(state->getEnergyFullTime() - GameState::kSecondsPerEnergy * energy);
    AudioManager::getInstance()->playEffect(kBuySound);
}

void ShopBuyLayer::delayClickEvent() {
    // All three offers go dead for five seconds, so a quick double tap cannot buy twice. The
    // video, switch and close buttons stay active.
    for (engine::ui::Button* cell : offerCells_) {
        cell->setTouchEnabled(false);
    }
    scheduleOnce(
        [this](float) {
            for (engine::ui::Button* cell : offerCells_) {
                cell->setTouchEnabled(true);
            }
        },
        5, kOffersBack);
}

void ShopBuyLayer::showEnergyNoEnoughAnimation() {
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName(kHeart);
    engine::ui::Text* text =
        engine::ui::Text::create(StringManager::getInstance()->getString("energy_no_enough"),
                                 FontManager::getInstance()->getFontName(), 36);
    if (!heart || !text) {
        // The notice is optional: without its picture or text the panel opens as usual.
        return;
    }
    // Placed left of the text by 0.6 of the heart's own width: in a window 720 wide, a heart 50
    // wide sits at 288 - 30 = 258.
    heart->setPosition(
        {0.4F * window.width - 0.6F * heart->getContentSize().width, 0.618F * window.height});
    text->setTextColor(kInk);
    text->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    // Anchored at the left middle, so the text grows to the right from 0.4 of the width. At 720 it
    // starts at 288 and may take 412, ending at 700.
    text->setAnchorPoint({0, 0.5F});
    text->setPosition({0.4F * window.width, 0.618F * window.height});
    // It starts at 0.4 of the width: long translations shrink to end inside the screen.
    text->shrinkToFit({0.6F * window.width - kSideGap, 0}, kSmallestTextSize);
    for (engine::Node* part :
         {static_cast<engine::Node*>(heart), static_cast<engine::Node*>(text)}) {
        // Depth 10 keeps both parts above the panel. They rise by a tenth of the window height
        // while fading for 0.6 s, then remove themselves, so nothing has to clean them up.
        addChild(part, 10);
        part->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveBy::create(0.6F, {0, 0.1F * window.height}),
                                    engine::FadeOut::create(0.6F)}),
             engine::RemoveSelf::create(true)}));
    }
}

void ShopBuyLayer::showRewardVideoGuide() {
    if (!settings::read(settings::kIsFirstTimeShowRewardVideoGuide)) {
        return;
    }
    // Written before the picture is loaded, so the guide is tried once only, even if the hand
    // cannot be created.
    settings::write(settings::kIsFirstTimeShowRewardVideoGuide, false);
    engine::Sprite* hand = engine::Sprite::create("texture/common/icon_hand.png");
    if (!hand) {
        return;
    }
    root_->addChild(hand, 5, "RewardVideoGuide");
    const engine::Vec2 cell = videoCell_->getPosition();
    const float h = hand->getContentSize().height;
    // The hand starts a quarter of its height below the cell's position, then swings without end
    // between that position and half its height below. With the cell at y 400 and a hand 100 high,
    // it starts at 375 and moves between 400 and 350.
    hand->setPosition({cell.x, cell.y - 0.25F * h});
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Spawn::create(
            {engine::MoveTo::create(0.5F, cell), engine::ScaleTo::create(0.5F, 1.0F)}),
        engine::Spawn::create({engine::MoveTo::create(0.5F, {cell.x, cell.y - 0.5F * h}),
                               engine::ScaleTo::create(0.5F, 1.0F)}),
    })));
}

}  // namespace zubrel
