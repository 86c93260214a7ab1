// A duel played on the game clock: countdown, the opponent's replay, time up and the upload.
#include <string>

#include "content/game_state/server_endpoint.h"
#include "cups/cup.h"
#include "engine/ui/text.h"
#include "rounds/cup_data.h"
#include "rounds/pvp_cover_layer.h"
#include "rounds/result_layer.h"
#include "tests/scenarios/round_scenario.h"
#include "tests/support/frame_pump.h"
#include "tests/support/loopback_server.h"

namespace scenarios {
namespace {

// Steps the game clock through a whole duel and checks what the player sees and what is uploaded
// at the end. SetUp points the game at the loopback server, startDuel enters the duel with a
// recorded opponent, and the tests then step past the countdown and up to the 30 s limit. After
// time up, answered() runs frames until the result panel exists, and sentRequest() then has an
// answer to read. The tests differ in what the finger does at the limit: nothing, a running turn,
// or a touch too short to count.
class DuelClock : public RoundScenario {
  protected:
    void SetUp() override {
        RoundScenario::SetUp();
        zubrel::overrideGameServerBaseUrl(server_.url(""));
        // Replaces the global glass list with one sequence of three glasses, so that sequence 0 is
        // known; it has to be in place before startDuel restarts the round.
        zubrel::cupList() = {{{1, 120, 300, 1, 0}, {1, 150, 300, 1, 0}, {1, 180, 300, 1, 0}}};
    }

    // The matchmaking screen's start of a duel against good, perfect, perfect at 5, 12, 20 s.
    void startDuel() {
        zubrel::Person opponent;
        opponent.uid = "31337";
        opponent.name = "Ola";
        opponent.nationality = "NO";
        opponent.rank = "12";
        opponent.cupSeq = "0";
        opponent.icon = "3";
        opponent.heights = {2, 0, 0};
        opponent.times = {5, 12, 20};
        // Game type, opponent and glass sequence are set before restart() builds the round from
        // them; the cover with the countdown and the opponent's score goes on afterwards.
        main().setGameType(zubrel::PvpMode);
        main().setPlayer(opponent);
        main().setPVPCupSeq(0);
        main().restart();
        main().showPVPCoverLayer();
    }
    zubrel::PVPCoverLayer& cover() { return *main().getPVPCoverLayer(); }
    bool answered() {
        return testing_support::runFramesUntil([this] { return main().getResultLayer(); });
    }

    // The request target as the loopback server received it.
    std::string sentRequest() {
        const auto& answer = main().getPVPResultAnswer();
        return answer ? answer->payload("data").text("target") : std::string();
    }

    testing_support::LoopbackServer server_;
};

TEST_F(DuelClock, CountdownReplayAndTimeUpWithNothingRunning) {
    startDuel();
    harness().step(0.15);
    EXPECT_EQ(resultText(), "3");
    harness().step(1.0);
    EXPECT_EQ(resultText(), "2");
    harness().step(1.0);
    EXPECT_EQ(resultText(), "1");
    EXPECT_FALSE(main().isWaitingForTouch());
    // 0.15 + 1 + 1 + 2.35 makes 4.5 s, just past the 4.4 s at which the glass opens.
    harness().step(2.35);
    EXPECT_TRUE(main().isWaitingForTouch()) << "play begins 4.4 s after the start";
    EXPECT_EQ(cover().getSecondsLeft(), 30);

    struct Mark {
        double at;
        int opponentScore;
    };
    // Elapsed duel seconds, and the opponent's score the overlay shows then.
    const Mark marks[] = {{5.5, 0}, {11.5, 0}, {12.5, 1}, {19.5, 1}, {20.5, 4}, {29.5, 4}};
    double now = 0;
    // The marks lie half a second around the replay's 5, 12 and 20 s. The score is still 0 after
    // the good at 5 s, reads 1 after 12 s and 4 after 20 s.
    for (const Mark& mark : marks) {
        harness().step(mark.at - now);
        now = mark.at;
        EXPECT_EQ(cover().getOpponentScore(), mark.opponentScore) << mark.at;
    }
    harness().step(0.6);
    EXPECT_EQ(resultText(), "TIME'S UP");
    EXPECT_TRUE(played("audio/whitsle_end.MP3"));
    EXPECT_FALSE(main().isSendingPVPResult());
    harness().step(1.05);
    EXPECT_TRUE(main().isSendingPVPResult()) << "sent 1 s after time up";
    ASSERT_TRUE(answered());
    zubrel::ResultLayer* panel = main().getResultLayer();
    auto* outcome =
        dynamic_cast<engine::ui::Text*>(panel->getRoot()->getChildByPath("head_bg/txt_result"));
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->getString(), "YOU LOSE");
    const std::string request = sentRequest();
    EXPECT_NE(request.find("challenge_result"), std::string::npos) << request;
    // With no turn to report, the request carries a single 3 as height and 31 as time, one second
    // beyond the 30 s limit, instead of empty lists.
    EXPECT_NE(request.find("/height_sequence/3/"), std::string::npos) << "no turn was played";
    EXPECT_NE(request.find("/time_sequence/31/"), std::string::npos) << request;
    EXPECT_NE(request.find("/status/-1/"), std::string::npos) << request;
    EXPECT_NE(request.find("/uid2/31337"), std::string::npos) << request;
    EXPECT_NE(request.find("/srt/"), std::string::npos) << request;
}

TEST_F(DuelClock, TimeUpDuringAPourRecordsThatTurnAndEndsTheRound) {
    startDuel();
    harness().step(4.5);
    ASSERT_TRUE(main().isWaitingForTouch());
    // Leaves about one of the 30 seconds, so that time runs out during the turn below.
    harness().step(29.0);
    // A turn whose pour is still running at time up.
    holdAndWait(holdFor(SwapResult::Good));
    EXPECT_EQ(main().getVerdictList().size(), 1u) << "the running turn is recorded";
    EXPECT_EQ(resultText(), "TIME'S UP") << "no verdict text after time up";
    harness().step(0.1);
    EXPECT_TRUE(main().isSendingPVPResult()) << "the turn's end ends the round";
    ASSERT_TRUE(answered()) << resultText() << main().getVerdictList().size();
    // The upload is compared with the verdict and second the game recorded, not with the requested
    // Good. The cast drops the fraction, so 29.7 would be looked for as 29.
    const int verdict = main().getVerdictList().front();
    const int second = static_cast<int>(main().getTimeList().front());
    EXPECT_GE(second, 29);
    const std::string turn = "/height_sequence/" + std::to_string(verdict) + "/";
    EXPECT_NE(sentRequest().find(turn), std::string::npos) << sentRequest();
    const std::string time = "/time_sequence/" + std::to_string(second) + "/";
    EXPECT_NE(sentRequest().find(time), std::string::npos) << sentRequest();
}

TEST_F(DuelClock, ATouchReleasedWithinTheHoldDelayAfterTimeUpStillEndsTheRound) {
    startDuel();
    harness().step(4.5);
    ASSERT_TRUE(main().isWaitingForTouch());
    // The duel clock's ticks are a second apart: from the tick that leaves 1 second, time is
    // up one second later.
    for (double t = 0; t < 31 && cover().getSecondsLeft() > 1; t += testing_support::kFrame) {
        harness().step();
    }
    ASSERT_EQ(cover().getSecondsLeft(), 1);
    // The finger goes down 0.1 s before time up and lifts 0.05 s after it: 0.9 + 0.15 is 1.05 s
    // from the last tick, and 0.15 s of touch is too short to count as a turn.
    harness().step(0.9);
    harness().touchDown(kFinger);
    harness().step(0.15);
    EXPECT_EQ(resultText(), "TIME'S UP") << "time ran out under the finger";
    harness().touchUp(kFinger);
    EXPECT_FALSE(main().isSendingPVPResult());
    harness().step(1.0);
    EXPECT_TRUE(main().isSendingPVPResult()) << "the cancelled fill ends the round";
    ASSERT_TRUE(answered());
    EXPECT_TRUE(main().getVerdictList().empty()) << "a touch within the hold delay is no turn";
    EXPECT_NE(sentRequest().find("/height_sequence/3/"), std::string::npos) << sentRequest();
    EXPECT_FALSE(main().isWaitingForTouch()) << "the left glass stays off after the round";
}

}  // namespace
}  // namespace scenarios
