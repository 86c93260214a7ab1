/*
 * Plays whole rounds on a booted game by holding, releasing and stepping frames. Everything
 * reaches the game through game_, so boot() has to come first. For a turn, holdFor() turns the
 * wanted verdict into seconds, holdAndWait() holds that long and steps until the turn count moves,
 * and play() chains such turns with waitForNextTurn() before each. The waits step single frames
 * under a time limit, so a stuck round ends in a failed check and not in a hang.
 */
#include "tests/scenarios/round_scenario.h"
#include "screens/welcome_layer.h"

#include "content/game_state/settings_keys.h"
#include "cups/cup.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "rounds/pour_aim.h"
#include "rounds/result_layer.h"
#include "rounds/table_layout.h"

namespace scenarios {

void RoundScenario::boot() {
    // The old game goes before the new one is built: the assignment alone would construct the
    // second GameBoot while the first is still alive on the same data_ directory.
    game_.reset();
    game_ = std::make_unique<testing_support::GameBoot>(data_, "en", menu_, engine::Size{720, 1280},
                                                        help_);
    ASSERT_TRUE(game_->reachMainScene());
}

void RoundScenario::restartGame() {
    engine::SettingsStore::getInstance()->flush();
    boot();
}

void RoundScenario::bootSettled() {
    boot();
    // The running game has already passed its start-up with the old values, so these settings
    // count only after the restart below.
    zubrel::settings::write(zubrel::settings::kIsChallengeOpen, true);
    zubrel::settings::write(zubrel::settings::kIsShowCongratulation, true);
    zubrel::settings::write(zubrel::settings::kLastShowChristmasMissionDate, 20170101);
    restartGame();
}

zubrel::MainLayer& RoundScenario::main() {
    // Relies on the main layer being the scene's first child. It is looked up on each call, so a
    // reference must not be kept across a restart.
    return *dynamic_cast<zubrel::MainLayer*>(harness().scene()->getChildren().front());
}

void RoundScenario::startRound(zubrel::GameType mode) {
    engine::Node* menu = main().getWelcomeLayer();
    if (menu && mode == zubrel::NormalMode) {
        // The menu's normal button (a fresh install's gift dialog may cover it), then the
        // menu's hand-over.
        auto* welcome = dynamic_cast<zubrel::WelcomeLayer*>(menu);
        ASSERT_NE(welcome, nullptr);
        welcome->btnNormalClicked();
        for (double t = 0; t < 3 && main().getWelcomeLayer(); t += testing_support::kFrame) {
            harness().step();
        }
        ASSERT_EQ(main().getWelcomeLayer(), nullptr) << "the menu did not hand over";
        return;
    }
    if (menu) {
        // The challenge and duel screens that hand over from the menu in these modes are
        // not part of these scenarios: the menu simply goes.
        menu->removeFromParent();
    }
    main().setGameType(mode);
    // Normal mode gets here only when no menu was up; with a menu it has returned above.
    if (mode == zubrel::NormalMode) {
        main().resetCup();
        main().start();
    } else {
        main().restart();
    }
}

zubrel::ResultLayer* RoundScenario::resultPanel() {
    for (engine::Node* child : main().getChildren()) {
        if (auto* panel = dynamic_cast<zubrel::ResultLayer*>(child)) {
            return panel;
        }
    }
    return nullptr;
}

void RoundScenario::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    // The middle is computed in the node's own coordinates and then converted: a 200 x 80 node is
    // tapped at its local (100, 40), wherever its parents place it.
    harness().tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void RoundScenario::retry() {
    zubrel::ResultLayer* panel = resultPanel();
    ASSERT_NE(panel, nullptr) << "no result panel";
    harness().step(0.5);
    tapNode(panel->getRoot()->getChildByName("btn_retry"));
}

double RoundScenario::holdFor(SwapResult verdict) {
    // Works back from the verdict: the band of pours that earn it for the current right cup, then
    // the time to reach its middle. The fill speed depends on the mode and the success count, so
    // the result holds only for the turn about to be played.
    const zubrel::RoundCounters& counters = main().getCounters();
    const float capacity = zubrel::table::kLeftCupWidth * zubrel::table::kLeftCupHeight;
    const zubrel::VerdictBand band = zubrel::verdictBand(*main().getRightCup(), verdict, capacity);
    EXPECT_GT(band.high, band.low) << "no band for verdict " << static_cast<int>(verdict);
    return zubrel::holdSecondsFor(
        band.middle(), zubrel::leftCupFillSpeed(main().getGameType(), counters.successCount));
}

SwapResult RoundScenario::holdAndWait(double seconds) {
    // Read before the hold, so that a verdict arriving early still counts as a change.
    const int before = main().getTurnsPlayed();
    harness().hold(kFinger, seconds);
    for (double t = 0; t < 10 && main().getTurnsPlayed() == before; t += testing_support::kFrame) {
        harness().step();
    }
    EXPECT_EQ(main().getTurnsPlayed(), before + 1) << "no verdict arrived";
    return static_cast<SwapResult>(main().getVerdictOfLastTurn());
}

SwapResult RoundScenario::pourFor(SwapResult verdict) {
    return holdAndWait(holdFor(verdict));
}

void RoundScenario::play(const std::vector<SwapResult>& verdicts) {
    for (const SwapResult verdict : verdicts) {
        ASSERT_TRUE(waitForNextTurn());
        // The first wrong verdict ends the list, and the later ones are not played.
        ASSERT_EQ(pourFor(verdict), verdict);
    }
}

std::string RoundScenario::resultText() {
    engine::ui::Text* text = find<engine::ui::Text>("txt_result");
    // find() has already recorded a failure for a missing node; the empty string only avoids
    // reading through null.
    return text ? text->getString() : "";
}

bool RoundScenario::played(const std::string& file) {
    for (const auto& call : audio().calls()) {
        if (call.op == "playEffect" && call.file == file) {
            return true;
        }
    }
    return false;
}

bool RoundScenario::waitForNextTurn() {
    for (double t = 0; t < 5; t += testing_support::kFrame) {
        if (main().isWaitingForTouch()) {
            return true;
        }
        harness().step();
    }
    return false;
}

}  // namespace scenarios
