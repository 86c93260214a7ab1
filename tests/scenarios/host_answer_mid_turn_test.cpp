// Host answers that arrive while a turn is under way: a rewarded video's payout and a closed
// full-screen advert, each during the fill and during the pour.
#include <functional>
#include <memory>
#include <string>

#include "content/game_state/game_state.h"
#include "cups/cup.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/android_helper.h"
#include "platform/desktop_host.h"
#include "platform/host_answers.h"
#include "rounds/coin_get_layer.h"
#include "rounds/result_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace scenarios {
namespace {

using zubrel::GameState;

// Lands a host's answer in the middle of a turn and checks that the turn is still judged on its
// own merits and the glass replaced afterwards. The parameterized test pairs both answers with
// both phases of a turn. A payout is timed by starting the video on the result panel and waiting
// until its end falls on the chosen moment; a closed advert is reported by hand from the frame
// loop. The last test takes a payout while the result panel is open.
enum class Answer { Payout, AdvertClosed };
enum class During { Fill, Pour };

struct MidTurnCase {
    const char* name;
    Answer answer;
    During during;
};

// Has to outlast the retry, the wait for the next glass and the start of the turn, or the
// assertion on paysAt stops the test.
constexpr float kVideoSeconds = 10;

class HostAnswerMidTurn : public RoundScenario, public ::testing::WithParamInterface<MidTurnCase> {
  protected:
    double now() { return harness().clock().monotonicSeconds(); }
};

TEST_P(HostAnswerMidTurn, TheTurnEndsWithItsOwnGlassAndTheNextTurnGetsTheRebuiltOne) {
    const MidTurnCase& c = GetParam();
    zubrel::AndroidHelper::getInstance()->setHost(
        std::make_unique<zubrel::DesktopHost>(kVideoSeconds));
    startRound(zubrel::NormalMode);
    play({SwapResult::Bad});
    for (double t = 0; t < 5 && !resultPanel(); t += testing_support::kFrame) {
        harness().step();
    }
    ASSERT_NE(resultPanel(), nullptr);
    harness().step(1);

    // The answer's moment, measured from the finger going down on the next round's glass.
    double answerAt = 0;
    double paysAt = 0;
    if (c.answer == Answer::Payout) {
        tapNode(resultPanel()->getFreeCoinButton());
        paysAt = now() + kVideoSeconds;
    }
    const int coins = GameState::getInstance()->getCoin();
    retry();
    ASSERT_TRUE(waitForNextTurn());
    // A hold of 1 s puts the answer at 0.5 s for the fill and at 1 + 0.2 + 0.5 = 1.7 s for the
    // pour.
    const double hold = holdFor(SwapResult::Perfect);
    // Halfway through the fill, or halfway through the pour that starts 0.2 s after release.
    answerAt = c.during == During::Fill ? hold / 2 : hold + 0.2 + hold / 2;
    if (c.answer == Answer::Payout) {
        ASSERT_LT(now() + answerAt, paysAt) << "the video ended before the turn";
        // Waits so that the finger goes down answerAt seconds before the payout: with the clock at
        // 4, the payout at 10 and answerAt 0.5, the step is 5.5 s.
        harness().step(paysAt - answerAt - now());
    }

    // Watches the glass without keeping it alive, so it turns empty once the glass is destroyed;
    // an owning pointer would hide the rebuild.
    const engine::WeakPtr<Cup> pouring(main().getLeftCup());
    // Starts true for a payout, which the host delivers by itself, and turns true after the single
    // call for an advert.
    bool closed = c.answer != Answer::AdvertClosed;
    // One frame of the turn, `t` seconds after the finger went down.
    const auto frame = [&](double t) {
        if (!closed && t >= answerAt) {
            zubrel::host_answers::interstitialDidDismissScreen();
            closed = true;
        }
        harness().step();
    };
    harness().touchDown(kFinger);
    double t = 0;
    for (; t < hold; t += testing_support::kFrame) {
        frame(t);
    }
    harness().touchUp(kFinger);
    for (; t < 10 && main().getTurnsPlayed() == 0; t += testing_support::kFrame) {
        frame(t);
    }
    ASSERT_EQ(main().getTurnsPlayed(), 1) << "the turn did not end";
    EXPECT_EQ(main().getVerdictOfLastTurn(), SwapResult::Perfect);
    if (c.answer == Answer::Payout) {
        // At least 30, as the Perfect turn adds a coin of its own.
        EXPECT_GE(GameState::getInstance()->getCoin(), coins + 30) << "the video did not pay";
    }
    EXPECT_FALSE(pouring) << "the glass was not rebuilt after the turn";
    play({SwapResult::Perfect});
}

// The name of each case becomes part of its test's name, so GoogleTest needs it unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostAnswerMidTurn,
    ::testing::Values(MidTurnCase{"PayoutDuringTheFill", Answer::Payout, During::Fill},
                      MidTurnCase{"PayoutDuringThePour", Answer::Payout, During::Pour},
                      MidTurnCase{"AdvertClosedDuringTheFill", Answer::AdvertClosed, During::Fill},
                      MidTurnCase{"AdvertClosedDuringThePour", Answer::AdvertClosed, During::Pour}),
    [](const ::testing::TestParamInfo<MidTurnCase>& tested) { return tested.param.name; });

class VideoOnTheResultPanel : public RoundScenario {};

TEST_F(VideoOnTheResultPanel, ThePayoutShowsOnThePanelWithTheCoinGainAndTheButtonGoesDark) {
    startRound(zubrel::NormalMode);
    play({SwapResult::Bad});
    for (double t = 0; t < 5 && !resultPanel(); t += testing_support::kFrame) {
        harness().step();
    }
    zubrel::ResultLayer* panel = resultPanel();
    ASSERT_NE(panel, nullptr);
    harness().step(1);
    const int coins = GameState::getInstance()->getCoin();
    engine::ui::Button* freeCoins = panel->getFreeCoinButton();
    // The panel withdraws the button by moving it past the right edge of the scene, so its x
    // position tells whether a video is offered.
    ASSERT_LT(freeCoins->getPositionX(), harness().scene()->getContentSize().width)
        << "no video offered";
    tapNode(freeCoins);
    harness().step(zubrel::DesktopHost::kDefaultVideoSeconds + 0.1);

    ASSERT_EQ(GameState::getInstance()->getCoin(), coins + 30);
    auto* total =
        dynamic_cast<engine::ui::Text*>(panel->getRoot()->findDescendant("txt_total_coin"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getString(), std::to_string(coins + 30));
    EXPECT_FALSE(freeCoins->isEnabled()) << "the next video is not due yet";
    EXPECT_GT(freeCoins->getPositionX(), harness().scene()->getContentSize().width);
    int gains = 0;
    for (engine::Node* child : main().getChildren()) {
        if (dynamic_cast<zubrel::CoinGetLayer*>(child)) {
            ++gains;
            EXPECT_EQ(child->getLocalZOrder(), 3);
        }
    }
    EXPECT_EQ(gains, 1) << "the coin gain plays once";
    // The panel's coin flips: edge-on 0.2 s after the payout.
    bool flipping = false;
    // One running action among the panel's children is enough; the loop does not tell which child
    // it is.
    for (engine::Node* child : panel->getRoot()->getChildByName("panel")->getChildren()) {
        flipping = flipping || child->getNumberOfRunningActions() > 0;
    }
    EXPECT_TRUE(flipping);

    // The next video is offered again once it may pay.
    harness().step(GameState::getInstance()->getRewardTime() + 1.5);
    EXPECT_TRUE(freeCoins->isEnabled());
    EXPECT_LT(freeCoins->getPositionX(), harness().scene()->getContentSize().width);
}

}  // namespace
}  // namespace scenarios
