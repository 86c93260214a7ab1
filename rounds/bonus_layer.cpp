/*
 * Builds the bonus panel back to front and handles the ways out of it. init() pays nothing: it
 * picks the greeting from the stored last bonus time, and addBonusCoins() pays separately, so
 * paying before the panel is created turns a first greeting into the returning one. The main layer
 * has to be set before the video button is pressed, since that press hands it to the ad controller
 * as the receiver of the payout. Both buttons end in closeNow(), while the back key asks for a
 * deferred removal.
 */
#include "rounds/bonus_layer.h"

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
#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/sprites/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "platform/ad_controller.h"
#include "rounds/greeting_character.h"
#include "rounds/main_layer.h"

namespace zubrel {

namespace {

constexpr const char* kEnglishFont = "font/DINPro-Bold_0.otf";
// Long translations of the big labels shrink to keep this far from the screen's sides, but
// not below the smallest size that still reads as a headline.
constexpr float kSideGap = 20;
constexpr float kSmallestTextSize = 30;
// The coin heap below the video button: its size and the height of its centre.
constexpr float kHeapScale = 0.75F;
constexpr float kHeapHeight = 0.12F;

// English texts use the bonus font, others the system font; the interface font is applied
// last, as on every localised label.
engine::Label* bonusLabel(const std::string& key, float size) {
    StringManager* strings = StringManager::getInstance();
    const std::string text = strings->getString(key);
    engine::Label* label = strings->getLanguage() == "en"
                               ? engine::Label::createWithTTF(text, kEnglishFont, size)
                               : engine::Label::createWithSystemFont(text, "", size);
    // A label that could not be made is passed on as null, and the callers then leave that text
    // out.
    if (!label) {
        return nullptr;
    }
    label->setFontName(FontManager::getInstance()->getFontName());
    return label;
}

bool isOneOf(const std::string& language, std::initializer_list<const char*> codes) {
    for (const char* code : codes) {
        if (language == code) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool BonusLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* bg = engine::Sprite::create("texture/bg/bg_spring.png")) {
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg);
    }
    // Added after the background and before everything else, so this half-transparent white (128
    // of 255) pales only the picture.
    addChild(engine::LayerColor::create({255, 255, 255, 128}, win.width, win.height));
    // The offset centres a 720-wide area: a window 800 wide gives x = 40, and one 640 wide gives
    // -40.
    addGreetingCharacter(this, {(win.width - 720) / 2, win.height});
    addTexts();
    addButtons();
    // A heap of coins on the empty ground below the button: what the bonus pays.
    if (engine::Sprite* heap = engine::Sprite::createWithSpriteFrameName("coin_pile.png")) {
        heap->setScale(kHeapScale);
        heap->setPosition(win.width / 2, kHeapHeight * win.height);
        addChild(heap);
    }
    setCascadeOpacityEnabled(true);
    // The listener is kept because closeNow() has to hand the same one back to the dispatcher.
    touchListener_ = claimAllTouches(this);
    return true;
}

void BonusLayer::addTexts() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const std::string language = StringManager::getInstance()->getLanguage();
    const bool paidBefore = settings::read(settings::kLastBonusTime) != 0;
    float greetingSize = 68;
    if (isOneOf(language, {"fr", "sp", "ge", "po"})) {
        greetingSize = 50;
    } else if (language == "ru") {
        greetingSize = 45;
    }
    if (engine::Label* greeting =
            bonusLabel(paidBefore ? "welcome_back" : "welcome", greetingSize)) {
        greeting->setTextColor(kInk);
        // The sizes above are starting points: in a window 720 wide, text wider than 680 is
        // lowered further, down to 30 at the least.
        greeting->shrinkToFit({win.width - 2 * kSideGap, 0}, kSmallestTextSize);
        greeting->setPosition(win.width / 2, 0.8F * win.height);
        addChild(greeting);
    }
    const float coinSize = isOneOf(language, {"ru", "fr", "sp", "ge", "po"}) ? 45 : 68;
    if (engine::Label* coins = bonusLabel("got_coins", coinSize)) {
        coins->setTextColor(kInk);
        coins->shrinkToFit({win.width - 2 * kSideGap, 0}, kSmallestTextSize);
        coins->setPosition(win.width / 2, 0.4F * win.height);
        addChild(coins);
    }
}

void BonusLayer::addButtons() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::ui::Button* more = engine::ui::Button::create("texture/more_coin_btn.png")) {
        more->setName("btn_more_coin");
        more->setPosition({win.width / 2, 0.28F * win.height});
        wireButton(more, [this] { btnMoreCoinBtnClicked(); });
        const engine::Size size = more->getContentSize();
        // Heights are shares of the button's own height: on a button 100 high the lines are
        // centred at 70 and 30.
        const std::pair<const char*, float> lines[] = {{"watch_video", 0.7F}, {"more_coins", 0.3F}};
        for (const auto& [key, height] : lines) {
            if (engine::Label* label = bonusLabel(key, 26)) {
                label->setTextColor({255, 255, 255, 255});
                label->setHorizontalAlignment(engine::TextHAlignment::Left);
                label->setAnchorPoint({0, 0.5F});
                label->setPosition(0.18F * size.width, height * size.height);
                more->addChild(label);
            }
        }
        addChild(more);
    }
    if (engine::ui::Button* close = engine::ui::Button::create("texture/closs.png")) {
        close->setName("btn_close");
        const engine::Size size = close->getContentSize();
        close->setPosition({win.width - 0.7F * size.width, win.height - 0.7F * size.height});
        wireButton(close, [this] { btnCloseBtnClicked(); });
        addChild(close);
    }
}

// Keeps no check of its own that a bonus is due: each call records the time and adds 30, so 120
// coins become 150 and a second call makes 180.
void BonusLayer::addBonusCoins() {
    GameState* state = GameState::getInstance();
    state->recordBonusPaid(static_cast<int>(engine::clock().unixSeconds()));
    state->saveCoin(state->getCoin() + kBonusCoins);
}

void BonusLayer::btnMoreCoinBtnClicked() {
    // The round controller receives payouts through its reward interface.
    AdController::getInstance()->setRewardDelegate(mainLayer_.get());
    // Started only after the delegate is set, so that a payout finds its receiver; that cannot be
    // this panel, which closes at once.
    AdController::getInstance()->playVideoAd();
    closeNow();
}

void BonusLayer::btnCloseBtnClicked() {
    closeNow();
}

// Touches are given back before the node goes. The removal comes last because it may release this
// object, and no member is used after it.
void BonusLayer::closeNow() {
    engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_.get());
    touchListener_.reset();
    removeAndUncoverNow();
}

// No button is pressed here, so the button sound is played by hand, and the removal is put off
// instead of running inside the key handling.
void BonusLayer::onAndroidBack() {
    SceneLayer::onAndroidBack();
    AudioManager::getInstance()->playEffect(kButtonSound);
    removeAndUncoverLater();
}

void BonusLayer::setMainLayer(MainLayer* layer) {
    mainLayer_ = layer;
}

}  // namespace zubrel
