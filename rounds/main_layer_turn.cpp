// The turn flow of the round controller: the right glass, the fill, the pour, the next turn.
#include <algorithm>
#include <iterator>

#include "app/audio_manager.h"
#include "content/drink/drink.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "cups/column.h"
#include "cups/cup_circle.h"
#include "cups/cup_rectangle.h"
#include "cups/cup_trapezoid.h"
#include "cups/cup_triangle_goblet.h"
#include "cups/pot.h"
#include "cups/swap_controller.h"
#include "cups/touch_fill.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "rounds/duel_rules.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "rounds/table_layout.h"

namespace zubrel {
namespace {

constexpr const char* kChallengeBackground = "texture/bg/bg_clg.jpg";

// These modes share one background; the others show the background of the drink.
bool isChallenge(GameType mode) {
    return mode == SkilledMode || mode == PerfectMode || mode == MasterMode;
}

}  // namespace

// Builds the glass for a plan without placing it or adding it to the layer. A replayed trapezoid,
// goblet or round glass receives its recorded red line, while a drawn one receives flags in its
// place. A rectangle takes its line flags from the plan in both cases. Any shape without a case of
// its own becomes a round glass.
Cup* MainLayer::buildRightCup(const RightCupPlan& plan, bool first) {
    // A duel's rectangle never carries the hint; other glasses only when they open a round.
    const bool skipHint = !first || (plan.shape == ShapeRectangle && mode_ == PvpMode);
    switch (plan.shape) {
        case ShapeRectangle:
            return CupRectangle::create(plan.width, plan.height, drink_, plan.hasLines,
                                        plan.easyLines, skipHint, plan.cupType);
        case ShapeTrapezoid:
            if (plan.replay) {
                return CupTrapezoid::create(plan.width, plan.height, drink_,
                                            static_cast<int>(plan.redLine), skipHint);
            }
            return CupTrapezoid::create(plan.width, plan.height, drink_, true, false, skipHint,
                                        plan.cupType);
        case ShapeGoblet:
            if (plan.replay) {
                return CupTriangleGoblet::create(plan.width, plan.height, plan.stem, drink_,
                                                 static_cast<int>(plan.redLine), skipHint);
            }
            return CupTriangleGoblet::create(plan.width, plan.height, plan.stem, drink_, true,
                                             false, skipHint);
        default:
            if (plan.replay) {
                return CupCircle::create(plan.width, plan.height, plan.stem, drink_, plan.redLine,
                                         skipHint);
            }
            return CupCircle::create(plan.width, plan.height, plan.stem, drink_, true, false,
                                     skipHint);
    }
}

// Replaces the right glass. In a duel it comes from the recorded sequence at the position given by
// the success count; if there is no such record, a glass is drawn as in the other modes. When the
// build fails, rightCup_ stays null, so code that runs afterwards has to test it.
void MainLayer::chooseRightCup(bool first) {
    if (rightCup_) {
        rightCup_->removeFromParent(true);
        rightCup_ = nullptr;
    }
    RightCupPlan plan;
    const CupData* recorded =
        mode_ == PvpMode ? pvpCup(cupList(), pvpSequence_, counters_.successCount) : nullptr;
    if (recorded) {
        plan = replayRightCup(*recorded, first);
    } else {
        if (mode_ == PvpMode) {
            engine::log("MainLayer: no duel glass sequence %d, drawing a glass", pvpSequence_);
        }
        plan = drawRightCup(mode_, counters_.successCount);
    }
    Cup* cup = buildRightCup(plan, first);
    if (!cup) {
        engine::log("MainLayer: the right glass (shape %d) could not be built", plan.shape);
        return;
    }
    // Stored only after a successful build, so that shape, stem and plan describe the glass on the
    // table. rightCupTop() and startSwap() rely on them.
    rightShape_ = plan.shape;
    rightStem_ = static_cast<float>(plan.stem);
    rightPlan_ = plan;
    // Half the glass's width is added to three quarters of the window's: a glass 200 wide in a
    // window 640 wide gets x = 100 + 480 = 580.
    cup->setInitPosition(
        {static_cast<float>(plan.width) / 2 + 0.75F * table::windowSize().width, table::kCupBaseY});
    // PerfectMode takes away both aids: the red line here and the success hint wherever a round or
    // turn is set up.
    if (mode_ == PerfectMode) {
        cup->hideRedLine();
    }
    addChild(cup);
    rightCup_ = cup;
    resetLeftCupSwapShift();
}

// Keeps the left glass's pouring position 45 above the height of the right one; a height of 300
// gives a shift of 345. It must run whenever either glass is replaced, and it waits silently until
// both exist.
void MainLayer::resetLeftCupSwapShift() {
    if (!leftCup_ || !rightCup_) {
        return;
    }
    const engine::Vec2 shift = leftCup_->getSwapPosShift();
    leftCup_->setSwapPosShift({shift.x, rightCup_->getHeight() + 45});
}

// Keeps the wanted state in leftTouch_ and passes it to the glass. The left glass must exist.
void MainLayer::setLeftTouch(bool enabled) {
    leftTouch_ = enabled;
    leftCup_->setTouchStateEnabled(enabled);
}

// Run after the left glass is reset or rebuilt. In SkilledMode the speed follows the success
// count, in a duel it stays at one fixed count, and the other modes keep the speed the glass
// already has.
void MainLayer::applyFillSpeed() {
    if (mode_ == SkilledMode) {
        leftCup_->setFillSpeedBySuccessCount(counters_.successCount);
    } else if (mode_ == PvpMode) {
        leftCup_->setFillSpeedBySuccessCount(kDuelFillSpeedCount);
    }
}

// Swaps the left glass for a new one and keeps the right one, whereas resetCupAndUI() keeps the
// left and replaces the right.
void MainLayer::resetCup() {
    if (leftCup_) {
        leftCup_->removeFromParent(true);
        leftCup_ = nullptr;
    }
    // A fresh glass carries no advert's colours, so a rebuild still owed is settled.
    rebuildPending_ = false;
    buildLeftCup();
    // If no glass could be built, the steps below would have nothing to work on.
    if (!leftCup_) {
        return;
    }
    setLeftTouch(true);
    applyFillSpeed();
    if (mode_ != PerfectMode && rightCup_) {
        rightCup_->showSuccessHint();
    }
    column_->setPosition(table::windowSize().width / 4, table::kColumnY);
    resultText_->setOpacity(0);
    resetLeftCupSwapShift();
}

// Prepares the table for a turn, with first set when the turn opens a round. It always switches
// touches on, so a caller that wants them off must say so afterwards, as restart() does for a
// duel.
void MainLayer::resetCupAndUI(bool first) {
    leftCup_->reset();
    setLeftTouch(true);
    applyFillSpeed();
    chooseRightCup(first);
    if (mode_ != PerfectMode && rightCup_) {
        rightCup_->showSuccessHint();
    }
    column_->setPosition(table::windowSize().width / 4, table::kColumnY);
    // Between turns the text is left alone here; nextRound() clears it itself.
    if (first) {
        resultText_->setOpacity(0);
    }
}

void MainLayer::resetCounters() {
    counters_ = RoundCounters{};
    roundOver_ = false;
    turnsPlayed_ = 0;
}

void MainLayer::setHeartsVisible(bool visible) {
    for (engine::Sprite* heart : hearts_) {
        if (visible) {
            // Puts back the whole heart, since showPerfectFailedAnim() leaves the frame of a lost
            // one behind.
            heart->setSpriteFrame("failed_0.png");
        }
        heart->setVisible(visible);
    }
}

void MainLayer::showRoundBackground() {
    if (isChallenge(mode_)) {
        background_->loadTexture(kChallengeBackground);
    } else {
        background_->loadTexture(drink_->getBGName());
    }
}

// Begins the first round with the glasses already on the table, so both must exist. restart()
// serves the later rounds and picks a new right glass.
void MainLayer::start() {
    resetCounters();
    scoreText_->setString("0");
    showScore();
    setLeftTouch(true);
    applyFillSpeed();
    if (mode_ != PerfectMode) {
        rightCup_->showSuccessHint();
    }
    // The first round of an installation explains the pour; -1 marks the help as seen.
    if (settings::read(settings::kTutorialStatus) == 0) {
        showHelp();
        settings::write(settings::kTutorialStatus, -1);
        // Written out at once, so the help does not return if the game is closed during this
        // round.
        settings::flush();
    }
    if (hud_) {
        hud_->hideEnergyPanel();
    }
    showRoundBackground();
    if (mode_ == PerfectMode) {
        setHeartsVisible(true);
    }
}

// Begins another round in any mode, duels included. The counters are cleared before
// resetCupAndUI(), because the choice of the right glass and the fill speed depend on the success
// count.
void MainLayer::restart() {
    resetCounters();
    showRoundBackground();
    if (isChallenge(mode_)) {
        setHeartsVisible(mode_ == PerfectMode);
    }
    if (mode_ == PvpMode) {
        hideScore();
    } else {
        scoreText_->setString("0");
        showScore();
    }
    resetCupAndUI(true);
    if (hud_) {
        hud_->hideEnergyPanel();
    }
    // Done after the reset, since the right glass has just been replaced; 204 of 255 is 80 percent
    // opacity.
    if (mode_ == MasterMode) {
        leftCup_->setCupOpacity(204);
        rightCup_->setCupOpacity(204);
    }
    // Drops the last duel's turns, so they are not uploaded again, and clears timeOver_, which
    // would otherwise end the new duel after its first turn. Touches go off until the countdown is
    // over.
    if (mode_ == PvpMode) {
        verdicts_.clear();
        times_.clear();
        setLeftTouch(false);
        timeOver_ = false;
    } else {
        setLeftTouch(true);
    }
}

// From here until the verdict or a cancelled fill, fillOrSwap_ tells gameTimeOver() to let the
// turn finish.
void MainLayer::onTouchCupStarted() {
    fillOrSwap_ = true;
    if (pot_) {
        pot_->setVisible(true);
    }
    column_->playAnimStart();
}

void MainLayer::onFillCupStarted() {
    fillOrSwap_ = true;
    column_->playAnimFilling(720);
}

// The fill ended without a pour. The hint is shown, and the table is made ready after 0.7 s, the
// same time showHintAnim() returns.
void MainLayer::onFillCupCancelled() {
    if (pot_) {
        pot_->setVisible(false);
    }
    column_->standBy();
    showHintAnim(StringManager::getInstance()->getString("hint_hold"));
    scheduleOnce([this](float dt) { restartAfterCancel(dt); }, 0.7F, "restartAfterCancel");
}

void MainLayer::restartAfterCancel(float /*dt*/) {
    fillOrSwap_ = false;
    leftCup_->reset();
    // The glass takes touches again unless the duel's time has run out meanwhile.
    setLeftTouch(!(mode_ == PvpMode && timeOver_));
    applyFillSpeed();
    rebuildLeftCupIfPending();
    // When time ran out during the fill, gameTimeOver() scheduled no end because fillOrSwap_ was
    // set, so the duel is ended here.
    if (mode_ == PvpMode && timeOver_) {
        pvpModeGameOver();
    }
}

// Touches go off first, so no second fill can begin before the pour. The area divided by the width
// is the level in the glass: 20000 in a glass 100 wide stands 200 high. The pour waits for the
// column's closing animation, whose length playAnimEnd() returns.
void MainLayer::onFillCupFinished(float area, float seconds, Cup* cup) {
    setLeftTouch(false);
    const float delay = column_->playAnimEnd(area / cup->getWidth());
    pourDuration_ = seconds;
    scheduleOnce([this](float dt) { startSwap(dt); }, delay, "startSwap");
}

// Goblets and round glasses stand on a stem, so a height of 200 on a stem of 90 puts the top at
// 290. Needs a right glass.
float MainLayer::rightCupTop() const {
    const float height = rightCup_->getHeight();
    return rightShape_ == ShapeGoblet || rightShape_ == ShapeRound ? height + rightStem_ : height;
}

// Pours the left glass into the right one and moves the column over it. Both glasses must exist;
// onSwapFinished() takes over with the verdict.
void MainLayer::startSwap(float /*dt*/) {
    AudioManager::getInstance()->playEffect("audio/water.mp3", true);
    if (pot_) {
        pot_->setVisible(false);
    }
    if (mode_ == PvpMode) {
        // A pour of 3 s takes 1 s in a duel. onFillCupFinished() sets the duration anew for each
        // fill, so the division does not build up.
        pourDuration_ /= 3;
    }
    swapController_->startSwap(leftCup_, rightCup_, pourDuration_);
    const float x = 0.75F * table::windowSize().width;
    const float height = rightCup_->getHeight();
    const float stem = rightStem_;
    // The column's place depends on the glass. With height 200 and stem 100, a goblet puts it at y
    // = 480 and passes 445 and 355; a round glass differs only in the first, 480. A glass without
    // a stem gives y = 830 and passes 610.
    switch (rightShape_) {
        case ShapeGoblet:
            column_->setPosition(x - 8, 580 - stem);
            column_->playCupTriangleGobletAnimFilling(height + 345 - stem, stem + 55 + height);
            break;
        case ShapeRound:
            column_->setPosition(x - 8, 580 - stem);
            column_->playCupTriangleGobletAnimFilling(height + 380 - stem, stem + 55 + height);
            break;
        default:
            column_->setPosition(x, height + 630);
            column_->playAnimFilling(height + 410);
            break;
    }
}

// Takes the verdict of a pour, ends the column's flow and passes the verdict to showResult().
void MainLayer::onSwapFinished(SwapResult result) {
    // Ends the water sound, and must come before showResult(), or the verdict's own sound would be
    // cut off as well.
    AudioManager::getInstance()->stopAllEffects();
    if (rightShape_ == ShapeGoblet || rightShape_ == ShapeRound) {
        column_->playCupTriangleGobletAnimEnd(rightCupTop() + 45);
    } else {
        column_->playAnimEnd(rightCup_->getHeight());
    }
    // Keeps the verdict as poured, before PerfectMode lowers a Good to a Bad.
    pouredVerdict_ = result;
    if (mode_ == PerfectMode && result == SwapResult::Good) {
        result = SwapResult::Bad;
    }
    // The turn is over, so a time up from now on schedules the end of the duel itself.
    fillOrSwap_ = false;
    rebuildLeftCupIfPending();
    showResult(result);
}

// Runs when the verdict has been shown. Stopping the text's actions matters most after a duel's
// bad verdict, whose blinking has no end. If the duel's time is up, the result is sent and no new
// glass is chosen.
void MainLayer::nextRound(float /*dt*/) {
    resultText_->stopAllActions();
    resultText_->setOpacity(0);
    if (mode_ == PvpMode && timeOver_) {
        setLeftTouch(false);
        leftCup_->reset();
        pvpModeGameOver();
        return;
    }
    setLeftTouch(true);
    resetCupAndUI(false);
    if (mode_ == SkilledMode) {
        showSpeedUpAnimation();
    }
}

// Shows how much faster the glass now fills than at the start: half of the first fill time gives
// "2.0X". The index stops at the last entry of fillCupTime, so the factor no longer grows once the
// table is used up.
void MainLayer::showSpeedUpAnimation() {
    const int last = static_cast<int>(std::size(fillCupTime)) - 1;
    const double factor = fillCupTime[0] / fillCupTime[std::min(counters_.successCount, last)];
    const std::string text = engine::formatString(
        "%s %0.1fX", StringManager::getInstance()->getString("speed_up").c_str(), factor);
    engine::ui::Text* label =
        engine::ui::Text::create(text, FontManager::getInstance()->getFontName(), 40);
    if (!label) {
        return;
    }
    const engine::Size window = table::windowSize();
    label->setName("speed_up");
    label->setPosition(0.5F * window.width, 0.6F * window.height);
    addChild(label);
    // The label rises and fades for half a second, then removes itself, so labels do not pile up
    // over the turns.
    label->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::MoveTo::create(0.5F, {0.5F * window.width, 0.75F * window.height}),
              engine::FadeOut::create(0.5F)}),
         engine::RemoveSelf::create()}));
    AudioManager::getInstance()->playEffect("audio/speedup.mp3");
}

}  // namespace zubrel
