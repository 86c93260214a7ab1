/*
 * Runs the screen where coins are exchanged for a random drink. init() stacks background, tray,
 * layout and HUD, and the buttons get their state once the scene transition ends. A draw passes
 * from purchase() to storeDraw(), which settles coins and collection at once, and then to
 * playShiningAnim(), whose timed sequence calls changePotAndBG() and finishPurchase(). drawnKey_
 * and drawnIsNew_ carry the result to those later steps, and revealing_ keeps the Android back key
 * from leaving meanwhile. A paid video comes back through onGetReward() and refreshes the same
 * buttons.
 */
#include "screens/shop_layer.h"

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/drink/drink.h"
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
#include "engine/layout/layout_loader.h"
#include "engine/particles/particle_system_quad.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "platform/facebook_controller.h"
#include "platform/twitter_controller.h"
#include "rounds/coin_get_layer.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "screens/localized_text.h"
#include "screens/shop_fireworks.h"
#include "screens/shop_screen_parts.h"
#include "screens/storehouse_layer.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/shop.csb";
constexpr const char* kPurchaseSound = "audio/btn_drink.mp3";
constexpr const char* kRevealSound = "audio/drink_fallen.mp3";
constexpr const char* kGotSound = "audio/got_drink.mp3";
constexpr const char* kMysteryPot = "pot_unknown.png";
constexpr uint8_t kShadeOpacity = 153;
constexpr int kEffectsZ = 2;
constexpr int kFireworksZ = 3;
constexpr int kCoinGetZ = 5;
constexpr float kTitleSize = 30;
// The tray under the way back, as on the menu.
constexpr float kTrayTop = 180;

// The shop's fireworks burst with its particle picture.
constexpr const char* kFireworks =
    R"({"version": 1, "root": {"type": "particle", "preset": "fireworks",
        "texture": "common/particle_rect.png"}})";

constexpr engine::Color4F kFireworkColors[] = {
    {0.9F, 0.05F, 0.28F, 1},  {0, 0.36F, 1, 1},     {0.46F, 0.23F, 0.86F, 1},
    {0.98F, 0.85F, 0.39F, 1}, {0.26F, 0.94F, 0, 1}, {1, 0.55F, 0, 1},
};

}  // namespace

engine::Scene* ShopLayer::createScene() {
    return sceneWith<ShopLayer>();
}

bool ShopLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    videoShade_ = nullptr;
    currentDrink_ = Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink());
    // The background goes in before the tray and the layout so that they draw over it.
    background_ = addDrinkBackground(this, *currentDrink_);
    tray_ = addDrinkTray(this, *currentDrink_, kTrayTop);
    if (!initLayout()) {
        return false;
    }
    hud_ = addCoinHud(this);
    return hud_ != nullptr;
}

bool ShopLayer::initLayout() {
    offset_ = layoutMargin();
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return false;
    }
    auto* panel = layoutNode<engine::ui::ImageView>(root_, "iv_panel");
    pot_ = layoutNode<engine::Sprite>(root_, "sp_pot");
    title_ = layoutNode<engine::ui::Text>(root_, "txt_title");
    buyLabel_ = layoutNode<engine::ui::Text>(root_, "txt_buy");
    auto* price = layoutNode<engine::ui::Text>(root_, "txt_price");
    purchaseButton_ = layoutNode<engine::ui::Button>(root_, "btn_purchase");
    storehouseButton_ = layoutNode<engine::ui::Button>(root_, "btn_storehouse");
    videoButton_ = layoutNode<engine::ui::Button>(root_, "btn_income");
    secondVideoButton_ = layoutNode<engine::ui::Button>(root_, "btn_income_2");
    shareButton_ = layoutNode<engine::ui::Button>(root_, "btn_fb");
    messageButton_ = layoutNode<engine::ui::Button>(root_, "btn_tw");
    homeButton_ = layoutNode<engine::ui::Button>(root_, "btn_home_2");
    backButton_ = layoutNode<engine::ui::Button>(root_, "btn_back");
    // A layout lacking any of these nodes fails init(), so the other methods use the members
    // without checking them.
    if (!panel || !pot_ || !title_ || !buyLabel_ || !price || !purchaseButton_ ||
        !storehouseButton_ || !videoButton_ || !secondVideoButton_ || !shareButton_ ||
        !messageButton_ || !homeButton_ || !backButton_) {
        return false;
    }

    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    panel->setContentSize({0.9F * window.width, panel->getContentSize().height});
    setLocalizedText(title_, "shop_title", kTitleSize);
    setLocalizedText(buyLabel_, "buy", 25);
    price->setFontName(FontManager::getInstance()->getFontName());
    price->setString(std::to_string(kPrice));

    purchaseButton_->setPressedActionEnabled(true);
    purchaseButton_->addClickEventListener([this](engine::Ref*) {
        AudioManager::getInstance()->playEffect(kPurchaseSound);
        purchase();
    });
    wireButton(storehouseButton_, [] {
        engine::Director::getInstance()->replaceScene(StorehouseLayer::createScene());
    });
    wireButton(videoButton_, [this] { playVideo(); });
    wireButton(secondVideoButton_, [this] { playVideo(); });
    wireButton(homeButton_, [this] { goHome(); });
    wireButton(backButton_, [this] { goHome(); });
    // Title and key are read at the click, not at wiring, so the share carries the latest draw.
    // purchase() makes this button visible after storeDraw() has succeeded.
    wireButton(shareButton_, [this] {
        FacebookController::getInstance()->sharedrinkToFacebook(localized("fb_share_title2"),
                                                                title_->getString(), drawnKey_);
    });
    wireButton(messageButton_, [] {
        TwitterController::getInstance()->shareToTwitterExtre(
            localized("fb_share_title2"), GameState::getInstance()->getTheDrink());
    });

    const engine::Size videoSize = videoButton_->getContentSize();
    videoShade_ =
        engine::LayerColor::create({0, 0, 0, kShadeOpacity}, videoSize.width, videoSize.height);
    videoButton_->addChild(videoShade_);
    return true;
}

// The buttons get their state here rather than in init(), from the balance and the reward state as
// they are when the transition has ended.
void ShopLayer::onEnterTransitionDidFinish() {
    SceneLayer::onEnterTransitionDidFinish();
    adjustButtonsState(GameState::getInstance()->getCoin());
}

// Can be called repeatedly, since each call stops the running actions and sets the state afresh.
// With 59 coins the draw is greyed and the video button wobbles; with 60 the test 60 > 59 holds
// and the draw opens. Whether the video can be pressed depends on getRewardState(), not on the
// coins.
void ShopLayer::adjustButtonsState(int coins) {
    videoButton_->stopAllActions();
    if (coins > kPrice - 1) {
        videoButton_->setRotation(0);
        purchaseButton_->setEnabled(true);
        purchaseButton_->setBright(true);
        buyLabel_->setTextColor({255, 255, 255, 255});
    } else {
        // Five turns of 0.1 s and a rest of 0.5 s make a cycle of one second. Without the stop
        // above, a second call would add another wobble to the first.
        videoButton_->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::RotateTo::create(0.1F, -10),
            engine::RotateTo::create(0.1F, 10),
            engine::RotateTo::create(0.1F, -5),
            engine::RotateTo::create(0.1F, 5),
            engine::RotateTo::create(0.1F, 0),
            engine::DelayTime::create(0.5F),
        })));
        purchaseButton_->setEnabled(false);
        purchaseButton_->setBright(false);
        buyLabel_->setTextColor({117, 117, 117, 255});
    }
    videoShade_->stopAllActions();
    // Full shade comes back first because an earlier fade may have left it at zero; it then stays
    // for an unavailable video or fades out for an available one.
    videoShade_->setOpacity(kShadeOpacity);
    if (GameState::getInstance()->getRewardState()) {
        videoShade_->runAction(engine::FadeOut::create(0.3F));
        videoButton_->setEnabled(true);
    } else {
        videoButton_->setEnabled(false);
    }
}

// Draws, stores and only then reveals. The early returns come before this method changes a node,
// so a refused or failed draw leaves the screen looking as it did.
void ShopLayer::purchase() {
    GameState* state = GameState::getInstance();
    const int coins = state->getCoin();
    // finishPurchase() enables the button whatever the balance, so the price is checked here as
    // well.
    if (coins < kPrice) {
        return;
    }
    Drink* drawn = Drink::getDrinkRandom();
    if (!drawn) {
        engine::log("ShopLayer: no drink can be drawn");
        return;
    }
    drawnKey_ = drawn->getNameKey();
    // The drink is stored together with the spending, so leaving during the reveal loses
    // neither; the reveal only shows what is already the player's.
    if (!storeDraw(*drawn, coins)) {
        return;
    }

    pot_->setSpriteFrame(drawn->getOldPotName());
    for (engine::Node* shown : {homeButton_, secondVideoButton_, shareButton_, messageButton_}) {
        shown->setVisible(true);
    }
    for (engine::Node* hidden :
         std::initializer_list<engine::Node*>{videoButton_, storehouseButton_, pot_, title_}) {
        hidden->setVisible(false);
    }
    // From the title's own size again: only a long name is made smaller to fit its plate.
    setLocalizedText(title_, drawnKey_, kTitleSize);
    revealing_ = true;
    // This has to follow storeDraw(), whose adjustButtonsState() may enable buttons again: from
    // 130 coins 70 remain, enough for another draw. homeButton_ was just made visible but must
    // also wait for the end of the reveal.
    for (engine::ui::Button* button :
         {purchaseButton_, storehouseButton_, videoButton_, backButton_, homeButton_}) {
        button->setEnabled(false);
    }
    playShiningAnim();
    for (engine::ParticleSystemQuad* burst : fireworks_) {
        burst->stopSystem();
        burst->setVisible(false);
    }
}

bool ShopLayer::storeDraw(Drink& drawn, int coins) {
    GameState* state = GameState::getInstance();
    state->saveCoin(coins - kPrice);
    // Must be read before the count goes up, or no drink would ever count as new.
    drawnIsNew_ = drawn.getCount() == 0;
    drawn.setNew(drawnIsNew_ ? 1 : 0);
    drawn.setCount(drawn.getCount() + 1);
    if (!drawn.save()) {
        // The coins were spent for a drink the database never got: the player keeps them.
        drawn.setCount(drawn.getCount() - 1);
        drawn.setNew(0);
        // The balance passed in is written back whole: 75 became 15 and is 75 again.
        state->saveCoin(coins);
        engine::log("ShopLayer: %s could not be saved; the %d coins are given back",
                    drawnKey_.c_str(), kPrice);
        drawnKey_.clear();
        return false;
    }
    state->saveTheDrink(drawnKey_);
    hud_->setCoin(coins - kPrice);
    adjustButtonsState(coins - kPrice);
    return true;
}

// Hides the exchange behind a white flash: 0.3 s to full white, 0.9 s held, the swap at 1.2 s
// while nothing beneath can be seen, 0.3 s back, and finishPurchase() at 1.5 s.
void ShopLayer::playShiningAnim() {
    if (!mysteryPot_) {
        mysteryPot_ = engine::Sprite::createWithSpriteFrameName(kMysteryPot);
        if (mysteryPot_) {
            // pot_ is placed within the layout and this sprite within the layer, so the layout's
            // margin is added: a pot at x 300 with a margin of 40 gives 340.
            mysteryPot_->setPosition({pot_->getPositionX() + offset_, pot_->getPositionY()});
            addChild(mysteryPot_, kEffectsZ);
        }
        flash_ = engine::LayerColor::create({255, 255, 255, 255});
        // Same z-order as the mystery pot but added later, so the white covers the pot.
        addChild(flash_, kEffectsZ);
    }
    if (mysteryPot_) {
        mysteryPot_->setVisible(true);
    }
    flash_->setVisible(true);
    // The layer is created fully white and must start clear for the fade to be seen.
    flash_->setOpacity(0);
    AudioManager::getInstance()->playEffect(kRevealSound);
    flash_->runAction(engine::Sequence::create({
        engine::FadeTo::create(0.3F, 255),
        engine::DelayTime::create(0.9F),
        engine::CallFunc::create([this] { changePotAndBG(); }),
        engine::FadeTo::create(0.3F, 0),
        engine::CallFunc::create([this] { finishPurchase(); }),
    }));
}

void ShopLayer::changePotAndBG() {
    if (mysteryPot_) {
        mysteryPot_->setVisible(false);
    }
    pot_->setVisible(true);
    title_->setVisible(true);
    // Drops the "new" tag of an earlier draw, which would otherwise sit on this drink.
    pot_->removeAllChildren();

    Drink* drawn = Drink::getDrinkByNameKey(drawnKey_);
    if (!drawn) {
        return;
    }
    if (drawnIsNew_) {
        if (engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName("icon_new_l.png")) {
            const engine::Size size = pot_->getContentSize();
            tag->setPosition({size.width, size.height});
            tag->setScale(1);
            pot_->addChild(tag);
        }
    }
    // currentDrink_ still names the drink shown before the draw. Drawing that same one again needs
    // no new pictures.
    if (drawn != currentDrink_) {
        Drink* previous = currentDrink_;
        currentDrink_ = drawn;
        switchDrinkOfPlay(background_, tray_, *previous, *drawn);
    }
}

void ShopLayer::finishPurchase() {
    flash_->setVisible(false);
    pot_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1F, 1.1F),
                                              engine::ScaleTo::create(0.1F, 0.9F),
                                              engine::ScaleTo::create(0.1F, 1.0F)}));
    revealing_ = false;
    for (engine::ui::Button* button :
         {purchaseButton_, storehouseButton_, backButton_, homeButton_}) {
        button->setEnabled(true);
    }
    if (GameState::getInstance()->getRewardState()) {
        videoButton_->setEnabled(true);
    }
    showFireworks();
    AudioManager::getInstance()->playEffect(kGotSound);
}

// Builds the bursts on the first call and restarts the same ones later. If building fails at the
// third, the two made so far are kept and reused; if at the first, the next call tries again.
void ShopLayer::showFireworks() {
    if (fireworks_.empty()) {
        // The layout text names the preset, so it must be registered before the node is created.
        registerFireworksPreset();
        const engine::Size window = engine::Director::getInstance()->getVisibleSize();
        for (const engine::Color4F& color : kFireworkColors) {
            auto* burst = dynamic_cast<engine::ParticleSystemQuad*>(
                engine::LayoutLoader::createNodeFromText(kFireworks, "shop fireworks"));
            if (!burst) {
                return;
            }
            // Start and end share one colour with no variance, so the squares don't change hue as
            // they fly.
            burst->setStartColor(color);
            burst->setStartColorVar({0, 0, 0, 0});
            burst->setEndColor(color);
            burst->setEndColorVar({0, 0, 0, 0});
            burst->setPosition({window.width / 2, window.height + 100});
            addChild(burst, kFireworksZ);
            fireworks_.push_back(burst);
        }
        return;
    }
    for (engine::ParticleSystemQuad* burst : fireworks_) {
        burst->setVisible(true);
        burst->resetSystem();
    }
}

// The delegate is set before the video starts, so that the payment reaches this screen's
// onGetReward().
void ShopLayer::playVideo() {
    AdController::getInstance()->setRewardDelegate(this);
    AdController::getInstance()->playVideoAd();
}

void ShopLayer::onGetReward(int coins) {
    noteVideoReward();
    GameState* state = GameState::getInstance();
    // The balance is read now, not when the video was started, so what was spent or earned in
    // between is kept. With 45 coins, a reward of 20 gives 65 and opens the draw.
    const int total = state->getCoin() + coins;
    state->saveCoin(total);
    hud_->scheduleUpdateCoin(total, 0.3F);
    adjustButtonsState(total);
    if (CoinGetLayer* gain = CoinGetLayer::create()) {
        addChild(gain, kCoinGetZ);
    }
}

void ShopLayer::onAndroidBack() {
    SceneLayer::onAndroidBack();
    // The way out opens again when the drawn drink has been shown.
    if (!revealing_) {
        goHome();
    }
}

void ShopLayer::goHome() {
    engine::Director::getInstance()->replaceScene(MainLayer::createScene());
}

}  // namespace zubrel
