// Normal rounds played through the touch path: points, coins, texts, sounds, stored values.
#include <string>
#include <vector>

#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/text.h"
#include "screens/welcome_back_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace scenarios {
namespace {

using zubrel::GameState;

// Plays normal rounds by touch and checks the points, the coins and the values that are stored.
// play() takes a list of verdicts and makes one turn for each; a Bad ends the round, and 0.6 s are
// stepped after it before coins, records and flags are read. Tests with several rounds go on
// through retry() or restartGame(), and stored values such as the purse carry over between them.
// The last fixture begins at the main menu instead.
constexpr SwapResult P = SwapResult::Perfect;
constexpr SwapResult G = SwapResult::Great;
// G is Great and worth 2 points, O is Good and worth 1; swapping them changes the sums below.
constexpr SwapResult O = SwapResult::Good;
constexpr SwapResult B = SwapResult::Bad;

using NormalRound = RoundScenario;

TEST_F(NormalRound, AnEasyFirstGlassFilledToItsRimScoresThreeAndACoin) {
    const int coins = GameState::getInstance()->getCoin();
    startRound(zubrel::NormalMode);
    EXPECT_EQ(main().getRightCupShape(), zubrel::ShapeRectangle);
    play({P});
    EXPECT_EQ(main().getCounters().score, 3);
    EXPECT_EQ(GameState::getInstance()->getCoin(), coins + 1);
    EXPECT_EQ(resultText(), "PERFECT +3");
    EXPECT_TRUE(played("audio/perfect.mp3"));
    harness().step(0.5);
    auto* coin = find<engine::Sprite>("sp_coin");
    EXPECT_EQ(coin->getOpacity(), 255) << "the coin rises over the right glass";
}

TEST_F(NormalRound, PointsFollowThePerfectStreak) {
    // P, G, P gives 3 + 2 + 3 = 8, as the Great breaks the streak; five Perfects in a row bring
    // 33, where 3 each would make 15.
    const std::pair<std::vector<SwapResult>, int> cases[] = {
        {{P, P, P, P, P}, 33},
        {{P, G, P}, 8},
    };
    for (const auto& [verdicts, score] : cases) {
        startRound(zubrel::NormalMode);
        play(verdicts);
        EXPECT_EQ(main().getCounters().score, score);
        restartGame();
    }
}

TEST_F(NormalRound, AFailureEndsTheRoundAndPaysOneCoinPerFivePoints) {
    struct Case {
        std::vector<SwapResult> verdicts;
        int earned;
        int turnCoins;
    };
    // 3 + 5 + 2 + 2 + 2 is 14 points, so 14 / 5 pays 2 coins, and the five successful turns add
    // one each: 7 in all. 4 points pay nothing, which leaves the 2 turn coins.
    const Case cases[] = {
        {{P, P, G, G, G, B}, 2, 5},  // 14 points
        {{G, G, B}, 0, 2},           // 4 points
    };
    for (const auto& c : cases) {
        const int coins = GameState::getInstance()->getCoin();
        startRound(zubrel::NormalMode);
        play(c.verdicts);
        harness().step(0.6);
        EXPECT_EQ(main().getEarnedCoins(), c.earned);
        EXPECT_EQ(GameState::getInstance()->getCoin(), coins + c.turnCoins + c.earned);
        EXPECT_FALSE(main().isWaitingForTouch()) << "the round is over";
        restartGame();
    }
}

TEST_F(NormalRound, RoundCoinsStopBelowAThousand) {
    // Twenty Goods make 20 points and so 4 coins, and bring no turn coins. 995 + 4 = 999 is paid;
    // 996 + 4 would be 1000, so the whole amount is dropped rather than cut to fit.
    const std::pair<int, int> cases[] = {{996, 996}, {995, 999}};
    for (const auto& [before, after] : cases) {
        GameState::getInstance()->saveCoin(before);
        startRound(zubrel::NormalMode);
        play(std::vector<SwapResult>(20, O));
        play({B});
        harness().step(0.6);
        EXPECT_EQ(main().getEarnedCoins(), 4);
        EXPECT_EQ(GameState::getInstance()->getCoin(), after) << before << " coins";
        restartGame();
    }
}

TEST_F(NormalRound, AFullPurseStillShowsThePointsAndTheCoin) {
    GameState::getInstance()->saveCoin(999);
    startRound(zubrel::NormalMode);
    play({P});
    EXPECT_EQ(resultText(), "PERFECT +3");
    harness().step(0.5);
    auto* coin = find<engine::Sprite>("sp_coin");
    EXPECT_EQ(coin->getOpacity(), 255);
    // The Perfect's coin is shown but not added to a purse of 999.
    EXPECT_EQ(GameState::getInstance()->getCoin(), 999);
}

TEST_F(NormalRound, TheFirstRoundWithABestOfFiveUnlocksTheChallengesOnce) {
    startRound(zubrel::NormalMode);
    play({G, B});  // best 2: nothing yet
    harness().step(0.6);
    EXPECT_FALSE(main().didUnlockChallenges());
    retry();
    play({P, G, B});  // 5
    harness().step(0.6);
    EXPECT_TRUE(main().didUnlockChallenges());
    EXPECT_TRUE(zubrel::settings::read(zubrel::settings::kIsChallengeOpen));
    EXPECT_EQ(GameState::getInstance()->getBestScore(), 5);
    // The announcement comes instead of the result screen.
    engine::Node* announcement = nullptr;
    for (engine::Node* child : main().getChildren()) {
        announcement = dynamic_cast<zubrel::WelcomeBackLayer*>(child) ? child : announcement;
    }
    ASSERT_NE(announcement, nullptr);
    // retry() needs the result screen, which did not come up this time, so the announcement is
    // removed, the cover state cleared and the round restarted directly.
    announcement->removeFromParent();
    GameState::getInstance()->setHighLevelCoverState(false);
    main().restart();
    // 3 + 5 = 8 beats the stored 5 and is a record, but challenges that are already open are not
    // unlocked again.
    play({P, P, B});
    harness().step(0.6);
    EXPECT_FALSE(main().didUnlockChallenges());
    EXPECT_TRUE(main().isNewRecord());
    EXPECT_EQ(GameState::getInstance()->getBestScore(), 8);
}

TEST_F(NormalRound, EveryFourthResultPausesItsRetryAcrossARestart) {
    std::vector<bool> pausedAtResult;
    startRound(zubrel::NormalMode);
    for (int round = 1; round <= 8; ++round) {
        // The result screen reads the flag before the round's own bookkeeping writes it.
        pausedAtResult.push_back(zubrel::settings::read(zubrel::settings::kIsAdTime));
        play({B});
        harness().step(0.6);
        // Restarting in the middle of both groups of four shows that the count is stored, not just
        // held in memory.
        if (round == 2 || round == 6) {
            restartGame();
            startRound(zubrel::NormalMode);
        } else {
            retry();
        }
    }
    EXPECT_EQ(pausedAtResult,
              (std::vector<bool>{false, false, false, true, false, false, false, true}));
    EXPECT_EQ(GameState::getInstance()->getPlayCount(), 0);
}

TEST_F(NormalRound, AFingerLiftedTooSoonOnlyShowsTheHoldHint) {
    startRound(zubrel::NormalMode);
    // 0.15 s is shorter than the hold delay, so no turn is counted.
    harness().hold(kFinger, 0.15);
    auto* hint = find<engine::ui::Text>("txt_hint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getString(), "Hold longer!");
    EXPECT_EQ(main().getTurnsPlayed(), 0);
    harness().step(0.7);
    EXPECT_TRUE(main().isWaitingForTouch());
    EXPECT_EQ(pourFor(P), P) << "the same glass is ready again";
}

}  // namespace
}  // namespace scenarios

namespace scenarios {
namespace {

TEST_F(NormalRound, ARewardedVideoPaysIntoThePurseAndTheRebuiltGlassPlays) {
    // Set to 2 so that the payout's countdown to 1 can be seen whatever the boot left there.
    zubrel::settings::write(zubrel::settings::kFirstRewardCount, 2);
    const int coins = GameState::getInstance()->getCoin();
    main().onGetReward(30);
    EXPECT_EQ(GameState::getInstance()->getCoin(), coins + 30);
    EXPECT_EQ(zubrel::settings::read(zubrel::settings::kFirstRewardCount), 1);
    // No step lies between the payout and this check, so the stored time equals the clock to the
    // second.
    EXPECT_EQ(zubrel::settings::read(zubrel::settings::kRewardTime),
              static_cast<int>(harness().clock().unixSeconds()));
    startRound(zubrel::NormalMode);
    play({SwapResult::Perfect});
}

}  // namespace
}  // namespace scenarios

namespace {

// The game as a player finds it: the main menu over the round.
class FromTheMenu : public scenarios::RoundScenario {
  protected:
    void SetUp() override {
        // Set before the base SetUp, which boots the game with it.
        menu_ = testing_support::GameBoot::Menu::Shown;
        RoundScenario::SetUp();
    }
};

TEST_F(FromTheMenu, TheNormalButtonHandsOverToARoundThatTakesTheFinger) {
    ASSERT_NE(main().getWelcomeLayer(), nullptr);
    // The menu claims touches: the table does not fill while it is up.
    harness().hold(kFinger, 0.5);
    EXPECT_EQ(main().getTurnsPlayed(), 0);
    startRound(zubrel::NormalMode);
    // The sound shows that the round was entered through the menu's button.
    EXPECT_TRUE(played("audio/btn_start.mp3"));
    EXPECT_EQ(pourFor(SwapResult::Perfect), SwapResult::Perfect);
    EXPECT_EQ(main().getTurnsPlayed(), 1);
}

}  // namespace
