// The result panel's code-built buttons and how its buttons move, blink and switch on and off.
#include "app/screen_layout.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/picture_renderer.h"
#include "engine/ui/text.h"
#include "platform/ad_controller.h"
#include "rounds/result_layer.h"

namespace zubrel {

namespace {

// Coins from which the drink shop has something to sell.
constexpr int kWobbleCoins = 60;
constexpr float kFreeCoinRise = 70;
constexpr float kMoreGamesDrop = 50;

float windowWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

// Where a result button's localised word stands on its word picture, and the room it has there.
struct WordPlace {
    engine::Vec2 centre;
    engine::Size room;
};
// Right of the icon, on a plate centred on the button.
constexpr WordPlace kWordRightOfIcon{{232, 30}, {180, 44}};
// The duel's free-coin button stands at the screen's left edge with its icon on the right and
// its plate centred on the button's left edge (170 of the plate's 340): the word has the room
// between the pill's left end, 16 in from the picture's edge, and the icon (button x 24 to 146).
constexpr WordPlace kWordLeftOfDuelIcon{{170 + 85, 30}, {122, 44}};
constexpr float kWordSize = 28;
constexpr float kSmallestWordSize = 14;
// The edges that keep white letters clear of the button's colour.
constexpr engine::Color4B kFreeCoinEdge{70, 145, 45, 255};
constexpr engine::Color4B kMoreGamesEdge{47, 120, 179, 255};
// The tint of the icon and word on a disabled result button: on its grey pill they read as off
// like the panel's other greyed buttons.
constexpr engine::Color3B kOffTint{150, 150, 150};

// The localised word `key` on a button's word picture; false when no font loads.
bool addWord(engine::Sprite* plate, const char* key, engine::Color4B edge, const WordPlace& place) {
    if (!plate) {
        return false;
    }
    engine::ui::Text* word =
        engine::ui::Text::create(StringManager::getInstance()->getString(key),
                                 FontManager::getInstance()->getFontName(), kWordSize);
    if (!word) {
        return false;
    }
    word->setTextColor({255, 255, 255, 255});
    word->enableOutline(edge, 2);
    word->shrinkToFit(place.room, kSmallestWordSize);
    word->setPosition(place.centre);
    plate->addChild(word);
    return true;
}

// A picture centred on the button, or at `fractionX` of its width.
engine::Sprite* addPicture(engine::ui::Button* button, const char* file, float fractionX) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) {
        return nullptr;
    }
    const engine::Size size = button->getContentSize();
    picture->setPosition({fractionX * size.width, size.height / 2});
    // A word on the picture greys with it.
    picture->setCascadeColorEnabled(true);
    button->addChild(picture);
    return picture;
}

engine::FiniteTimeAction* popIcon(engine::Sprite* icon) {
    return engine::TargetedAction::create(
        icon, engine::Sequence::create(
                  {engine::ScaleTo::create(0.2F, 1.5F), engine::ScaleTo::create(0.2F, 1.0F)}));
}

// The highlight comes and goes every 1.2 s for as long as the button lives.
void blinkForever(engine::Sprite* highlight) {
    highlight->stopAllActions();
    highlight->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeIn::create(0.1F), engine::DelayTime::create(0.5F),
         engine::FadeOut::create(0.1F), engine::DelayTime::create(0.5F)})));
}

// Pops the icon, waits 0.2 s, then keeps the highlight blinking.
engine::FiniteTimeAction* popThenBlink(engine::Sprite* icon, engine::Sprite* highlight) {
    return engine::Sequence::create(
        {popIcon(icon), engine::DelayTime::create(0.2F),
         engine::CallFunc::create([highlight] { blinkForever(highlight); })});
}

void setEnabled(engine::ui::Button* button, bool enabled) {
    if (button) {
        button->setEnabled(enabled);
    }
}

// Switches a code-built button: off, it shows its grey pill, its icon and word greyed and no
// highlight; on, all of them as drawn.
void switchPicturedButton(engine::ui::Button* button, engine::Sprite* highlight, bool enabled) {
    button->setEnabled(enabled);
    for (engine::Node* child : button->getChildren()) {
        // The button's own looks already change with it.
        if (!dynamic_cast<engine::ui::PictureRenderer*>(child)) {
            child->setColor(enabled ? engine::colors::white : kOffTint);
        }
    }
    highlight->setVisible(enabled);
}

// The normal look of a code-built button and the grey one it shows while disabled.
engine::ui::Button* createPicturedButton(const std::string& file) {
    std::string disabled(file);
    disabled.insert(disabled.rfind('.'), "_disabled");
    return engine::ui::Button::create(file, "", disabled);
}

}  // namespace

bool ResultLayer::buildFreeCoinButton() {
    const bool duel = mode_ == PvpMode;
    freeCoinButton_ = createPicturedButton(duel ? "texture/common/btn_free_coin_b_n.png"
                                                : "texture/common/btn_free_coin_b.png");
    if (!freeCoinButton_) {
        return false;
    }
    freeCoinHighlight_ = addPicture(
        freeCoinButton_,
        duel ? "texture/common/btn_free_coin_g_n.png" : "texture/common/btn_free_coin_g.png", 0.5F);
    const bool font = addWord(
        addPicture(freeCoinButton_, "texture/common/btn_free_coin_font.png", duel ? 0 : 0.5F),
        "free_coins", kFreeCoinEdge, duel ? kWordLeftOfDuelIcon : kWordRightOfIcon);
    freeCoinIcon_ =
        addPicture(freeCoinButton_, "texture/common/icon_free_coin.png", duel ? 0.7F : 0.3F);
    if (!freeCoinHighlight_ || !font || !freeCoinIcon_) {
        return false;
    }
    const float halfWidth = freeCoinButton_->getContentSize().width / 2;
    freeCoinButton_->setPosition(
        {windowWidth() + halfWidth, retryButton_->getPositionY() + kFreeCoinRise});
    addChild(freeCoinButton_);
    wireButton(freeCoinButton_, [this] { btnIncomeClicked(); });
    return true;
}

bool ResultLayer::buildMoreGamesButton() {
    moreGamesButton_ = createPicturedButton("texture/common/btn_more_games.png");
    if (!moreGamesButton_) {
        return false;
    }
    moreGamesHighlight_ = addPicture(moreGamesButton_, "texture/common/btn_more_games.png", 0.5F);
    const bool font =
        addWord(addPicture(moreGamesButton_, "texture/common/btn_more_games_font.png", 0.5F),
                "more_games", kMoreGamesEdge, kWordRightOfIcon);
    moreGamesIcon_ = addPicture(moreGamesButton_, "texture/common/icon_moregames.png", 0.3F);
    if (!moreGamesHighlight_ || !font || !moreGamesIcon_) {
        return false;
    }
    const float halfWidth = moreGamesButton_->getContentSize().width / 2;
    moreGamesButton_->setPosition(
        {windowWidth() + halfWidth, retryButton_->getPositionY() - kMoreGamesDrop});
    addChild(moreGamesButton_);
    wireButton(moreGamesButton_, [this] { btnMoreGameClicked(); });
    return true;
}

void ResultLayer::slideMoreGamesIn() {
    moreGamesButton_->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.2F, {-moreGamesButton_->getContentSize().width, 0}),
         popThenBlink(moreGamesIcon_, moreGamesHighlight_)}));
}

void ResultLayer::onExitTransitionDidStart() {
    BaseLayer::onExitTransitionDidStart();
    switchPicturedButton(moreGamesButton_, moreGamesHighlight_, false);
    moreGamesButton_->stopAllActions();
    moreGamesButton_->runAction(
        engine::MoveBy::create(0.2F, {moreGamesButton_->getContentSize().width, 0}));
}

void ResultLayer::adjustButtonsState(int coins) {
    const bool offered =
        GameState::getInstance()->getRewardState() && AdController::getInstance()->canShowAds();
    const bool duel = mode_ == PvpMode;
    const float halfWidth = freeCoinButton_->getContentSize().width / 2;
    const float y =
        duel ? moreGamesButton_->getPositionY() : retryButton_->getPositionY() + kFreeCoinRise;
    if (offered) {
        switchPicturedButton(freeCoinButton_, freeCoinHighlight_, !getRateLayer());
        freeCoinButton_->setPosition({duel ? halfWidth : windowWidth() - halfWidth, y});
        freeCoinButton_->runAction(popThenBlink(freeCoinIcon_, freeCoinHighlight_));
    } else {
        switchPicturedButton(freeCoinButton_, freeCoinHighlight_, false);
        freeCoinButton_->setPosition({duel ? -halfWidth : windowWidth() + halfWidth, y});
        // The button comes back when the next video may pay (the second after the pause has
        // passed), while the panel is still up.
        if (const int wait = GameState::getInstance()->getRewardTime(); wait > 0) {
            scheduleOnce([this](float) { adjustButtonsState(GameState::getInstance()->getCoin()); },
                         static_cast<float>(wait + 1), "offerVideoAgain");
        }
    }

    if (!buyButton_) {
        return;
    }
    buyButton_->stopAllActions();
    buyButton_->setRotation(0);
    if (!Drink::isAllDrinksCollected() && coins >= kWobbleCoins) {
        buyButton_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateTo::create(0.1F, -10), engine::RotateTo::create(0.1F, 10),
             engine::RotateTo::create(0.1F, -5), engine::RotateTo::create(0.1F, 5),
             engine::RotateTo::create(0.1F, 0), engine::DelayTime::create(0.5F)})));
    }
}

void ResultLayer::runAddCoinAction() {
    if (mode_ == PvpMode) {
        return;
    }
    panelCoin_->stopAllActions();
    panelCoin_->setScaleX(1);
    panelCoin_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2F, 0, 1), engine::ScaleTo::create(0.2F, 1, 1)}));
    if (mode_ == NormalMode) {
        totalCoinText_->setString(std::to_string(GameState::getInstance()->getCoin()));
    }
}

void ResultLayer::setLeavingButtonsEnabled(bool enabled) {
    for (engine::ui::Button* button : {retryButton_, shareButton_, tweetButton_, homeButton_,
                                       buyButton_, rankingButton_, bindButton_}) {
        setEnabled(button, enabled);
    }
    switchPicturedButton(moreGamesButton_, moreGamesHighlight_, enabled);
}

void ResultLayer::enableButtons() {
    setLeavingButtonsEnabled(true);
    switchPicturedButton(freeCoinButton_, freeCoinHighlight_,
                         GameState::getInstance()->getRewardState());
}

void ResultLayer::disableButtons() {
    setLeavingButtonsEnabled(false);
    switchPicturedButton(freeCoinButton_, freeCoinHighlight_, false);
}

}  // namespace zubrel
