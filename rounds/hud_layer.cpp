/*
 * Shows coins and energy and keeps them in step with the game state by polling. init() caches the
 * layout's nodes, and a tick every second compares the numbers on screen with the stored ones,
 * animates gains and runs the countdown. The tick does more than display: showEnergyTime() also
 * writes regained points into the game state. setGameType() switches the energy part on or off
 * through a flag that the countdown obeys as well. Payments play runEnergyMinus(), which runs its
 * callback when the animation ends.
 */
#include "rounds/hud_layer.h"

#include <charconv>
#include <string>

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "app/type_scale.h"
#include "content/game_state/game_state.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "rounds/energy.h"
#include "rounds/screen_hooks.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/hud_ch.csb";
constexpr const char* kTick = "updateState";
constexpr const char* kCoinSound = "audio/got_coin.mp3";
constexpr int kShopZOrder = 100;
// Tags of the flip and pop, so that a new update restarts them instead of fighting them.
constexpr int kFlipTag = 31;
constexpr int kPopTag = 32;

// The factory lives in the shared hooks, not in a HUD, so one call to setShopPanelFactory() serves
// later HUDs too.
HUDLayer::ShopPanelFactory& shopPanelFactory() {
    return ScreenHooks::getInstance()->shopPanel;
}

std::string energyLabel(int energy) {
    return std::to_string(energy) + "/" + std::to_string(GameState::kMaxEnergy);
}

// The number a text starts with (0 when it starts with none).
int leadingNumber(const std::string& text) {
    // Stays 0 when no digits are found; for "7/20" the parse stops at the slash and gives 7.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The icon turns over on its vertical axis and the text swells and settles.
void flipAndPop(engine::Node* icon, engine::Node* text) {
    icon->stopActionByTag(kFlipTag);
    // A flip cut short leaves the icon at some partial width, so it is put back before the next
    // one starts; the text below is treated the same way.
    icon->setScaleX(1);
    engine::Action* flip = engine::Sequence::create(
        {engine::ScaleTo::create(0.2F, 0, 1), engine::ScaleTo::create(0.2F, 1, 1)});
    flip->setTag(kFlipTag);
    icon->runAction(flip);

    text->stopActionByTag(kPopTag);
    text->setScale(1);
    engine::Action* pop = engine::Sequence::create(
        {engine::ScaleTo::create(0.2F, 1.5F), engine::ScaleTo::create(0.2F, 1.0F)});
    pop->setTag(kPopTag);
    text->runAction(pop);
    AudioManager::getInstance()->playEffect(kCoinSound);
}

}  // namespace

HUDLayer::~HUDLayer() {
    unschedule(kTick);
}

bool HUDLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // Read before fitNarrowScreen(), which may set it to 0; the positions below use the final
    // value.
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return false;
    }
    fitNarrowScreen();
    coinIcon_ = layoutNode<engine::ui::ImageView>(root_, "coin_icon");
    coinText_ = layoutNode<engine::ui::Text>(root_, "coin_count");
    coinButton_ = layoutNode<engine::ui::Button>(root_, "btn_coin_plus");
    energyButton_ = layoutNode<engine::ui::Button>(root_, "btn_energy_plus");
    energyIcon_ = layoutNode<engine::ui::ImageView>(root_, "energy_icon");
    energyText_ = layoutNode<engine::ui::Text>(root_, "energy_count");
    energyTimeText_ = layoutNode<engine::ui::Text>(root_, "energy_full_time");
    energyPlus_ = layoutNode(root_, "energy_plus");
    // The other methods use these nodes without testing them, so a layout lacking one of them
    // fails here.
    if (!coinIcon_ || !coinText_ || !coinButton_ || !energyButton_ || !energyIcon_ ||
        !energyText_ || !energyTimeText_ || !energyPlus_) {
        return false;
    }

    GameState* state = GameState::getInstance();
    const float iconWidth = coinIcon_->getContentSize().width;
    // With an icon 50 wide and a margin of 20, the icon goes to 56 and the text to 96.
    coinIcon_->setPositionX(iconWidth + 0.3F * margin_);
    coinText_->setFontName("font/Oswald.ttf");
    coinText_->setTextColor(kInk);
    // Left-aligned from its anchor, so that more digits grow to the right.
    coinText_->setAnchorPoint({0, coinText_->getAnchorPoint().y});
    coinText_->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    coinText_->setPositionX(0.3F * margin_ + 1.8F * iconWidth);
    setCoin(state->getCoin());
    wireButton(coinButton_, [this] { openShopPanel(BuyType::Coin, false); });
    wireButton(energyButton_, [this] { openShopPanel(BuyType::Energy, false); });

    energyTimeText_->setString("");
    energyText_->setString(energyLabel(state->getEnergyCount()));
    setEnergyTimeVisible(state->getEnergyCount() < GameState::kMaxEnergy);
    schedule([this](float dt) { updateState(dt); }, kTick, 1.0F);
    return true;
}

void HUDLayer::setShopPanelFactory(ShopPanelFactory factory) {
    shopPanelFactory() = std::move(factory);
}

bool HUDLayer::openShopPanel(BuyType type, bool notEnough) {
    // The panel becomes a sibling of the HUD, so the HUD must already have been added to a parent;
    // without a parent, a factory or a panel the answer is false.
    engine::Node* parent = getParent();
    if (!shopPanelFactory() || !parent) {
        engine::log("HUDLayer: the energy shop cannot be shown here");
        return false;
    }
    engine::Node* panel = shopPanelFactory()(type, notEnough);
    if (!panel) {
        return false;
    }
    parent->addChild(panel, kShopZOrder);
    panel->runAction(popInAction());
    return true;
}

void HUDLayer::setGameType(GameType type) {
    gameType_ = type;
    if (type == NormalMode) {
        hideEnergyPanel();
    } else {
        showEnergyPanel();
    }
}

void HUDLayer::showEnergyPanel() {
    energyPanelShown_ = true;
    // The countdown is left out of this list, since it shows only while energy is below full.
    for (engine::Node* node :
         {static_cast<engine::Node*>(energyButton_), static_cast<engine::Node*>(energyIcon_),
          static_cast<engine::Node*>(energyText_), energyPlus_}) {
        node->setVisible(true);
    }
    setEnergyTimeVisible(GameState::getInstance()->getEnergyCount() < GameState::kMaxEnergy);
}

void HUDLayer::hideEnergyPanel() {
    // Cleared so that later ticks cannot bring the countdown back through setEnergyTimeVisible().
    energyPanelShown_ = false;
    for (engine::Node* node :
         {static_cast<engine::Node*>(energyButton_), static_cast<engine::Node*>(energyIcon_),
          static_cast<engine::Node*>(energyText_), energyPlus_,
          static_cast<engine::Node*>(energyTimeText_)}) {
        node->setVisible(false);
    }
}

void HUDLayer::fitNarrowScreen() {
    if (margin_ >= 0) {
        return;
    }
    // Both bars need the whole design width: on a narrower screen the strip shrinks to the
    // screen's width, its top edge kept, instead of losing the coin and the energy plus to
    // the edges.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float scale = visible.width / engine::kDesignWidth;
    root_->setScale(scale);
    // Scaling works from the bottom left, so the strip is lifted by the height it lost: at scale
    // 0.9 and height 1000, by 100.
    root_->setPosition({0, visible.height * (1 - scale)});
    margin_ = 0;
}

void HUDLayer::setEnergyTimeVisible(bool visible) {
    energyTimeText_->setVisible(visible && energyPanelShown_);
}

void HUDLayer::setCoin(int coins) {
    coinText_->setString(std::to_string(coins));
}

void HUDLayer::updateCoin(int coins) {
    setCoin(coins);
    flipAndPop(coinIcon_, coinText_);
}

float HUDLayer::scheduleUpdateCoin(int coins, float delay) {
    // Kept in a member and read when the timer fires, so the newest amount is shown. The 0.4 added
    // to the returned delay is the length of the flip: a delay of 1 gives 1.4.
    pendingCoins_ = coins;
    scheduleOnce([this](float) { updateCoin(pendingCoins_); }, delay, "scheduleUpdateCoin");
    return delay + 0.4F;
}

void HUDLayer::updateEnergy(int energy) {
    energyText_->setString(energyLabel(energy));
    flipAndPop(energyIcon_, energyText_);
}

void HUDLayer::runEnergyMinus(std::function<void()> callback) {
    engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName("hart_icon.png");
    if (!heart) {
        engine::log("HUDLayer::runEnergyMinus: no heart picture");
        // The mode must start even without the picture, as spendEnergy() has already taken the
        // price.
        if (callback) {
            callback();
        }
        return;
    }
    const engine::Size iconSize = energyIcon_->getContentSize();
    const engine::Vec2 centre{iconSize.width / 2, iconSize.height / 2};
    heart->setPosition(centre);
    energyIcon_->addChild(heart);
    // Drop and fade share the first 0.5 seconds and the pause adds 0.2, so the callback runs after
    // 0.7.
    heart->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(0.5F, {centre.x, centre.y - 80}),
                                engine::FadeOut::create(0.5F)}),
         engine::DelayTime::create(0.2F), engine::CallFunc::create([heart, callback] {
             // Removing the heart ends this action, so the callable is copied out first.
             const std::function<void()> run = callback;
             heart->removeFromParent();
             if (run) {
                 run();
             }
         })}));
}

int HUDLayer::shownEnergy() const {
    return leadingNumber(energyText_->getString());
}

void HUDLayer::updateState(float /*dt*/) {
    GameState* state = GameState::getInstance();
    const int coins = state->getCoin();
    // Only gains are animated: going from 120 to 150 flips the icon, while a fall to 100 is just
    // written by setCoin().
    if (leadingNumber(coinText_->getString()) < coins) {
        updateCoin(coins);
    }
    setCoin(coins);

    const int energy = state->getEnergyCount();
    if (shownEnergy() < energy) {
        updateEnergy(energy);
    }
    energyText_->setString(energyLabel(energy));
    showEnergyTime(energy, engine::clock().unixSeconds());
}

void HUDLayer::showEnergyTime(int energy, int64_t now) {
    GameState* state = GameState::getInstance();
    if (energy > GameState::kMaxEnergy - 1) {
        setEnergyTimeVisible(false);
        return;
    }
    const Energy current{energy, state->getEnergyFullTime()};
    // The full moment has passed, perhaps while the game was closed: energy is filled at once and
    // the next tick animates the gain.
    if (current.fullTime - now < 0) {
        state->setEnergyCount(GameState::kMaxEnergy);
        setEnergyTimeVisible(false);
        return;
    }
    // With 650 seconds left at 300 per point this is 50, shown as 00:50.
    const int toNext = secondsToNextPoint(current, now);
    energyTimeText_->setString(engine::formatString("%02d:%02d", toNext / 60, toNext % 60));
    setEnergyTimeVisible(true);
    if (toNext == 0) {
        // The point is due; the next tick shows the gain with updateEnergy.
        const int regained = regeneratedEnergy(current, now);
        // With 600 seconds left two points are missing, so 18 of 20 is due. Right after a payment
        // from full the count is already 18, and nothing is written.
        if (regained != energy) {
            state->setEnergyCount(regained);
        }
    }
}

}  // namespace zubrel
