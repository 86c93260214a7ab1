/*
 * Checks how the right cup of a round is chosen, either drawn at random from the mode and the
 * number of successes or replayed from a duel entry. The random tests seed the generator, make the
 * expected draws themselves, then seed it again with the same number and call drawRightCup. They
 * therefore fix the order and the ranges of the draws as well as the results: an extra or swapped
 * lrand48 call shifts the values that follow.
 */
#include "rounds/right_cup_plan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace zubrel {
namespace {

// The positions must match the enum values. DrawsStayInEachShapesRanges fills its sets by position
// but reads the last one as shapes[MasterMode].
constexpr GameType kRandomModes[] = {NormalMode, SkilledMode, PerfectMode, MasterMode};

TEST(RightCupPlan, EasyRectanglesUntilTheThirdSuccessInEveryMode) {
    for (const GameType mode : kRandomModes) {
        for (int successes = 0; successes < 3; ++successes) {
            srand48(100 + successes);
            const long width = lrand48() % 111 + 100;
            const long height = lrand48() % 136 + 235;
            // Back to the same seed, so the plan sees the two numbers used above: first the width,
            // 100 to 210, then the height, 235 to 370.
            srand48(100 + successes);
            const RightCupPlan plan = drawRightCup(mode, successes);
            EXPECT_EQ(plan.shape, ShapeRectangle);
            EXPECT_TRUE(plan.easyLines);
            EXPECT_TRUE(plan.hasLines);
            EXPECT_EQ(plan.width, width) << "no shape draw before the width";
            EXPECT_EQ(plan.height, height);
            EXPECT_EQ(plan.cupType, mode == MasterMode ? 3 : 0);
        }
    }
}

TEST(RightCupPlan, DrawsStayInEachShapesRanges) {
    srand48(7);
    std::set<int> shapes[4];
    for (int i = 0; i < 4000; ++i) {
        const GameType mode = kRandomModes[i % 4];
        // Successes run from 3 to 22, past the easy start. As 4 divides 20, each mode meets five
        // of these counts; the first mode gets 3, 7, 11, 15 and 19.
        const RightCupPlan plan = drawRightCup(mode, 3 + i % 20);
        shapes[i % 4].insert(plan.shape);
        EXPECT_FALSE(plan.replay);
        switch (plan.shape) {
            case ShapeRectangle:
            case ShapeTrapezoid:
                EXPECT_GE(plan.width, 100);
                EXPECT_LE(plan.width, 210);
                EXPECT_GE(plan.height, plan.shape == ShapeRectangle ? 235 : 200);
                EXPECT_LE(plan.height, plan.shape == ShapeRectangle ? 370 : 350);
                EXPECT_FALSE(plan.easyLines);
                EXPECT_EQ(plan.cupType, mode == MasterMode ? 3 : 0);
                break;
            case ShapeGoblet:
                EXPECT_GE(plan.width, 150);
                EXPECT_LE(plan.width, 260);
                EXPECT_GE(plan.stem, 30);
                EXPECT_LE(plan.stem, 99);
                break;
            default:
                EXPECT_GE(plan.width, 200);
                EXPECT_LE(plan.width, 280);
                EXPECT_GE(plan.stem, 70);
                EXPECT_LE(plan.stem, 139);
                // A round cup is drawn 130 to 280 wide and 200 to 350 high. Widths under 200 are
                // raised to 200, and the height grows by twice the missing width: at 130 that is 2
                // * 70, so 490 at most.
                EXPECT_LE(plan.height, 350 + 2 * 70);
        }
    }
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(shapes[mode], (std::set<int>{1, 2, 3, 4})) << "mode " << mode;
    }
    EXPECT_EQ(shapes[MasterMode], (std::set<int>{1, 2})) << "master: no goblet, no round cup";
}

TEST(RightCupPlan, ARoundCupDrawn150WideComesOut200WideAnd100Taller) {
    long seed = 0;
    // Searches for the first seed whose shape draw is the round cup and whose width draw is
    // exactly 150, about one seed in 604.
    for (;; ++seed) {
        srand48(seed);
        const long shape = lrand48() % 4;
        const long width = lrand48() % 151 + 130;
        if (shape == 3 && width == 150) {
            break;
        }
    }
    srand48(seed);
    // Skips the shape and width draws, so that the next two numbers are the height and the stem.
    lrand48();
    lrand48();
    const long drawnHeight = lrand48() % 151 + 200;
    const long stem = lrand48() % 70 + 70;
    srand48(seed);
    const RightCupPlan plan = drawRightCup(NormalMode, 5);
    EXPECT_EQ(plan.shape, ShapeRound);
    EXPECT_EQ(plan.width, 200);
    EXPECT_EQ(plan.height, drawnHeight + 100);
    EXPECT_EQ(plan.stem, stem);
}

TEST(RightCupPlan, MasterModeDrawsTheShapeTwice) {
    srand48(42);
    // The first shape draw is used up without effect. The second, taken modulo 2, decides between
    // rectangle and trapezoid, and the width follows it.
    lrand48();
    const long shape = lrand48() % 2;
    const long width = lrand48() % 111 + 100;
    srand48(42);
    const RightCupPlan plan = drawRightCup(MasterMode, 4);
    EXPECT_EQ(plan.shape, shape + 1);
    EXPECT_EQ(plan.width, width);
}

TEST(RightCupPlan, DuelGlassesReplayTheirEntry) {
    struct Case {
        CupData cup;
        bool first;
        int shape;
        bool replay;
        bool hasLines;
        bool easyLines;
        int stem;
    };
    // Rectangles are rebuilt without the replay flag, have lines when the fourth value is not 0,
    // and get easy lines unless they come first. The other shapes replay the entry, and type 0 is
    // treated as a round cup. Fractions are cut off, not rounded: 180.7 gives a width of 180 and
    // 60.9 a stem of 60.
    const Case cases[] = {
        {{1, 180.7F, 300, 1, 0}, true, ShapeRectangle, false, true, false, 0},
        {{1, 180, 300, 1, 0}, false, ShapeRectangle, false, true, true, 0},
        {{1, 180, 300, 0, 0}, false, ShapeRectangle, false, false, true, 0},
        {{2, 150, 260, 210, 0}, false, ShapeTrapezoid, true, true, false, 0},
        {{3, 200, 300, 240, 60.9F}, true, ShapeGoblet, true, true, false, 60},
        {{4, 220, 280, 200.5F, 90}, false, ShapeRound, true, true, false, 90},
        {{0, 220, 280, 200.5F, 90}, false, ShapeRound, true, true, false, 90},
    };
    for (const auto& c : cases) {
        const RightCupPlan plan = replayRightCup(c.cup, c.first);
        EXPECT_EQ(plan.shape, c.shape) << "type " << c.cup.type;
        EXPECT_EQ(plan.replay, c.replay);
        EXPECT_EQ(plan.hasLines, c.hasLines);
        EXPECT_EQ(plan.easyLines, c.easyLines);
        EXPECT_EQ(plan.stem, c.stem);
        EXPECT_EQ(plan.width, static_cast<int>(c.cup.width));
        EXPECT_FLOAT_EQ(plan.redLine, c.cup.redLine);
    }
}

}  // namespace
}  // namespace zubrel
