// Rounds played through the touch path that end on the result panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/ui/text.h"
#include "platform/record_manager.h"
#include "rounds/rate_layer.h"
#include "rounds/result_layer.h"
#include "screens/challenge_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace {

using zubrel::GameState;
namespace settings = zubrel::settings;

constexpr SwapResult P = SwapResult::Perfect;
constexpr SwapResult G = SwapResult::Great;
constexpr SwapResult B = SwapResult::Bad;

class ResultScenario : public scenarios::RoundScenario {
  protected:
    void SetUp() override {
        RoundScenario::SetUp();
        // A best of five would otherwise unlock the challenges instead of showing the panel.
        settings::write(settings::kIsChallengeOpen, true);
    }
    // Plays the verdicts and waits for the end of the round to be shown.
    void playRound(const std::vector<SwapResult>& verdicts) {
        play(verdicts);
        harness().step(0.6);
    }
    // The panel on the round controller, if one is up.
    zubrel::ResultLayer* panel() {
        // Looks at the direct children of the round controller alone and returns the first match,
        // so a null result means no panel is attached there.
        for (engine::Node* child : main().getChildren()) {
            if (auto* result = dynamic_cast<zubrel::ResultLayer*>(child)) {
                return result;
            }
        }
        return nullptr;
    }
    // The name must belong to a text node directly under the panel's root, because the result of
    // the cast is used unchecked.
    std::string text(zubrel::ResultLayer* result, const char* name) {
        return dynamic_cast<engine::ui::Text*>(result->getRoot()->getChildByName(name))
            ->getString();
    }
};

TEST_F(ResultScenario, ANormalRoundEndsOnItsPanelAndRetryPlaysTheNext) {
    startRound(zubrel::NormalMode);
    // The Great breaks the streak, so the second Perfect is worth 3 again and not 5. The Bad adds
    // nothing and ends the round at 8 points, which pay a bonus of one coin.
    playRound({P, G, P, B});  // 3 + 2 + 3
    zubrel::ResultLayer* result = panel();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getGameType(), zubrel::NormalMode);
    EXPECT_EQ(text(result, "txt_score"), "8");
    EXPECT_EQ(text(result, "txt_best_score"), "8");
    EXPECT_EQ(text(result, "txt_bonus"), "1");
    // Compared with the live balance instead of a literal, because turns can pay coins as well as
    // the round bonus.
    EXPECT_EQ(text(result, "txt_total_coin"), std::to_string(GameState::getInstance()->getCoin()));
    EXPECT_TRUE(result->getRoot()->getChildByName("new_record")->isVisible());
    EXPECT_TRUE(played("audio/new_record.mp3"));
    EXPECT_EQ(result->getRateLayer(), nullptr);

    retry();
    // Two points stay below the best of 8 from the first round, so the best score must not move
    // and the record badge must be hidden again.
    playRound({G, B});
    result = panel();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(text(result, "txt_score"), "2");
    EXPECT_EQ(text(result, "txt_best_score"), "8");
    EXPECT_FALSE(result->getRoot()->getChildByName("new_record")->isVisible());
}

TEST_F(ResultScenario, AChallengeRoundShowsTheWorldBestAndItsRetryCostsEnergy) {
    GameState::getInstance()->setEnergyCount(20);
    // What the host last reported (after its answer to the manager's first question); the
    // panel shows it and asks again.
    zubrel::RecordManager::getInstance();
    // This frame lets the answer to the first question arrive before 1234 is set. Set earlier, the
    // value could be overwritten by that answer.
    harness().step();
    zubrel::RecordManager::getInstance()->setWorldBestScore(1234);
    startRound(zubrel::SkilledMode);
    playRound({G, B});
    zubrel::ResultLayer* result = panel();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(text(result, "txt_world_score"), "1234");
    EXPECT_EQ(result->getRoot()->getChildByName("txt_bonus"), nullptr);

    retry();
    // The price of two is taken at the tap, 20 to 18, although the round itself starts later.
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 18);
    EXPECT_TRUE(played("audio/heartdown.mp3"));
    harness().step(0.625);
    EXPECT_NE(panel(), nullptr) << "the round starts once the heart has left";
    // Together with the step above this makes 0.75 seconds since the tap, by which time the panel
    // has to be gone.
    harness().step(0.125);
    EXPECT_EQ(panel(), nullptr);
    playRound({B});
    EXPECT_NE(panel(), nullptr);
}

TEST_F(ResultScenario, AChallengeResultLeadsToTheChallengeSelectionByButtonAndByBackKey) {
    for (const bool backKey : {false, true}) {
        // Refilled on each pass, so that both ways of leaving the panel begin with the same
        // energy.
        GameState::getInstance()->setEnergyCount(20);
        startRound(zubrel::PerfectMode);
        playRound({B, B, B, B});
        // Steps frame by frame until the panel appears. The limit of three seconds turns a panel
        // that never comes into a failed assertion below instead of an endless loop.
        for (double t = 0; t < 3 && !panel(); t += testing_support::kFrame) {
            harness().step();
        }
        zubrel::ResultLayer* result = panel();
        ASSERT_NE(result, nullptr) << backKey;
        harness().step(0.5);
        if (backKey) {
            harness().pressBack();
        } else {
            tapNode(result->getRoot()->findDescendant("btn_ch"));
        }
        EXPECT_EQ(panel(), nullptr) << backKey;
        bool selection = false;
        for (engine::Node* child : main().getChildren()) {
            selection = selection || dynamic_cast<zubrel::ChallengeLayer*>(child) != nullptr;
        }
        EXPECT_TRUE(selection) << "the challenge selection is up, back key " << backKey;
        // The pass leaves the challenge selection open, so the next one needs a fresh game. SetUp
        // runs once per test and not once per pass, which is why the setting is written again
        // here.
        boot();
        settings::write(settings::kIsChallengeOpen, true);
    }
}

TEST_F(ResultScenario, MaybeLaterSilencesTheRatingPromptUntilTheGameStartsAgain) {
    startRound(zubrel::NormalMode);
    // Three Perfects in a row give 3 + 5 + 7. This score brings up the rating prompt, while the
    // round of 8 points in the first test did not.
    playRound({P, P, P, B});  // 15
    zubrel::ResultLayer* result = panel();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getRateLayer(), nullptr);
    zubrel::RateLayer* prompt = result->getRateLayer();
    engine::Node* later = prompt->getRoot()->getChildByName("btn_1");
    harness().tap(later->convertToWorldSpace(
        {later->getContentSize().width / 2, later->getContentSize().height / 2}));
    EXPECT_EQ(result->getRateLayer(), nullptr);

    retry();
    // The same verdicts as before, so a missing prompt comes from the earlier tap and not from a
    // lower score.
    playRound({P, P, P, B});
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getRateLayer(), nullptr);

    restartGame();
    settings::write(settings::kIsChallengeOpen, true);
    startRound(zubrel::NormalMode);
    // The same 15 points once more: after the restart the prompt has to return, so the choice must
    // not outlast the run of the game.
    playRound({P, P, P, B});
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(panel()->getRateLayer(), nullptr);
}

}  // namespace
