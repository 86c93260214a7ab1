// Rounds of the challenge modes and the duel's glass sequence, played through the touch path.
#include <string>
#include <vector>

#include "content/game_state/game_state.h"
#include "cups/cup.h"
#include "cups/cup_rectangle.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/text.h"
#include "rounds/cup_data.h"
#include "tests/scenarios/round_scenario.h"

namespace scenarios {
namespace {

using zubrel::GameState;

// Plays the challenge modes and a duel without its clock, and checks the rules of each: lives,
// glass shapes, speed-up text and glass order. succeed() and pourFor() make the turns, and
// waitForNextTurn() has to come between two of them, since the next glass takes the finger only
// once the last turn is settled. DuelRound adds the duel's setup, in which the test opens the
// first glass itself.
class ModeRound : public RoundScenario {
  protected:
    // A turn that succeeds: the best verdict whose band the left glass can reach.
    void succeed() {
        // Tries the stricter verdict first and passes over one whose band is empty, that is, high
        // not above low; Good is the fallback and its band is not checked. A failed ASSERT leaves
        // only this helper, so the calling test carries on.
        for (const SwapResult verdict : {SwapResult::Perfect, SwapResult::Great}) {
            const zubrel::VerdictBand band =
                zubrel::verdictBand(*main().getRightCup(), verdict, 210 * 370);
            if (band.high > band.low) {
                ASSERT_EQ(pourFor(verdict), verdict);
                return;
            }
        }
        ASSERT_EQ(pourFor(SwapResult::Good), SwapResult::Good);
    }
    // Takes 1 to 4. A lost heart shows the very frame object the cache holds for failed_1.png, so
    // comparing pointers is enough.
    bool heartLost(int heart) {
        auto* sprite = find<engine::Sprite>(("heart" + std::to_string(heart)).c_str());
        return sprite->getSpriteFrame() ==
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("failed_1.png");
    }
};

TEST_F(ModeRound, PerfectModeHidesTheRedLineAndAGoodCostsAHeart) {
    startRound(zubrel::PerfectMode);
    engine::Node* redLine = main().getRightCup()->getChildByName("RedLine");
    ASSERT_NE(redLine, nullptr);
    EXPECT_FALSE(redLine->isVisible());
    for (int heart = 1; heart <= 4; ++heart) {
        EXPECT_TRUE(find<engine::Sprite>(("heart" + std::to_string(heart)).c_str())->isVisible());
    }
    // Holds as long as a Good needs, yet this mode counts the turn as Bad.
    EXPECT_EQ(holdAndWait(holdFor(SwapResult::Good)), SwapResult::Bad);
    EXPECT_EQ(main().getCounters().failureCount, 1);
    EXPECT_EQ(resultText(), "BAD");
    harness().step(1.3);
    EXPECT_TRUE(heartLost(1));
    EXPECT_FALSE(heartLost(2));
    EXPECT_TRUE(waitForNextTurn()) << "three hearts are left";
}

TEST_F(ModeRound, PerfectModeEndsAtTheFourthFailure1_3SecondsAfterThePour) {
    startRound(zubrel::PerfectMode);
    const int rounds = GameState::getInstance()->getPlayCount();
    for (int failure = 1; failure <= 3; ++failure) {
        ASSERT_TRUE(waitForNextTurn());
        ASSERT_EQ(pourFor(SwapResult::Bad), SwapResult::Bad);
    }
    ASSERT_TRUE(waitForNextTurn());
    ASSERT_EQ(pourFor(SwapResult::Bad), SwapResult::Bad);
    // The checks at 1.25 s and 1.35 s bracket the 1.3 s: the play count rises between them.
    harness().step(1.25);
    EXPECT_EQ(GameState::getInstance()->getPlayCount(), rounds);
    harness().step(0.1);
    EXPECT_EQ(GameState::getInstance()->getPlayCount(), rounds + 1);
    EXPECT_TRUE(heartLost(4));
}

TEST_F(ModeRound, MasterGlassesAreRectanglesWithABarrierThenOnlyRectanglesOrTrapezoids) {
    startRound(zubrel::MasterMode);
    for (int round = 0; round < 6; ++round) {
        // Three rectangles with a barrier open the round and the fourth glass may have either
        // shape, so the check is repeated over six rounds.
        for (int turn = 0; turn < 3; ++turn) {
            auto* rectangle = dynamic_cast<CupRectangle*>(main().getRightCup());
            ASSERT_NE(rectangle, nullptr) << "easy glass " << turn;
            EXPECT_TRUE(rectangle->getBarrier().has_value());
            ASSERT_TRUE(waitForNextTurn());
            succeed();
        }
        ASSERT_TRUE(waitForNextTurn());
        const int shape = main().getRightCupShape();
        EXPECT_TRUE(shape == zubrel::ShapeRectangle || shape == zubrel::ShapeTrapezoid) << shape;
        main().restart();
    }
}

TEST_F(ModeRound, SkilledSpeedUpTextReaches3_3AtTheTenthSuccess) {
    startRound(zubrel::SkilledMode);
    std::vector<std::string> texts;
    for (int success = 1; success <= 11; ++success) {
        ASSERT_TRUE(waitForNextTurn());
        succeed();
        ASSERT_TRUE(waitForNextTurn());
        auto* label = dynamic_cast<engine::ui::Text*>(main().getChildByName("speed_up"));
        ASSERT_NE(label, nullptr) << "after success " << success;
        // Index 0 belongs to the first success, so texts[9] is the tenth and texts[10] shows that
        // the eleventh adds nothing.
        texts.push_back(label->getString());
    }
    EXPECT_EQ(texts.front(), "Speed up 1.1X");
    EXPECT_EQ(texts[9], "Speed up 3.3X");
    EXPECT_EQ(texts[10], "Speed up 3.3X");
    EXPECT_TRUE(played("audio/speedup.mp3"));
}

class DuelRound : public ModeRound {
  protected:
    void startDuel() {
        main().setGameType(zubrel::PvpMode);
        main().setPVPCupSeq(0);
        main().restart();
        EXPECT_FALSE(main().isWaitingForTouch()) << "the countdown opens the first turn";
        // No cover layer runs a countdown here, so the glass is opened by hand; without this the
        // first pour would find it closed.
        main().getLeftCup()->setTouchStateEnabled(true);
    }
    float rightWidth() { return main().getRightCup()->getWidth(); }
};

TEST_F(DuelRound, AFailedTurnRepeatsTheGlassAndTheSequenceWraps) {
    zubrel::cupList() = {{{1, 120, 300, 1, 0}, {1, 150, 300, 1, 0}, {1, 180, 300, 1, 0}}};
    startDuel();
    EXPECT_FLOAT_EQ(rightWidth(), 120);
    ASSERT_EQ(pourFor(SwapResult::Bad), SwapResult::Bad);
    EXPECT_EQ(resultText(), "BAD");
    harness().step(1.4);
    EXPECT_FALSE(main().isWaitingForTouch()) << "the failure blinks for 1.5 s";
    ASSERT_TRUE(waitForNextTurn());
    EXPECT_FLOAT_EQ(rightWidth(), 120) << "the same glass again";
    // The repeated 120 is poured first, then 150, 180 and again 120 follow, the last one being the
    // wrap past the end.
    const float widths[] = {150, 180, 120};
    for (const float width : widths) {
        succeed();
        ASSERT_TRUE(waitForNextTurn());
        EXPECT_FLOAT_EQ(rightWidth(), width);
    }
    // The failed turn is kept too: one Bad and three successes.
    EXPECT_EQ(main().getVerdictList().size(), 4u);
    EXPECT_EQ(main().getCounters().score, main().calculateScore(main().getVerdictList()));
}

TEST_F(DuelRound, WithoutGlassDataTheDuelDrawsItsGlassesInsteadOfIndexing) {
    zubrel::cupList().clear();
    main().setPVPCupSeq(3);
    startDuel();
    ASSERT_NE(main().getRightCup(), nullptr);
    // With the list empty the log names sequence -1, and the round still gets a right glass to
    // pour into.
    EXPECT_TRUE(harness().log().contains("MainLayer: no duel glass sequence -1, drawing a glass"));
    succeed();
    EXPECT_TRUE(waitForNextTurn());
}

}  // namespace
}  // namespace scenarios
