#include "cups/cup_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cups/barrier.h"

namespace {

// The first draws of lrand48 after srand48(7), from the 48-bit generator's own recurrence.
constexpr long kSeed7[] = {572184555,  1464659504, 570136708, 277263436,
                           1062155686, 639032794,  343515131, 1547135138};

// The draw that follows `consumed` draws after srand48(7).
long drawAfter(int consumed) {
    srand48(7);
    for (int i = 0; i < consumed; ++i) {
        lrand48();
    }
    return lrand48();
}

class CupLinesTest : public ::testing::Test {
  protected:
    void SetUp() override { srand48(7); }
};

TEST_F(CupLinesTest, SeedSevenStartsWithTheKnownSequence) {
    for (long expected : kSeed7) {
        EXPECT_EQ(lrand48(), expected);
    }
}

TEST_F(CupLinesTest, StraightLinesDrawTheRimThenTheRedLine) {
    // r1 mod 5 = 0: rim at 4/10; r2 mod 56 = 0: red line 20 under it.
    const cups::CupLines lines = cups::drawStraightLines(370, false, nullptr);
    EXPECT_FLOAT_EQ(lines.rimLine, 148);
    EXPECT_FLOAT_EQ(lines.redLine, 128);
    EXPECT_EQ(lrand48(), kSeed7[2]);
}

TEST_F(CupLinesTest, EasyLinesPutTheRedLine75UnderTheRimWithOneDraw) {
    const cups::CupLines lines = cups::drawStraightLines(370, true, nullptr);
    EXPECT_FLOAT_EQ(lines.rimLine, 148);
    EXPECT_FLOAT_EQ(lines.redLine, 73);
    EXPECT_EQ(lrand48(), kSeed7[1]);
}

TEST_F(CupLinesTest, BarrierIsDrawnKindFirstThenWidth) {
    struct Case {
        int skipped;
        cups::BarrierKind kind;
        float width;
        float height;
        float areaPerScaleSquared;
    };
    // (r mod 3, r mod 30) at draws 1-2: (0, 14); 3-4: (1, 16); 7-8: (2, 8).
    const Case cases[] = {
        {0, cups::BarrierKind::Square, 210 * 55 / 100.0f, 210 * 55 / 100.0f, 4096},
        {2, cups::BarrierKind::Triangle, 210 * 57 / 100.0f, 55 * (210 * 57 / 100.0f) / 64, 1760},
        {6, cups::BarrierKind::Disc, 210 * 49 / 100.0f, 210 * 49 / 100.0f, 3215.36f},
    };
    for (const Case& c : cases) {
        srand48(7);
        for (int i = 0; i < c.skipped; ++i) {
            lrand48();
        }
        const cups::Barrier barrier = cups::drawBarrier(210);
        const float scale = c.width / 64;
        EXPECT_EQ(barrier.kind, c.kind) << c.skipped;
        EXPECT_FLOAT_EQ(barrier.width, c.width) << c.skipped;
        EXPECT_FLOAT_EQ(barrier.scale, scale) << c.skipped;
        EXPECT_FLOAT_EQ(barrier.height, c.height) << c.skipped;
        EXPECT_FLOAT_EQ(barrier.area, scale * scale * c.areaPerScaleSquared) << c.skipped;
    }
    EXPECT_STREQ(cups::barrierTextureFile(cups::BarrierKind::Square), "texture/square.png");
    EXPECT_STREQ(cups::barrierTextureFile(cups::BarrierKind::Triangle), "texture/triangle.png");
    EXPECT_STREQ(cups::barrierTextureFile(cups::BarrierKind::Disc), "texture/round.png");
}

TEST_F(CupLinesTest, RimTooCloseToTheBarrierIsRedrawnAboveIt) {
    const cups::Barrier barrier = cups::drawBarrier(210);  // square, 115.5 tall
    ASSERT_FLOAT_EQ(barrier.height, 115.5f);
    // r3 mod 5 = 3: rim 250 x 7 / 10 = 175, under 115.5 + 85; r4 mod 20 = 16 puts it at
    // 200.5 + 40; r5 mod 56 = 46 puts the red line 66 under that.
    const cups::CupLines lines = cups::drawStraightLines(250, false, &barrier);
    EXPECT_FLOAT_EQ(lines.rimLine, 240.5f);
    EXPECT_FLOAT_EQ(lines.redLine, 174.5f);
    EXPECT_EQ(lrand48(), kSeed7[5]);
}

TEST_F(CupLinesTest, RimFarEnoughAboveTheBarrierIsKept) {
    const cups::Barrier barrier = cups::drawBarrier(210);
    // r3: rim 370 x 7 / 10 = 259, clear of 200.5; r4 mod 56 = 44: red line 64 under it.
    const cups::CupLines lines = cups::drawStraightLines(370, false, &barrier);
    EXPECT_FLOAT_EQ(lines.rimLine, 259);
    EXPECT_FLOAT_EQ(lines.redLine, 195);
    EXPECT_EQ(lrand48(), kSeed7[4]);
}

TEST_F(CupLinesTest, StraightCupDrawsItsBarrierBeforeItsLines) {
    const cups::StraightCupDraw withBarrier = cups::drawStraightCup(210, 250, true, false, 3);
    ASSERT_TRUE(withBarrier.barrier.has_value());
    ASSERT_TRUE(withBarrier.lines.has_value());
    EXPECT_FLOAT_EQ(withBarrier.barrier->height, 115.5f);
    EXPECT_FLOAT_EQ(withBarrier.lines->rimLine, 240.5f);
    EXPECT_FLOAT_EQ(withBarrier.lines->redLine, 174.5f);

    // A source cup draws nothing; a plain target only its lines.
    srand48(7);
    const cups::StraightCupDraw source = cups::drawStraightCup(210, 370, false, false, 0);
    EXPECT_FALSE(source.barrier.has_value());
    EXPECT_FALSE(source.lines.has_value());
    const cups::StraightCupDraw plain = cups::drawStraightCup(210, 370, true, true, 0);
    EXPECT_FALSE(plain.barrier.has_value());
    EXPECT_FLOAT_EQ(plain.lines->rimLine, 148);
    EXPECT_EQ(lrand48(), kSeed7[1]);
}

TEST_F(CupLinesTest, BowlLinesAreDrawnAgainUntilTheRedLineClearsTheBottom) {
    // r1 mod 5 = 0: rim 100, easy red line 60 <= radius 100; r2 mod 5 = 4: rim 180, red 140.
    const cups::CupLines easy = cups::drawBowlLines(200, 100, true);
    EXPECT_FLOAT_EQ(easy.rimLine, 180);
    EXPECT_FLOAT_EQ(easy.redLine, 140);
    EXPECT_EQ(lrand48(), kSeed7[2]);

    // Not easy: r1 rim 300 x 5 / 10 = 150, r2 red 20 under it, above 100 at once.
    srand48(7);
    const cups::CupLines drawn = cups::drawBowlLines(300, 100, false);
    EXPECT_FLOAT_EQ(drawn.rimLine, 150);
    EXPECT_FLOAT_EQ(drawn.redLine, 130);
}

TEST_F(CupLinesTest, BowlTooShortForItsRadiusStopsAfterTheBoundedDraws) {
    // 0.9 x 100 - 20 can never clear a radius of 200.
    const cups::CupLines lines = cups::drawBowlLines(100, 200, false);
    EXPECT_FLOAT_EQ(lines.redLine, 201);
    EXPECT_GE(lines.rimLine, 50);
    EXPECT_LE(lines.rimLine, 90);
    const long next = lrand48();
    EXPECT_EQ(next, drawAfter(2 * cups::kMaxBowlLineDraws));
}

}  // namespace
