// The round controller's verdicts: points, coins, texts, sounds and the end of the round.
#include <algorithm>
#include <string>

#include "app/audio_manager.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/string_manager.h"
#include "cups/cup.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system_quad.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "platform/record_manager.h"
#include "rounds/callout_fit.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "rounds/pvp_cover_layer.h"
#include "rounds/result_layer.h"
#include "rounds/table_layout.h"
#include "rounds/verdict_burst.h"

namespace zubrel {
namespace {

// The key serves as the string table's key for the verdict text. Bad leaves the switch and shares
// the last return with any value that has no case.
const char* verdictKey(SwapResult result) {
    switch (result) {
        case SwapResult::Perfect:
            return "perfect";
        case SwapResult::Great:
            return "great";
        case SwapResult::Good:
            return "good";
        case SwapResult::Bad:
            break;
    }
    return "bad";
}

// Picks a rising sound for perfects in a row: a streak of 3 reads index 2, "audio/perfect3.mp3". A
// streak below 1 counts as 1; the upper end is not clamped here, so the streak must not exceed
// kMaxPerfectStreak.
const char* verdictSound(SwapResult result, int perfectStreak) {
    static constexpr const char* kPerfectSounds[kMaxPerfectStreak] = {
        "audio/perfect.mp3", "audio/perfect2.mp3", "audio/perfect3.mp3", "audio/perfect4.mp3"};
    switch (result) {
        case SwapResult::Perfect:
            return kPerfectSounds[std::max(perfectStreak, 1) - 1];
        case SwapResult::Great:
            return "audio/great.mp3";
        case SwapResult::Good:
            return "audio/good.mp3";
        case SwapResult::Bad:
            break;
    }
    return "audio/bad.mp3";
}

// The top of the pop every verdict and prompt opens with.
constexpr float kPopScale = 1.2F;

// Scale to 1.2, 0.8 and 1.0 again: the pop every verdict and prompt opens with.
engine::FiniteTimeAction* pop() {
    return engine::Sequence::create({engine::ScaleTo::create(0.2F, kPopScale),
                                     engine::ScaleTo::create(0.1F, 0.8F),
                                     engine::ScaleTo::create(0.2F, 1.0F)});
}

// Turn the node edge-on and back, 0.05 s each way.
engine::FiniteTimeAction* flip() {
    return engine::Sequence::create(
        {engine::ScaleTo::create(0.05F, 0, 1), engine::ScaleTo::create(0.05F, 1, 1)});
}

// Leaves the node at scale 0 and full opacity, ready for pop() to grow it. The text is fitted for
// the top of the pop, not for its resting size.
void popText(engine::ui::Text* node, const std::string& text, float layoutSize) {
    node->stopAllActions();
    node->setString(text);
    fitAcrossScreen(node, layoutSize, kPopScale);
    node->setScale(0);
    node->setOpacity(255);
}

}  // namespace

// Turns a verdict into points, coins, text and sound, then schedules what follows. The delay adds
// up the animations that must be seen first, and one timer at its end starts either nextRound() or
// initResult(). The verdict comes from onSwapFinished(), which has already turned a Good into a
// Bad in PerfectMode.
void MainLayer::showResult(SwapResult result) {
    engine::log("MainLayer::showResult");
    ++turnsPlayed_;
    lastVerdict_ = result;
    // Must come before the rest: it updates counters_, whose score, failure count and perfect
    // streak are all read below.
    const int points = applyVerdict(counters_, result);
    if (result != SwapResult::Bad) {
        updateScore();
    }
    GameState* state = GameState::getInstance();
    // The limit is tested before the coin is added, so a player at or above kTurnCoinLimit gains
    // nothing from single turns.
    if (verdictPaysCoin(result, mode_) && state->getCoin() < kTurnCoinLimit) {
        state->saveCoin(coinsAfterTurn(state->getCoin()));
    }
    std::string text = StringManager::getInstance()->getString(verdictKey(result));
    const bool paying = result == SwapResult::Perfect || result == SwapResult::Great;
    if (mode_ != PvpMode && paying) {
        text += " +" + std::to_string(points);
    }

    float delay = 0;
    if (mode_ == PvpMode) {
        if (PVPCoverLayer* cover = cover_.get()) {
            cover->setPVPScore(counters_.score, turnsPlayed_);
        }
        // Verdict and time are added together, so the same index in both lists means the same
        // turn. restart() clears both for a new duel.
        verdicts_.push_back(static_cast<int>(result));
        times_.push_back(static_cast<float>(engine::clock().unixSeconds() - pvpStartTime_));
        // Once time is up, "TIME'S UP" stays on the screen: no verdict text is shown, the delay
        // remains 0, and nextRound() then ends the duel.
        if (!timeOver_) {
            delay = result == SwapResult::Bad ? showPVPBadResultAnim(text) : showResultAnim(text);
        }
    } else {
        delay = showResultAnim(text);
    }
    if (result == SwapResult::Perfect) {
        showPerfectBurst();
    }

    AudioManager* audio = AudioManager::getInstance();
    // PerfectMode forgives three failures: after the first, second and third the round goes on,
    // and the fourth ends it. This branch returns early, because below a Bad ends the round at
    // once.
    if (mode_ == PerfectMode && result == SwapResult::Bad) {
        showPromotAnim("You need more than great");
        if (counters_.failureCount > 0) {
            showPerfectFailedAnim(counters_.failureCount);
            // The 0.5 s of the verdict text plus 0.8 s makes 1.3 s, exactly the length of the
            // heart's animation.
            delay += 0.8F;
        }
        audio->playEffect("audio/bad.mp3");
        if (counters_.failureCount > 3) {
            scheduleOnce([this](float dt) { initResult(dt); }, delay, "initResult");
        } else {
            scheduleOnce([this](float dt) { nextRound(dt); }, delay, "nextRound");
        }
        return;
    }

    audio->playEffect(verdictSound(result, counters_.perfectStreak));
    if (paying && mode_ != PvpMode) {
        scheduleOnce([this](float dt) { showCoinAnim(dt); }, delay, "showCoinAnim");
        // The length of showCoinAnim(): 0.2 s rising, 0.1 s waiting and 0.1 s fading.
        delay += 0.4F;
    }
    // In a duel a Bad does not end the round; it costs the player the 1.5 s of the blinking text
    // instead.
    if (result == SwapResult::Bad && mode_ != PvpMode) {
        scheduleOnce([this](float dt) { initResult(dt); }, delay, "initResult");
    } else {
        scheduleOnce([this](float dt) { nextRound(dt); }, delay, "nextRound");
    }
}

void MainLayer::showPerfectBurst() {
    engine::ParticleSystemQuad* burst = createPerfectBurst();
    // The right glass is needed for the height of the burst, since rightCupTop() reads it without
    // a check.
    if (!burst || !rightCup_) {
        return;
    }
    burst->setPosition(0.75F * table::windowSize().width, table::kCupBaseY + rightCupTop());
    addChild(burst, kCalloutsZ);
}

void MainLayer::updateScore() {
    scoreText_->setString(std::to_string(counters_.score));
    scoreText_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1F, 1.5F), engine::ScaleTo::create(0.1F, 1.0F)}));
    // From a score of 11 on, the player no longer counts as a first-time player.
    if (counters_.score > 10) {
        settings::write(settings::kIsFirstTime, false);
    }
}

void MainLayer::showScore() {
    scoreText_->setVisible(true);
    scorePanel_->setVisible(true);
}

void MainLayer::hideScore() {
    scoreText_->setVisible(false);
    scorePanel_->setVisible(false);
}

// Returns the 0.5 s of the pop without the 0.2 s fade. The caller's next step may therefore begin
// during the fade, and nextRound() cuts it short.
float MainLayer::showResultAnim(const std::string& text) {
    popText(resultText_, text, resultTextSize_);
    resultText_->runAction(engine::Sequence::create({pop(), engine::FadeOut::create(0.2F)}));
    return 0.5F;
}

// Blinks with 0.2 s hidden and 0.2 s shown. The action never ends by itself; nextRound() or
// gameTimeOver() stops it. The returned 1.5 s is how long the caller waits before the next turn.
float MainLayer::showPVPBadResultAnim(const std::string& text) {
    resultText_->stopAllActions();
    resultText_->setString(text);
    fitAcrossScreen(resultText_, resultTextSize_, kPopScale);
    resultText_->setOpacity(255);
    resultText_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0), engine::DelayTime::create(0.2F),
                                  engine::FadeIn::create(0), engine::DelayTime::create(0.2F)})));
    return 1.5F;
}

// Returns 0.8 s, the 0.5 s pop and the 0.3 s hold; the fade after them is not counted.
float MainLayer::showPromotAnim(const std::string& text) {
    popText(promptText_, text, promptTextSize_);
    promptText_->runAction(engine::Sequence::create(
        {pop(), engine::DelayTime::create(0.3F), engine::FadeOut::create(0.2F)}));
    return 0.8F;
}

// Blinks the hint once, holds it and fades it out. The visibility is set again at the start
// because an earlier run may have been stopped between Hide and Show.
float MainLayer::showHintAnim(const std::string& text) {
    hintText_->stopAllActions();
    hintText_->setString(text);
    hintText_->setVisible(true);
    hintText_->setOpacity(255);
    const std::string& language = StringManager::getInstance()->getLanguage();
    if (language == "ru" || language == "ge" || language == "it" || language == "sp") {
        hintText_->setFontSize(35);
    }
    hintText_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1F), engine::Hide::create(), engine::DelayTime::create(0.1F),
         engine::Show::create(), engine::DelayTime::create(0.3F),
         engine::FadeTo::create(0.3F, 0)}));
    return 0.7F;
}

// Marks one heart as lost. Failures 1 to 3 use indices 0 to 2 and any other number uses index 3,
// so hearts_ needs four entries.
void MainLayer::showPerfectFailedAnim(int heart) {
    engine::Sprite* sprite = hearts_[heart >= 1 && heart <= 3 ? heart - 1 : 3];
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5F), engine::ScaleTo::create(0.2F, 1.25F),
         engine::CallFunc::create([sprite] { sprite->setSpriteFrame("failed_1.png"); }),
         engine::RotateTo::create(0.1F, -10), engine::RotateTo::create(0.1F, 10),
         engine::RotateTo::create(0.1F, -5), engine::RotateTo::create(0.1F, 5),
         engine::RotateTo::create(0.1F, 0), engine::ScaleTo::create(0.1F, 1.0F)}));
}

void MainLayer::showCoinAnim(float /*dt*/) {
    coinSprite_->setOpacity(255);
    // Set anew for each coin, because the move below is relative: the coin climbs from 285 to 365
    // above the top of the right glass.
    coinSprite_->setPositionY(rightCupTop() + 285);
    coinSprite_->stopAllActions();
    coinSprite_->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::Repeat::create(flip(), 2),
                                                         engine::MoveBy::create(0.2F, {0, 80})}),
                                  engine::DelayTime::create(0.1F),
                                  engine::Spawn::create({flip(), engine::FadeOut::create(0.1F)})}));
}

// The timer's entry for rounds outside a duel. It prepares the table and goes on to the overload
// without arguments, which a duel reaches from its server answer.
void MainLayer::initResult(float /*dt*/) {
    hideScore();
    resetCupAndUI(false);
    initResult();
}

// Closes a round: saves the play count, the record and the coins, then opens one panel and sets
// the advert rhythm. The table must already be reset by the caller.
void MainLayer::initResult() {
    GameState* state = GameState::getInstance();
    roundOver_ = true;
    ++finishedRounds_;
    state->savePlayCount(finishedRounds_);

    int best = bestScoreOf(mode_);
    // Equalling the best score is no record. A duel can set newRecord_ too, but its score is
    // neither saved nor reported.
    newRecord_ = counters_.score > best;
    if (newRecord_) {
        if (mode_ != PvpMode) {
            saveBestScoreOf(mode_, counters_.score);
            RecordManager::getInstance()->reportScore(counters_.score, mode_);
        }
        best = counters_.score;
    }

    earnedCoins_ = roundCoinsEarned(counters_.score);
    const int coins = state->getCoin();
    // Writes only when the amount really changes.
    if (coinsAfterRound(coins, earnedCoins_) != coins) {
        state->saveCoin(coinsAfterRound(coins, earnedCoins_));
    }

    // Uses the best score with this round included: a stored best of 3 and a score of 6 give 6 and
    // unlock the challenges. This happens once, since the setting is then written as open.
    unlockedChallenges_ =
        !settings::read(settings::kIsChallengeOpen) && best >= 5 && mode_ == NormalMode;
    // The unlock announcement takes the place of the result panel for this round.
    if (unlockedChallenges_) {
        settings::write(settings::kIsChallengeOpen, true);
        showwelcomebacklayer();
    } else if (mode_ == PvpMode) {
        openDuelResult();
    } else {
        result_ = ResultLayer::open(this, counters_.score, best, newRecord_, earnedCoins_,
                                    state->getCoin());
    }

    const AdRhythm rhythm = adRhythm(finishedRounds_);
    settings::write(settings::kIsAdTime, rhythm.isAdTime);
    // adRhythm() may hand back another count; it is then stored in both the member and the saved
    // state, so the two stay equal.
    if (rhythm.finishedRounds != finishedRounds_) {
        finishedRounds_ = rhythm.finishedRounds;
        state->savePlayCount(finishedRounds_);
    }
    if (hud_) {
        if (mode_ != NormalMode) {
            hud_->showEnergyPanel();
        }
        hud_->setVisible(true);
    }
    // Kept at the end because both callers have just run resetCupAndUI(), which switches touches
    // on.
    setLeftTouch(false);
}

}  // namespace zubrel
