/*
 * Runs matchmaking for a duel: it builds the screen, asks the server for an opponent, pays the
 * energy, plays the reveal and restarts the round in duel mode. Random and targeted searches both
 * end in onMatchAnswer, which stores the opponent and leads through the energy payment to
 * matchComplete and then startPVP. Between request and answer the screen is in a waiting state
 * that startMatching enters and cancelMatch undoes; the visibility of the message and buttons is
 * the record of that state. The round has to be handed over through setMainLayer before a duel can
 * start. Callbacks that may fire after the screen is gone hold it weakly.
 */
#include "screens/vs_match_layer.h"

#include "app/audio_manager.h"
#include "app/common_dialog.h"
#include "app/loading_layer.h"
#include "app/profile_sync.h"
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
#include "engine/app/process_slot.h"
#include "engine/base/log.h"
#include "engine/base/notification_center.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "online/challenge_messages.h"
#include "online/duel_opponent.h"
#include "online/server_answer.h"
#include "online/server_request.h"
#include "platform/vq_platform.h"
#include "protocol/decimal_text.h"
#include "protocol/url_encoding.h"
#include "rounds/energy.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "screens/message_layer.h"
#include "screens/profile_layer.h"
#include "screens/ranking_list_layer.h"
#include "screens/settings_layer.h"
#include "screens/vs_user_layer.h"

namespace zubrel {
namespace {

constexpr const char* kLayoutFile = "cs/vs.csb";
constexpr const char* kNumberFont = "font/Oswald.ttf";
// The ticking message is scheduled and stopped under this one key, so each exit from the waiting
// state must unschedule it.
constexpr const char* kMessageKey = "matchMessage";
// Seconds per tick; with four dot texts one full cycle takes 1.2 seconds.
constexpr float kMessageInterval = 0.3F;
constexpr int kFriendDialogZOrder = 10;
// Seconds that the screen still counts as covered after a cover-state notification, so a back
// press in that time does not leave it.
constexpr float kCoverGrace = 0.3F;
constexpr const char* kUncoverKey = "uncover";

// The matching message's dots go on where the last matchmaking screen left them; the process
// reset starts them again.
struct MessageTicks {
    int count = 0;
};

// Returns a reference into the process slot, so the increment in tickMessage changes the stored
// count and not a copy.
int& messageTicks() {
    return engine::ProcessSlot<MessageTicks>::getOrCreate([] { return new MessageTicks(); })->count;
}

}  // namespace

// The observer added in init captures this screen as a raw pointer, so it has to be removed before
// the screen is destroyed.
VSMatchLayer::~VSMatchLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool VSMatchLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // The strings and the margin must be set before buildScreen, which reads both.
    strings_ = StringManager::getInstance();
    // Half of the width beyond 720: a visible width of 800 gives 40, and a narrower one of 640
    // gives -40, which shifts the layout left.
    layoutMargin_ = (engine::Director::getInstance()->getVisibleSize().width - 720) * 0.5F;
    buildScreen();
    // The nodes tested here are used later without null checks, for example in setButtonsVisible
    // and matchComplete. A node left out of this test, such as the tray, the ranking button or the
    // profile button, must be checked where it is used.
    if (!root_ || !homeButton_ || !matchButton_ || !matchFriendButton_ || !hitBackButton_ ||
        !matchMessage_ || !versusText_ || !playerPanel_ || !opponentPanel_) {
        engine::log("content error: the matchmaking screen \"%s\" is incomplete", kLayoutFile);
        return false;
    }
    // A profile the first login could not upload goes up before the first duel.
    if (settings::read(settings::kIsFirstInitUserInfoInPvp)) {
        profileSync().updateUserInfo();
    }
    // The sender is ignored, so any post of this notification starts the uncover delay, whichever
    // dialog it comes from.
    engine::NotificationCenter::getInstance()->addObserver(
        this, SettingsLayer::kCoverStateChange, [this](engine::Ref*) { uncoverLater(); });
    prepareTouch();
    return true;
}

void VSMatchLayer::prepareTouch() {
    claimAllTouches(this);
}

// Registers a builder that a round can call with itself as argument. The screen gets its round
// before it is added, and becomes that round's child, which is why startPVP can end by removing it
// from its parent. If init fails, the builder returns null and the round is left unchanged.
void VSMatchLayer::installOnRounds() {
    MainLayer::setVSMatchBuilder([](MainLayer& round) -> engine::Node* {
        VSMatchLayer* screen = create();
        if (!screen) {
            return nullptr;
        }
        screen->setMainLayer(&round);
        round.addChild(screen, 5);
        return screen;
    });
}

// The match and duel steps fetch the round anew through get() and test it for null, so new code
// should do the same and not keep the raw pointer across a callback.
void VSMatchLayer::setMainLayer(MainLayer* layer) {
    mainLayer_ = layer;
}

// Every node looked up here is tested before it is dressed, so a layout with gaps does not crash
// the build; init decides afterwards whether the gaps can be tolerated.
void VSMatchLayer::buildScreen() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // An unknown drink key gives null. The screen then has no background picture and the tray
    // keeps the one from its layout.
    const Drink* drink = Drink::getDrinkByNameKey(GameState::getInstance()->getTheDrink());
    if (drink) {
        // The background is a sibling of root_ and not part of its tree, so matchComplete has to
        // find it by the name "bg" and fade it separately.
        if (auto* background = engine::ui::ImageView::create(drink->getBGName())) {
            background->setPosition(size.width / 2, size.height / 2);
            addChild(background, 0, "bg");
        }
    }
    root_ = engine::LayoutLoader::createNode(kLayoutFile);
    if (!root_) {
        return;
    }
    // The margin is added to the position the layout already has, so this may be done only once
    // per tree.
    root_->setPositionX(root_->getPositionX() + layoutMargin_);
    addChild(root_);
    if (auto* bottom = layoutNode<engine::ui::ImageView>(root_, "bottom"); bottom && drink) {
        bottom->loadTexture(drink->getTrayName(), engine::ui::TextureResType::PLIST);
    }
    const std::string font = FontManager::getInstance()->getFontName();
    const std::string& language = strings_->getLanguage();

    matchButton_ = layoutNode<engine::ui::Button>(root_, "btn_match");
    if (matchButton_) {
        matchButton_->setPressedActionEnabled(true);
        matchButton_->addClickEventListener([this](engine::Ref*) { btnMatchClicked(); });
        if (auto* title = layoutNode<engine::ui::Text>(matchButton_, "match_title")) {
            title->setFontName(font);
            title->setString(strings_->getString("play"));
        }
        if (auto* count = layoutNode<engine::ui::Text>(matchButton_, "spend_count")) {
            count->setFontName(kNumberFont);
        }
    }
    hitBackButton_ = layoutNode<engine::ui::Button>(root_, "btn_hit_back");
    if (hitBackButton_) {
        if (auto* title = layoutNode<engine::ui::Text>(hitBackButton_, "hit_back_title")) {
            title->setFontName(font);
            title->setString(strings_->getString("hitback"));
        }
        hitBackButton_->setPressedActionEnabled(true);
        hitBackButton_->addClickEventListener([this](engine::Ref*) {
            AudioManager::getInstance()->playEffect(kButtonSound);
            showMessageLayer();
        });
    }
    matchFriendButton_ = layoutNode<engine::ui::Button>(root_, "btn_match_friend");
    if (matchFriendButton_) {
        matchFriendButton_->setPressedActionEnabled(true);
        matchFriendButton_->addClickEventListener(
            [this](engine::Ref*) { btnMatchFriendClicked(); });
        if (auto* title = layoutNode<engine::ui::Text>(matchFriendButton_, "match_title")) {
            title->setFontName(font);
            title->setString(strings_->getString("vs_friend"));
            // The two language tests overlap: "ge" and "ru" get the smaller font and the shift,
            // while "fr" gets only the shift.
            if (language == "ge" || language == "ru") {
                title->setFontSize(25);
            }
            if (language == "fr" || language == "ru" || language == "ge") {
                title->setPositionX(title->getPositionX() - 30);
            }
        }
    }
    matchMessage_ = layoutNode<engine::ui::Text>(root_, "match_message");
    if (matchMessage_) {
        matchMessage_->setFontName(font);
        matchMessage_->setString(strings_->getString("matching"));
        if (language == "sp" || language == "ja") {
            matchMessage_->setFontSize(25);
        }
        // Hidden means not matching: isMatching reads this visibility, so it must start out false.
        matchMessage_->setVisible(false);
    }
    versusText_ = layoutNode<engine::ui::Text>(root_, "vs_text");
    if (versusText_) {
        versusText_->setFontName(font);
    }
    playerPanel_ = layoutNode(root_, "user_panel");
    opponentPanel_ = layoutNode(root_, "player_panel");
    if (playerPanel_) {
        stylePanel(playerPanel_, GameState::getInstance()->getCurrentUserInfo(), false);
    }
    // This panel is filled only in matchComplete, once an opponent is known.
    if (opponentPanel_) {
        opponentPanel_->setVisible(false);
    }
    homeButton_ = layoutNode<engine::ui::Button>(root_, "btn_home");
    if (homeButton_) {
        homeButton_->setPressedActionEnabled(true);
        homeButton_->addClickEventListener([this](engine::Ref*) { backHomeButtonCallback(); });
    }
    wireButton(layoutNode<engine::ui::Button>(root_, "btn_rank"), [this] { showRankingList(); });
    if (auto* profile = layoutNode<engine::ui::Button>(root_, "btn_profile")) {
        profile->setTouchEnabled(true);
        profile->setPressedActionEnabled(true);
        profile->addClickEventListener([this](engine::Ref*) { btnProfileClicked(); });
    }
}

// Fills either panel from a person. Child nodes missing from the panel's name and rank texts or
// flag are skipped.
void VSMatchLayer::stylePanel(engine::Node* panel, const Person& person, bool opponent) {
    const std::string font = FontManager::getInstance()->getFontName();
    auto* name = layoutNode<engine::ui::Text>(panel, "name");
    auto* rank = layoutNode<engine::ui::Text>(panel, "rank");
    auto* rankTitle = layoutNode<engine::ui::Text>(panel, "rank_title");
    if (name) {
        name->setFontName(font);
        name->setString(person.name);
    }
    if (rank) {
        rank->setFontName(opponent ? font : kNumberFont);
        rank->setString(person.rank);
    }
    if (rankTitle) {
        rankTitle->setFontName(font);
        rankTitle->setString(strings_->getString("ranking"));
    }
    // The shifts are relative to the current position, so a second call for the player's panel
    // would move the texts again; buildScreen makes that call once. The opponent's panel is never
    // shifted.
    if (strings_->getLanguage() == "sp" && rank && rankTitle && !opponent) {
        rank->setPositionX(rank->getPositionX() + 30);
        rankTitle->setPositionX(rankTitle->getPositionX() + 25);
    }
    if (auto* flag = layoutNode<engine::Sprite>(panel, "flag")) {
        flag->setTexture(GameState::getInstance()->getCountryFlag(person.nationality));
    }
    // The number is saved only for an opponent whose icon resolves to a random file. The same
    // number then goes to showAvatar, so the stored value and the avatar on the panel agree.
    int number = randomAvatarNumber();
    if (opponent && avatarPicture(person.icon).kind == AvatarPicture::Kind::RandomFile) {
        settings::write(settings::kRandNum, number);
    }
    showAvatar(layoutNode<engine::Sprite>(panel, "icon"), person.icon, number);
}

void VSMatchLayer::showRankingList() {
    if (RankingListLayer* list = RankingListLayer::create()) {
        addChild(list, kFriendDialogZOrder);
    }
}

// The loading layer stays up until the answer handler hides it, and the message dialog is opened
// there and not here.
void VSMatchLayer::showMessageLayer() {
    LoadingLayer::showLoadingLayer();
    sendServerRequest(GameState::getInstance()->getUrl("get_challenge_record", {{"read", "1"}}),
                      this, &VSMatchLayer::onReadMessageInfoFromServerComplete);
}

// The answer is stored before the dialog is created, and the dialog opens whether or not the
// request succeeded.
void VSMatchLayer::onReadMessageInfoFromServerComplete(engine::HttpResponse& response) {
    LoadingLayer::hideLoadingLayer();
    storeMessages(ServerAnswer::read(&response));
    if (MessageLayer* dialog = MessageLayer::create()) {
        dialog->setMainLayer(mainLayer_.get());
        addChild(dialog, kFriendDialogZOrder);
    }
}

// There is no separate flag: this is true from startMatching until cancelMatch or matchComplete
// hides the message.
bool VSMatchLayer::isMatching() const {
    return matchMessage_ && matchMessage_->isVisible();
}

// The three buttons change together, and onAndroidBack takes the match button's visibility as the
// sign that the screen is idle.
void VSMatchLayer::setButtonsVisible(bool visible) {
    matchButton_->setVisible(visible);
    matchFriendButton_->setVisible(visible);
    hitBackButton_->setVisible(visible);
}

// Enters the waiting state. Hiding the buttons prevents a second request and also blocks the
// Android back key, while the home button stays visible but stops taking touches. Whatever is
// changed here must be undone in cancelMatch.
void VSMatchLayer::startMatching() {
    setButtonsVisible(false);
    matchMessage_->setVisible(true);
    schedule([this](float dt) { tickMessage(dt); }, kMessageKey, kMessageInterval);
    homeButton_->setTouchEnabled(false);
}

void VSMatchLayer::tickMessage(float /*dt*/) {
    static constexpr const char* kDots[] = {"", ".", "..", "..."};
    // The count is used before it is raised: a stored 5 gives 5 % 4 = 1, so one dot is shown and 6
    // is stored. The text is rebuilt from the base string each time, so dots do not pile up.
    const int k = messageTicks()++;
    matchMessage_->setString(strings_->getString("matching") + kDots[k % 4]);
}

void VSMatchLayer::btnMatchClicked() {
    MainLayer* round = mainLayer_.get();
    // This only checks the energy, before any state changes, so returning early leaves nothing to
    // undo. The cost is paid in onMatchAnswer, after an opponent has been found, so a failed
    // search costs nothing.
    if (GameState::getInstance()->getEnergyCount() < kEnergyCost) {
        if (round && round->getHudLayer()) {
            round->getHudLayer()->openShopPanel(BuyType::Energy, true);
        }
        return;
    }
    AudioManager::getInstance()->playEffect(kButtonSound);
    startMatching();
    sendServerRequest(GameState::getInstance()->getUrl("challenge_user"), this,
                      &VSMatchLayer::onRequestMatchDataComplete);
}

void VSMatchLayer::btnMatchFriendClicked() {
    VSUserLayer* dialog = VSUserLayer::create();
    if (!dialog) {
        engine::log("VSMatchLayer: the friend-code dialog cannot be built");
        return;
    }
    dialog->setVSMatchLayer(this);
    // Covering comes after the dialog is known to exist; otherwise a failed create would leave the
    // back key blocked with nothing to close.
    cover();
    addChild(dialog, kFriendDialogZOrder);
    VQPlatform::AdTrack::trackEvent("show_vsfriend_dialog");
}

void VSMatchLayer::btnProfileClicked() {
    ProfileLayer* profile = ProfileLayer::create();
    if (!profile) {
        engine::log("VSMatchLayer: the profile cannot be built");
        return;
    }
    cover();
    AudioManager::getInstance()->playEffect(kButtonSound);
    addChild(profile, kFriendDialogZOrder);
}

// Makes onAndroidBack ignore the key while a dialog is open. It is undone only through
// uncoverLater, so a dialog opened with it relies on the cover-state notification being posted
// when it closes.
void VSMatchLayer::cover() {
    covered_ = true;
    // A dialog opened within the grace of the last one keeps the screen covered.
    unschedule(kUncoverKey);
}

// If one dialog closes and another opens 0.1 seconds later, cover() cancels this pending call.
// Without that, the screen would count as uncovered at 0.3 seconds, underneath the open dialog.
void VSMatchLayer::uncoverLater() {
    scheduleOnce([this](float) { covered_ = false; }, kCoverGrace, kUncoverKey);
}

// Searches for one given user. The id is kept raw and encoded only for the request, and hitBack is
// remembered until the answer arrives. Energy is not looked at here; onMatchAnswer settles it.
void VSMatchLayer::setPVPUserData(const std::string& targetId, bool hitBack) {
    targetId_ = targetId;
    hitBack_ = hitBack;
    startMatching();
    sendServerRequest(GameState::getInstance()->getUrl("challenge_user_uid",
                                                       {{"uid2", protocol::UrlEncode(targetId)}}),
                      this, &VSMatchLayer::onrequestMatchTargetDataComplete);
}

void VSMatchLayer::setPVPUserDataFB(const std::string& targetSocialId,
                                    const std::string& socialName, const std::string& socialPicture,
                                    bool hitBack) {
    targetId_ = targetSocialId;
    // The name and picture are stored already encoded and go into the URL as they are. Encoding
    // them again would turn an "&", already "%26", into "%2526". The id in targetId_ stays raw.
    targetSocialName_ = protocol::UrlEncode(socialName);
    targetSocialPicture_ = protocol::UrlEncode(socialPicture);
    hitBack_ = hitBack;
    startMatching();
    sendServerRequest(GameState::getInstance()->getUrl(
                          "challenge_user_jmid", {{"jmid2", protocol::UrlEncode(targetSocialId)},
                                                  {"fbname", targetSocialName_},
                                                  {"fbpic", targetSocialPicture_}}),
                      this, &VSMatchLayer::onrequestMatchTargetDataComplete);
}

// The two completion handlers differ only in the flag they pass on, which tells onMatchAnswer
// whether a particular user was asked for.
void VSMatchLayer::onRequestMatchDataComplete(engine::HttpResponse& response) {
    onMatchAnswer(response, false);
}

void VSMatchLayer::onrequestMatchTargetDataComplete(engine::HttpResponse& response) {
    onMatchAnswer(response, true);
}

// Ends a search in one of three ways: no usable opponent brings up the retry dialog, an unpaid
// energy cost returns to the idle screen, and a paid one goes on to matchComplete.
void VSMatchLayer::onMatchAnswer(engine::HttpResponse& response, bool target) {
    const ServerAnswer answer = ServerAnswer::read(&response);
    // The optional is empty both when the request failed and when a successful answer held no
    // readable opponent; the message below tells the two apart.
    const std::optional<Person> opponent =
        answer.succeeded() ? opponentFromAnswer(answer, target) : std::nullopt;
    if (!opponent) {
        const std::string message =
            answer.succeeded() ? std::string(kParseErrorText) : answer.failureText();
        // The dialog's buttons may be pressed after this screen has gone, so both answers check
        // the weak pointer first.
        const engine::WeakPtr<VSMatchLayer> self(this);
        CommonDialog::showDialog(
            "Error", message, strings_->getString("cancel"), strings_->getString("retry"),
            [self] {
                if (VSMatchLayer* screen = self.get()) {
                    screen->cancelMatch();
                }
            },
            [self, target] {
                VSMatchLayer* screen = self.get();
                if (!screen) {
                    return;
                }
                // A targeted search is not sent again: the screen returns to idle and the friend
                // dialog opens anew.
                if (target) {
                    screen->cancelMatch();
                    screen->btnMatchFriendClicked();
                } else {
                    screen->unschedule(kMessageKey);
                    screen->btnMatchClicked();
                }
            });
        return;
    }
    // The opponent and cup sequence must be stored before spendEnergy is called, because its
    // callback leads to matchComplete and startPVP, which read them.
    opponent_ = *opponent;
    cupSequence_ = parseDecimal(opponent_.cupSeq);
    MainLayer* round = mainLayer_.get();
    if (round) {
        // True only for a targeted match that is not a hit-back: a friend search gives true, a
        // hit-back or a random match gives false.
        round->setVSFriendState(target && !hitBack_);
    }
    // Cleared once it has been used, so a later match is not taken for a hit-back.
    hitBack_ = false;
    const engine::WeakPtr<VSMatchLayer> self(this);
    // The reveal starts from the callback, not from the return value; the result only tells
    // whether the cost could be paid. The callback holds the screen weakly because it may have
    // been removed by then.
    const bool paid = spendEnergy(round ? round->getHudLayer() : nullptr, [self] {
        if (VSMatchLayer* screen = self.get()) {
            screen->matchComplete();
        }
    });
    if (!paid) {
        cancelMatch();
        return;
    }
    VQPlatform::AdTrack::trackEvent(target ? "play_vsfriend" : "play_vs");
}

// Puts back everything startMatching changed, including the ticking. The stored target and
// opponent are left as they are, since the next search overwrites what it needs.
void VSMatchLayer::cancelMatch() {
    setButtonsVisible(true);
    matchMessage_->setVisible(false);
    homeButton_->setTouchEnabled(true);
    unschedule(kMessageKey);
}

// Plays the reveal on a fixed timeline: the versus text appears at 0.2 seconds, the fade-out
// starts at 1.2, and the duel begins at 2.3. The buttons stay hidden and the home button stays
// disabled throughout, so the player cannot leave halfway.
void VSMatchLayer::matchComplete() {
    setButtonsVisible(false);
    unschedule(kMessageKey);
    matchMessage_->setVisible(false);
    stylePanel(opponentPanel_, opponent_, true);
    opponentPanel_->setVisible(true);
    // The panel has to start transparent for the fade-in to be seen.
    opponentPanel_->setOpacity(0);
    // Both moves are relative, so the reveal may run only once on a screen; startPVP removes the
    // screen at the end.
    playerPanel_->runAction(engine::MoveBy::create(0.5F, {0, 162}));
    opponentPanel_->runAction(engine::Spawn::create(
        {engine::FadeIn::create(0.3F), engine::MoveBy::create(0.5F, {0, -102})}));
    const engine::WeakPtr<VSMatchLayer> self(this);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2F), engine::CallFunc::create([self] {
                                      if (VSMatchLayer* screen = self.get()) {
                                          screen->versusText_->setVisible(true);
                                      }
                                  }),
                                  engine::DelayTime::create(1.0F), engine::CallFunc::create([self] {
                                      VSMatchLayer* screen = self.get();
                                      if (!screen) {
                                          return;
                                      }
                                      // A drink without a background picture leaves no "bg" node,
                                      // hence the test.
                                      if (engine::Node* background = screen->getChildByName("bg")) {
                                          background->runAction(engine::FadeOut::create(1.0F));
                                      }
                                      screen->root_->runAction(engine::FadeOut::create(1.0F));
                                  }),
                                  engine::DelayTime::create(1.0F), engine::DelayTime::create(0.1F),
                                  engine::CallFunc::create([self] {
                                      if (VSMatchLayer* screen = self.get()) {
                                          screen->startPVP();
                                      }
                                  })}));
    AudioManager::getInstance()->playEffect("audio/matching.mp3");
}

// Hands the duel to the round. The game type, opponent and cup sequence are set before restart, so
// that the restarted round already has them.
void VSMatchLayer::startPVP() {
    MainLayer* round = mainLayer_.get();
    if (!round) {
        engine::log("VSMatchLayer: no round to start the duel on");
        return;
    }
    MainLayer::createData();
    round->setGameType(PvpMode);
    round->setPlayer(opponent_);
    round->setPVPCupSeq(cupSequence_);
    if (round->getHudLayer()) {
        round->getHudLayer()->setVisible(false);
    }
    round->restart();
    round->showPVPCoverLayer();
    // This comes last because the parent may hold the final reference; no member may be touched
    // after it.
    removeFromParent();
}

// Replaces the whole scene with a new MainLayer scene, so the round this screen lay on is left
// behind as well.
void VSMatchLayer::backHomeButtonCallback() {
    AudioManager::getInstance()->playEffect(kButtonSound);
    engine::Director::getInstance()->replaceScene(MainLayer::createScene());
}

// The back key is ignored while a dialog covers the screen and for the short grace after it, and
// also during the search and the reveal, when the match button is hidden.
void VSMatchLayer::onAndroidBack() {
    if (covered_ || !matchButton_->isVisible()) {
        return;
    }
    BaseLayer::onAndroidBack();
    backHomeButtonCallback();
}

}  // namespace zubrel
