/*
 * Runs the main menu that lies over the round controller: it places and wires the buttons, starts
 * the chosen mode and watches for challenge messages. A click on a mode first locks the buttons,
 * then fades the menu out, and after a delay hands control to the round given to setMainLayer and
 * removes the menu. The message check runs while the menu is on stage, started by
 * onEnterTransitionDidFinish and stopped by onExit. Its answers and those to the message button
 * are stored in the same way, and UpdateMessageImage then sets the badge and the wobble from
 * MessageManager's unread state.
 */
#include "screens/welcome_layer.h"

#include "app/audio_manager.h"
#include "app/loading_layer.h"
#include "app/screen_layout.h"
#include "app/swallow_touches.h"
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
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/challenge_messages.h"
#include "online/server_answer.h"
#include "online/server_request.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "platform/host_wrappers.h"
#include "platform/vq_platform.h"
#include "rounds/bonus_layer.h"
#include "rounds/main_layer.h"
#include "screens/christmas_mission_layer.h"
#include "screens/congratulation_layer.h"
#include "screens/help_layer.h"
#include "screens/localized_text.h"
#include "screens/message_layer.h"
#include "screens/settings_layer.h"
#include "screens/shop_layer.h"
#include "screens/storehouse_layer.h"
#include "screens/vs_match_layer.h"

namespace zubrel {

namespace {

// Once the reminder has been shown on a date after this one it never opens again.
constexpr int kLastReminderSeason = 20170100;
// Below this normal-mode best the daily bonus is not offered.
constexpr int kBonusMinBestScore = 10;
// SetRefreshMessageState both schedules and unschedules the poll under this key, so the two uses
// have to match for the poll to stop.
constexpr const char* kMessagePollKey = "CheckMessage";
constexpr float kMessagePollSeconds = 60;
constexpr int kDialogZOrder = 100;

// Stopping the actions can leave the button in mid-swing, for example at -10 degrees, so the
// rotation is set back to 0 as well.
void stopWobble(engine::ui::Button* button) {
    if (button) {
        button->stopAllActions();
        button->setRotation(0);
    }
}

}  // namespace

WelcomeLayer::~WelcomeLayer() = default;

bool WelcomeLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    initUI();
    return root_ != nullptr;
}

void WelcomeLayer::initUI() {
    lockIcon_ = nullptr;
    // placeButtons subtracts this margin from its positions, so it has to be known before that
    // call.
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, "cs/welcome.csb");
    if (!root_) {
        return;
    }
    const std::string font = FontManager::getInstance()->getFontName();
    if (auto* title = layoutNode<engine::Sprite>(root_, "sp_title")) {
        title->setSpriteFrame("title_en.png");
    }
    startText_ = layoutNode<engine::ui::Text>(root_, "txt_start");
    setLocalizedText(startText_, "start");
    // Fills the button pointers that the badge lookup, the mode titles and lockChallenge below
    // depend on.
    placeButtons();
    if (messageButton_) {
        unreadBadge_ = layoutNode(messageButton_, "red_pot");
    }
    if (unreadBadge_) {
        unreadBadge_->setVisible(false);
    }
    const std::pair<engine::ui::Button*, const char*> modes[] = {
        {normalButton_, "normal"}, {challengeButton_, "challenge"}, {vsButton_, "vs_player"}};
    for (const auto& [button, key] : modes) {
        if (button) {
            button->setEnabled(true);
            button->setTitleText(StringManager::getInstance()->getString(key));
            button->setTitleFontSize(36);
            button->setTitleFontName(font);
        }
    }
    if (auto* christmas = layoutNode<engine::ui::Button>(root_, "btn_christmas")) {
        christmas->setEnabled(true);
        christmas->setPressedActionEnabled(true);
        christmas->addClickEventListener([this](engine::Ref*) { btnChristmasClicked(); });
    }
    // Has to follow the loop above, which enables all three mode buttons; done earlier, the lock
    // would be undone.
    if (!settings::read(settings::kIsChallengeOpen)) {
        lockChallenge();
    }
    setCascadeOpacityEnabled(true);
    prepareTouch();
    firstLaunch();
    if (startText_) {
        startText_->setVisible(false);
    }
    showStartUpDialog();
}

// A button the layout lacks leaves its pointer null, which is why code throughout the menu tests a
// button before using it.
void WelcomeLayer::placeButtons() {
    helpButton_ = layoutNode<engine::ui::Button>(root_, "btn_help");
    storehouseButton_ = layoutNode<engine::ui::Button>(root_, "btn_change");
    shopButton_ = layoutNode<engine::ui::Button>(root_, "btn_buy");
    settingsButton_ = layoutNode<engine::ui::Button>(root_, "btn_settings");
    messageButton_ = layoutNode<engine::ui::Button>(root_, "btn_message");
    bindButton_ = layoutNode<engine::ui::Button>(root_, "btn_facebook");
    normalButton_ = layoutNode<engine::ui::Button>(root_, "btn_normal");
    challengeButton_ = layoutNode<engine::ui::Button>(root_, "btn_challenge");
    vsButton_ = layoutNode<engine::ui::Button>(root_, "btn_vs");
    // The bottom row sits in pairs about 1.5/6 and 4.5/6 of the visible width, the buttons of
    // a pair 1.2/6 apart so that they never touch, even on the narrowest screens.
    const float column = engine::Director::getInstance()->getVisibleSize().width / 6;
    const std::pair<engine::ui::Button*, float> row[] = {{storehouseButton_, 0.9F},
                                                         {shopButton_, 2.1F},
                                                         {messageButton_, 3.9F},
                                                         {bindButton_, 5.1F}};
    for (const auto& [button, slot] : row) {
        if (button) {
            // On a visible width of 720 a column is 120, so the storehouse button goes to 108 and
            // the shop button to 252, 144 apart, each less margin_.
            button->setPositionX(slot * column - margin_);
        }
    }
    // These are the two buttons that animButton makes wobble; the higher z-order draws them over
    // neighbours with a lower one.
    for (engine::ui::Button* raised : {shopButton_, messageButton_}) {
        if (raised) {
            raised->setLocalZOrder(2);
        }
    }
    wireButton(helpButton_, [this] { btnHelpClicked(); });
    wireButton(storehouseButton_, [this] { btnChangeClicked(); });
    wireButton(shopButton_, [this] { btnBuyClicked(); });
    wireButton(settingsButton_, [this] { btnSettingsClicked(); });
    wireButton(bindButton_, [this] { btnFacebookBindClicked(); });
    wireButton(messageButton_, [this] { btnMessage(); });
    // Mode buttons play their own sound, so they are wired without the default one.
    if (normalButton_) {
        normalButton_->setPressedActionEnabled(true);
        normalButton_->addClickEventListener([this](engine::Ref*) { btnNormalClicked(); });
    }
    if (challengeButton_) {
        challengeButton_->setPressedActionEnabled(true);
        challengeButton_->addClickEventListener([this](engine::Ref*) { btnChallengeClicked(); });
    }
    if (vsButton_) {
        vsButton_->setPressedActionEnabled(true);
        vsButton_->addClickEventListener([this](engine::Ref*) { btnVSClicked(); });
    }
}

void WelcomeLayer::ResetBg() {
    if (mainLayer_) {
        mainLayer_->resetBG();
    }
}

// Replaces the whole scene, as the shop and settings buttons do, so the menu leaves the stage and
// onExit stops the message poll.
void WelcomeLayer::btnChangeClicked() {
    engine::Director::getInstance()->replaceScene(StorehouseLayer::createScene());
}

void WelcomeLayer::btnBuyClicked() {
    engine::Director::getInstance()->replaceScene(ShopLayer::createScene());
}

void WelcomeLayer::btnSettingsClicked() {
    engine::Director::getInstance()->replaceScene(SettingsLayer::createScene());
}

// Stops the touches alone and leaves the buttons' enabled state to the callers. The Christmas
// button has no member of its own, so it is looked up again by its layout name.
void WelcomeLayer::stopButtonTouches() {
    for (engine::ui::Button* button :
         {helpButton_, storehouseButton_, shopButton_, settingsButton_, bindButton_, normalButton_,
          challengeButton_, vsButton_, messageButton_,
          layoutNode<engine::ui::Button>(root_, "btn_christmas")}) {
        if (button) {
            button->setTouchEnabled(false);
        }
    }
}

void WelcomeLayer::btnNormalClicked() {
    VQPlatform::AdTrack::trackEvent("play");
    VQPlatform::AdTrack::trackEvent("play_normal");
    AudioManager::getInstance()->playEffect("audio/btn_start.mp3");
    // The menu is on its way out: nothing it offers may open over the round now.
    stopButtonTouches();
    removeTouchListener();
    for (engine::ui::Button* button : {normalButton_, vsButton_, challengeButton_}) {
        if (button) {
            button->setEnabled(false);
            button->runAction(engine::FadeOut::create(0.2F));
        }
    }
    if (mainLayer_) {
        mainLayer_->resetCup();
    }
    // The steps after the click: the mode buttons fade during the first 0.2 s, at 0.7 s the rest
    // of the layout begins its 0.3 s fade, and at 1.0 s startGame runs. The last delay equals that
    // fade, so the menu is invisible by the time it is removed.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2F), engine::DelayTime::create(0.5F),
         engine::CallFunc::create([this] {
             disableButtons();
             if (startText_) {
                 startText_->stopAllActions();
                 startText_->setVisible(false);
             }
             if (root_) {
                 root_->runAction(engine::FadeOut::create(0.3F));
             }
             if (mainLayer_) {
                 // Has to be set before startGame, which reads the type to decide between the
                 // round and the challenge selection.
                 mainLayer_->setGameType(NormalMode);
             }
             scheduleOnce([this](float dt) { startGame(dt); }, 0.3F, "startGame");
         })}));
}

void WelcomeLayer::btnChallengeClicked() {
    handOverToMode(false);
}

void WelcomeLayer::btnVSClicked() {
    handOverToMode(true);
}

// Shared by the challenge and the duel button. Input is locked and a 0.5 s fade of the whole
// layout starts at once; the hand-over follows at 0.7 s, after the fade has ended. A duel leaves
// through openMatchmaking without a game type being set here, while a challenge sets SkilledMode
// and goes through startGame.
void WelcomeLayer::handOverToMode(bool duel) {
    AudioManager::getInstance()->playEffect("audio/btn_start.mp3");
    stopButtonTouches();
    for (engine::ui::Button* button : {normalButton_, vsButton_, challengeButton_}) {
        if (button) {
            button->setEnabled(false);
        }
    }
    disableButtons();
    hideModeAnimation();
    if (mainLayer_) {
        mainLayer_->hideCupAnimation();
        mainLayer_->resetCup();
    }
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5F), engine::DelayTime::create(0.2F),
                                  engine::CallFunc::create([this, duel] {
                                      // The listener stays in place through the fade here, whereas
                                      // btnNormalClicked removes it at the click.
                                      removeTouchListener();
                                      if (duel) {
                                          openMatchmaking();
                                          return;
                                      }
                                      if (mainLayer_) {
                                          mainLayer_->setGameType(SkilledMode);
                                      }
                                      startGame(0);
                                  })}));
}

void WelcomeLayer::startGame(float /*dt*/) {
    // The hand-over ends with the menu's removal; it stays alive until this returns.
    const engine::RefPtr<WelcomeLayer> self(this);
    if (mainLayer_) {
        // In SkilledMode the player still has to choose a challenge, so the selection opens
        // instead of a round. If there is no round controller, the menu is merely removed.
        if (mainLayer_->getGameType() == SkilledMode) {
            mainLayer_->showchallengelayer();
        } else {
            mainLayer_->start();
        }
    }
    removeFromParent();
}

void WelcomeLayer::openMatchmaking() {
    // The hand-over ends with the menu's removal; it stays alive until this returns.
    const engine::RefPtr<WelcomeLayer> self(this);
    // A weak copy that is tested after the removal, so a round that went away together with the
    // menu is not used.
    const engine::WeakPtr<MainLayer> round = mainLayer_;
    removeFromParent();
    if (!round) {
        return;
    }
    // The cast gives null if no screen was opened or if it is of another type, and the messages
    // are skipped then. Otherwise unread messages open over the matchmaking screen right away.
    auto* matchmaking = dynamic_cast<VSMatchLayer*>(round->showVSMatchLayer());
    if (matchmaking && MessageManager::getInstance()->IsGetUnReadMessage()) {
        matchmaking->showMessageLayer();
    }
}

void WelcomeLayer::btnMessage() {
    getMessageInfoFromServer(true);
}

// With open set, the request carries read=1, a loading layer covers the wait and the answer leads
// to the dialog. Without it, the request goes out silently, leaves out the read flag and can
// change only the badge and the wobble.
void WelcomeLayer::getMessageInfoFromServer(bool open) {
    GameState* state = GameState::getInstance();
    if (open) {
        LoadingLayer::showLoadingLayer();
        sendServerRequest(state->getUrl("get_challenge_record", {{"read", "1"}}), this,
                          &WelcomeLayer::onReadMessageInfoFromServerComplete);
    } else {
        sendServerRequest(state->getUrl("get_challenge_record"), this,
                          &WelcomeLayer::onUpdateMessageInfoFromServerComplete);
    }
}

void WelcomeLayer::onReadMessageInfoFromServerComplete(engine::HttpResponse& response) {
    // Comes first so that the loading layer goes away after a failed answer too. Such an answer
    // leaves the badge as it was, and the dialog opens all the same.
    LoadingLayer::hideLoadingLayer();
    if (storeMessages(ServerAnswer::read(&response))) {
        UpdateMessageImage();
    }
    showMessageLayer();
}

// The quiet counterpart for the poll: an answer that cannot be stored changes nothing, and the
// next poll asks again.
void WelcomeLayer::onUpdateMessageInfoFromServerComplete(engine::HttpResponse& response) {
    if (storeMessages(ServerAnswer::read(&response))) {
        UpdateMessageImage();
    }
}

void WelcomeLayer::showMessageLayer() {
    if (MessageLayer* dialog = MessageLayer::create()) {
        dialog->setMainLayer(mainLayer_.get());
        addChild(dialog, kDialogZOrder);
    }
}

// Runs after each stored answer and when polling starts. Calling it repeatedly is harmless, since
// animButton restarts the wobble rather than adding a second one.
void WelcomeLayer::UpdateMessageImage() {
    if (MessageManager::getInstance()->IsGetUnReadMessage()) {
        if (unreadBadge_) {
            unreadBadge_->setVisible(true);
        }
        animButton(messageButton_);
    } else {
        if (unreadBadge_) {
            unreadBadge_->setVisible(false);
        }
        stopWobble(messageButton_);
    }
}

void WelcomeLayer::SetRefreshMessageState(bool on) {
    if (!on) {
        unschedule(kMessagePollKey);
        return;
    }
    // The state already stored is shown first, then the server is asked at once, so the badge does
    // not have to wait up to 60 s for the timer.
    UpdateMessageImage();
    getMessageInfoFromServer(false);
    schedule([this](float dt) { CheckMessage(dt); }, kMessagePollKey, kMessagePollSeconds);
}

void WelcomeLayer::CheckMessage(float /*dt*/) {
    getMessageInfoFromServer(false);
}

// Clearing the pointer makes a second call do nothing.
void WelcomeLayer::removeTouchListener() {
    if (touchListener_) {
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(
            touchListener_.get());
        touchListener_.reset();
    }
}

void WelcomeLayer::lockChallenge() {
    if (!challengeButton_) {
        return;
    }
    const char* locked = "btn_mode_disable.png";
    // One picture serves all three button states, so the button looks locked whichever state it is
    // in. PLIST means the name is that of a sprite-sheet frame, not of a separate file.
    challengeButton_->loadTextures(locked, locked, locked, engine::ui::TextureResType::PLIST);
    challengeButton_->setEnabled(false);
    lockIcon_ = engine::Sprite::createWithSpriteFrameName("lock_icon.png");
    if (lockIcon_) {
        const engine::Size size = challengeButton_->getContentSize();
        // Near the right edge at half height: on a button of 200 by 80 the icon sits at (180, 40).
        lockIcon_->setPosition(0.9F * size.width, 0.5F * size.height);
        challengeButton_->addChild(lockIcon_);
    }
}

void WelcomeLayer::firstLaunch() {
    if (!settings::read(settings::kIsFirstLaunch)) {
        return;
    }
    // The flag may have been lost with the settings file: rows the database keeps stay as
    // they are (an inserted energy row is full).
    GameState* state = GameState::getInstance();
    state->insertValueIfMissing("energy", "20");
    state->insertValueIfMissing("energy_full_time", "0");
    state->insertValueIfMissing("skilled_best_score", "0");
    state->insertValueIfMissing("master_best_score", "0");
    state->insertValueIfMissing("perfect_best_score", "0");
    // Written last, so a launch cut short before this line repeats the inserts next time, which
    // leaves rows that already exist unchanged.
    settings::write(settings::kIsFirstLaunch, false);
}

// Opens at most one dialog. The gift comes first, and because of the return the reminder has to
// wait until the menu is next built.
void WelcomeLayer::showStartUpDialog() {
    if (!settings::read(settings::kIsShowCongratulation)) {
        settings::write(settings::kIsShowCongratulation, true);
        if (CongratulationLayer* gift = CongratulationLayer::create()) {
            popIn(gift);
        }
        return;
    }
    const int today = engine::clock().localDate().yyyymmdd();
    const int last = settings::read(settings::kLastShowChristmasMissionDate);
    // The dates are compared as yyyymmdd numbers, which sort like the calendar. The second test
    // limits the reminder to once a day; the first ends it for good once a date past
    // kLastReminderSeason has been stored. The button can still open the same dialog.
    if (last <= kLastReminderSeason && last < today) {
        settings::write(settings::kLastShowChristmasMissionDate, today);
        btnChristmasClicked();
    }
}

void WelcomeLayer::popIn(engine::Node* dialog) {
    addChild(dialog, 100);
    dialog->runAction(popInAction());
}

void WelcomeLayer::prepareTouch() {
    // The start text is the listener's target when the layout has one, otherwise the menu itself,
    // so initUI has to look the text up before calling this. The returned listener is kept for
    // removeTouchListener.
    engine::Node* target = startText_ ? static_cast<engine::Node*>(startText_) : this;
    touchListener_ = swallowTouches(this, target);
}

// Claims the touch by returning true; the handlers for the rest of the touch do nothing with it.
bool WelcomeLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}
void WelcomeLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void WelcomeLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void WelcomeLayer::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void WelcomeLayer::checkBonus() {
    if (!RVReachability::getInstance()->isNetWorkReachability()) {
        return;
    }
    // Kept in a member so that onExit can disarm it: the answer below tests it and opens nothing
    // once it has been cleared.
    bonusCallback_ = [this] { showBonusLayer(); };
    const int lastBonus = settings::read(settings::kLastBonusTime);
    // A best score of 9 stops here and the host is not asked; 10 is enough.
    if (GameState::getInstance()->getBestScore() < kBonusMinBestScore) {
        return;
    }
    // The host answers later: the answer is dropped once the menu is gone or off stage.
    NetTime::dailyBonuseCheck(
        lastBonus,
        [this] {
            if (bonusCallback_) {
                bonusCallback_();
            }
        },
        this);
}

void WelcomeLayer::showBonusLayer() {
    engine::log("test showBonusLayer");
    BonusLayer* bonus = BonusLayer::create();
    if (!bonus) {
        return;
    }
    addChild(bonus);
    bonus->setMainLayer(mainLayer_.get());
    bonus->addBonusCoins();
}

// Runs each time the menu has come fully on stage, so the shop hint is judged by the current coins
// and polling resumes after onExit has stopped it.
void WelcomeLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    adjustButtonsAnim(GameState::getInstance()->getCoin());
    SetRefreshMessageState(true);
}

// Undoes what works only on stage before the base class exits: a late bonus answer finds no
// callback, and the message poll is unscheduled.
void WelcomeLayer::onExit() {
    bonusCallback_ = nullptr;
    SetRefreshMessageState(false);
    BaseLayer::onExit();
}

void WelcomeLayer::adjustButtonsAnim(int coins) {
    // Holding exactly kShopHintCoins is enough for the hint. Once all drinks are collected the
    // shop button stays still, however many coins there are.
    if (!Drink::isAllDrinksCollected() && coins >= kShopHintCoins) {
        animButton(shopButton_);
    } else {
        stopWobble(shopButton_);
    }
}

void WelcomeLayer::animButton(engine::ui::Button* button) {
    if (!button) {
        return;
    }
    // Needed because each poll that finds unread messages calls this again for the message button,
    // and the endless loops would otherwise pile up.
    button->stopAllActions();
    // One cycle is five turns of 0.1 s and a rest of 0.5 s, a second in all. It ends at 0 degrees,
    // so the repeat starts without a jump.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(0.1F, -10), engine::RotateTo::create(0.1F, 10),
         engine::RotateTo::create(0.1F, -5), engine::RotateTo::create(0.1F, 5),
         engine::RotateTo::create(0.1F, 0), engine::DelayTime::create(0.5F)})));
}

// Covers only the four side buttons; the mode buttons are disabled by the click handlers before
// this is called.
void WelcomeLayer::disableButtons() {
    for (engine::ui::Button* button :
         {helpButton_, storehouseButton_, shopButton_, settingsButton_}) {
        if (button) {
            button->setEnabled(false);
        }
    }
}

// Fades the layout's root and not single buttons. The 0.5 s fit inside the 0.7 s that
// handOverToMode waits before it acts.
void WelcomeLayer::hideModeAnimation() {
    if (root_) {
        root_->runAction(engine::FadeOut::create(0.5F));
    }
}

// Serves both the button and the reminder that showStartUpDialog opens by itself.
void WelcomeLayer::btnChristmasClicked() {
    if (ChristmasMissionLayer* mission = ChristmasMissionLayer::create()) {
        popIn(mission);
    }
}

void WelcomeLayer::btnHelpClicked() {
    showHelp();
}

void WelcomeLayer::showHelp() {
    if (HelpLayer* help = HelpLayer::create()) {
        addChild(help);
    }
}

void WelcomeLayer::btnFacebookBindClicked() {
    FacebookController* social = FacebookController::getInstance();
    // An account that is already bound is left alone. The result of a new binding is ignored here,
    // so the menu looks the same whether it worked or not.
    if (!social->isBindFacebook()) {
        social->bindFacebook([](int) {});
    }
}

// Does not leave at once: the question and its two answers, in the player's language, go to the
// platform's dialog.
void WelcomeLayer::onAndroidBack() {
    BaseLayer::onAndroidBack();
    StringManager* strings = StringManager::getInstance();
    AndroidHelper::getInstance()->showDialog(strings->getString("exit_message"),
                                             strings->getString("exit_positive"),
                                             strings->getString("exit_negative"));
}

// Has to be called before a mode is chosen; without a round, startGame and openMatchmaking only
// take the menu away.
void WelcomeLayer::setMainLayer(MainLayer* layer) {
    mainLayer_ = layer;
}

}  // namespace zubrel
