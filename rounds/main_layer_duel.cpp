// The duel of the round controller: countdown, time up, the result upload and its panel.
#include "app/audio_manager.h"
#include "app/loading_layer.h"
#include "content/game_state/game_state.h"
#include "content/strings/string_manager.h"
#include "cups/cup.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "online/server_request.h"
#include "platform/vq_platform.h"
#include "protocol/decimal_text.h"
#include "protocol/point_rule.h"
#include "rounds/callout_fit.h"
#include "rounds/duel_rules.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "rounds/pvp_cover_layer.h"
#include "rounds/result_layer.h"
#include "rounds/screen_hooks.h"

namespace zubrel {
namespace {

// The countdown is scheduled and unscheduled under this one key, so both calls must use it or the
// ticks would run on.
constexpr const char* kCountdownKey = "pvpCountdown";
// Counted in ticks of 0.1 s, so the countdown lasts about three seconds: 30 shows 3, 20 shows 2,
// 10 shows 1 and 0 starts the duel.
constexpr int kCountdownStart = 30;
constexpr int kCoverZOrder = 3;

// Returned by reference so that the setter can assign through it. The builder lives in the
// ScreenHooks singleton and is shared by all layers.
MainLayer::ScreenBuilder& vsMatchBuilder() {
    return ScreenHooks::getInstance()->vsMatch;
}

// 3, 2, 1 and the start pop: scale to 2 over 0.3 s, wait 0.1 s, back to 1 over 0.2 s.
constexpr float kCountdownPopScale = 2.0F;

// The countdown's text at its layout's size, or smaller where the pop would leave the screen.
void showCountdownText(engine::ui::Text* text, const std::string& shown, float layoutSize) {
    text->setString(shown);
    fitAcrossScreen(text, layoutSize, kCountdownPopScale);
}

// Restarts the text from any state: a pop or fade still running is stopped first, and the opacity
// is restored because a finished fade leaves it at 0. The whole pop takes 0.6 s, so it ends before
// the next number is due a second later.
void countdownPop(engine::ui::Text* text, const std::string& shown, float layoutSize) {
    text->stopAllActions();
    showCountdownText(text, shown, layoutSize);
    text->setOpacity(255);
    text->setVisible(true);
    text->runAction(engine::Sequence::create({engine::ScaleTo::create(0.3F, kCountdownPopScale),
                                              engine::DelayTime::create(0.1F),
                                              engine::ScaleTo::create(0.2F, 1.0F)}));
}

}  // namespace

// Must run before showPVPCoverLayer(), which hands opponent_ to the overlay. The upload and the
// result panel read the same member at the end of the duel.
void MainLayer::setPlayer(const Person& opponent) {
    opponent_ = opponent;
}

void MainLayer::setVSFriendState(bool friendDuel) {
    vsFriend_ = friendDuel;
}

void MainLayer::setVSMatchBuilder(ScreenBuilder builder) {
    vsMatchBuilder() = std::move(builder);
}

// Returns null, and logs it, when no builder is set or the builder gives no node.
engine::Node* MainLayer::showVSMatchLayer() {
    VQPlatform::AdTrack::trackEvent("show_vsmatch");
    setLeftTouch(false);
    engine::Node* screen = vsMatchBuilder() ? vsMatchBuilder()(*this) : nullptr;
    if (!screen) {
        engine::log("MainLayer: the matchmaking screen cannot be shown");
    }
    return screen;
}

// The order matters: resetCupAndUI() switches the left glass's touches on, and showVSMatchLayer()
// switches them off again.
void MainLayer::backToMatchmaking() {
    resetCupAndUI(false);
    showVSMatchLayer();
}

// Builds the overlay on the first duel and resets the same one on later duels, then starts the
// countdown. Touches stay off until the countdown's last callback switches them on.
void MainLayer::showPVPCoverLayer() {
    hideScore();
    PVPCoverLayer* cover = cover_.get();
    if (!cover) {
        cover = PVPCoverLayer::create();
        if (!cover) {
            engine::log("MainLayer: the duel overlay cannot be built");
            return;
        }
        addChild(cover, kCoverZOrder);
        cover_ = cover;
    } else {
        cover->resetLayer();
    }
    setLeftTouch(false);
    // Set before the schedule, because the last countdown left the counter below zero.
    countdownTicks_ = kCountdownStart;
    cover->setVisible(true);
    cover->setMainLayer(this);
    cover->setPVPPlayer(opponent_);
    schedule([this](float dt) { countdownTick(dt); }, kCountdownKey, 0.1F);
}

// Runs every 0.1 s and acts on four values of the counter only; the other ticks just count down.
void MainLayer::countdownTick(float /*dt*/) {
    const int n = countdownTicks_;
    if (n == 30 || n == 20 || n == 10) {
        countdownPop(resultText_, toDecimal(n / 10), resultTextSize_);
        AudioManager::getInstance()->playEffect("audio/countdown.mp3");
    } else if (n == 0) {
        countdownPop(resultText_, "0", resultTextSize_);
        unschedule(kCountdownKey);
        // Replaces the "0" within the same tick, so the pop started above plays on the start text,
        // which is fitted anew because its length differs.
        showCountdownText(resultText_, StringManager::getInstance()->getString("game_start"),
                          resultTextSize_);
        AudioManager::getInstance()->playEffect("audio/whitsle_start.MP3");
        // The callback runs 1.3 s later and reaches the layer through a weak pointer, so it does
        // nothing if the layer is gone by then.
        const engine::WeakPtr<MainLayer> self(this);
        // Runs beside the pop on the same node: the pop is over after 0.6 s, and the fade begins
        // after 1 s.
        resultText_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(1.0F), engine::FadeOut::create(0.3F),
             engine::CallFunc::create([self] {
                 MainLayer* round = self.get();
                 if (!round) {
                     return;
                 }
                 round->resultText_->setOpacity(0);
                 if (PVPCoverLayer* cover = round->cover_.get()) {
                     cover->startGame();
                 }
                 round->setLeftTouch(true);
                 round->leftCup_->setFillSpeedBySuccessCount(kDuelFillSpeedCount);
                 // The duel's time zero: showResult() stores each turn's time as seconds since
                 // this moment.
                 round->pvpStartTime_ = engine::clock().unixSeconds();
                 // Reopens the upload for this duel; sendPVPResultToServer() closes it again at
                 // its first call.
                 round->sending_ = false;
             })}));
    }
    countdownTicks_ = n - 1;
}

// Ends a duel in one of two ways. With no fill or pour under way, the upload is scheduled one
// second from now. Otherwise the turn is allowed to finish, and restartAfterCancel() or
// nextRound() sees timeOver_ and ends the duel.
void MainLayer::gameTimeOver() {
    // Also ends the blinking of a bad verdict, which repeats until it is stopped. The scale is set
    // back below because a pop may be cut off halfway.
    resultText_->stopAllActions();
    resultText_->setString("TIME'S UP");
    resultText_->setScale(1.0F);
    resultText_->setOpacity(255);
    AudioManager::getInstance()->playEffect("audio/whitsle_end.MP3");
    timeOver_ = true;
    setLeftTouch(false);
    engine::log("gametimeover");
    if (!fillOrSwap_) {
        engine::log("_isfillorswap is false");
        scheduleOnce([this](float /*dt*/) { pvpModeGameOver(); }, 1.0F, "pvpModeGameOver");
    }
}

void MainLayer::pvpModeGameOver() {
    sendPVPResultToServer();
}

void MainLayer::sendPVPResultToServer() {
    // Two paths can ask for the upload: if time runs out between a verdict and nextRound(), both
    // the timer of gameTimeOver() and nextRound() get here. The second call is dropped.
    if (sending_) {
        return;
    }
    sending_ = true;
    duelAnswer_.reset();
    LoadingLayer::showLoadingLayer();
    GameState* state = GameState::getInstance();
    const protocol::ChallengeResult result =
        duelResult(state->getUid(), state->getCurrentUserInfo().rank, opponent_, verdicts_, times_,
                   counters_.score);
    const std::string url =
        state->getUrl("challenge_result", protocol::challengeResultParameters(result));
    sendServerRequest(url, this, &MainLayer::onsendPVPResultToServerComplete);
}

// A failed answer is logged and kept like a good one, and the round still ends with its result.
void MainLayer::onsendPVPResultToServerComplete(engine::HttpResponse& response) {
    LoadingLayer::hideLoadingLayer();
    ServerAnswer answer = ServerAnswer::read(&response);
    answer.logFailure(kProfileParseMessage);
    duelAnswer_ = std::move(answer);
    // Comes before initResult(), whose last step switches off the touches that this reset switches
    // on.
    resetCupAndUI(false);
    initResult();
}

// Called by initResult() in place of the ordinary panel. The best score, record flag and earned
// coins are passed as 0, false and 0, and setResultData() then supplies both players' scores.
void MainLayer::openDuelResult() {
    ResultLayer* panel =
        ResultLayer::open(this, counters_.score, 0, false, 0, GameState::getInstance()->getCoin());
    if (!panel) {
        engine::log("MainLayer: the duel result cannot be shown");
        return;
    }
    result_ = panel;
    // Handed to the panel when duelAnswer_ is empty, so setResultData() gets an answer object
    // either way.
    const ServerAnswer noAnswer = ServerAnswer::read(nullptr);
    panel->setResultData(duelAnswer_ ? *duelAnswer_ : noAnswer, counters_.score,
                         calculateScore(opponent_.heights), opponent_);
    if (vsFriend_) {
        panel->setPvpFriendResultData(opponent_);
    }
    // Only hidden, not removed: showPVPCoverLayer() resets and reuses it for the next duel.
    if (PVPCoverLayer* cover = cover_.get()) {
        cover->setVisible(false);
    }
}

}  // namespace zubrel
