/*
 * Checks how a nine-slice sprite divides its frame and stretches the parts to a preferred size.
 * slicesOf() turns the mesh back into node rects and sheet pixels, and expectSlices() compares
 * them in order with values worked out by hand. Insets are given as the rect of the stretching
 * centre within the original frame; what lies around it forms the caps, and slices without area
 * are left out.
 */
#include "engine/sprites/scale9_sprite.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/sprites/atlas_fixture.h"

namespace {

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using sprites_test::AtlasTest;

// One drawn slice: where it lands in the node and which sheet pixels it shows (x, y from the
// sheet's top-left; a flipped range runs high to low).
struct Slice {
    Rect drawn;
    // Expected slices are brace-initialised by position, so this order of left, top, right, bottom
    // matters.
    float sheetLeft, sheetTop, sheetRight, sheetBottom;
};

// Rounds to three decimals, so that values recovered from texture coordinates can be compared
// exactly.
float rounded(float v) {
    return std::round(v * 1000) / 1000;
}

std::vector<Slice> slicesOf(const Scale9Sprite& sprite) {
    const auto& v = sprite.getMesh().localVertices();
    std::vector<Slice> slices;
    // Four vertices a slice, the first at the bottom left and the last at the top right. Texture v
    // grows down the sheet, so the top edge comes from the top right corner and the bottom edge
    // from the bottom left.
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        const auto& bl = v[i];
        const auto& tr = v[i + 3];
        slices.push_back(
            {{{rounded(bl.position.x), rounded(bl.position.y)},
              {rounded(tr.position.x - bl.position.x), rounded(tr.position.y - bl.position.y)}},
             rounded(bl.texCoord.x * sprites_test::kSheetWide),
             rounded(tr.texCoord.y * sprites_test::kSheetHigh),
             rounded(tr.texCoord.x * sprites_test::kSheetWide),
             rounded(bl.texCoord.y * sprites_test::kSheetHigh)});
    }
    return slices;
}

void expectSlices(const Scale9Sprite& sprite, const std::vector<Slice>& expected) {
    const std::vector<Slice> actual = slicesOf(sprite);
    // Stops here on a different count, as the loop indexes both lists. Slices must also come in
    // the same order.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].drawn, expected[i].drawn) << "slice " << i;
        EXPECT_EQ(actual[i].sheetLeft, expected[i].sheetLeft) << "slice " << i;
        EXPECT_EQ(actual[i].sheetTop, expected[i].sheetTop) << "slice " << i;
        EXPECT_EQ(actual[i].sheetRight, expected[i].sheetRight) << "slice " << i;
        EXPECT_EQ(actual[i].sheetBottom, expected[i].sheetBottom) << "slice " << i;
    }
}

TEST_F(AtlasTest, CupWallStretchesOnlyBetweenItsTopAndBottomCaps) {
    // The 14 x 50 wall with insets (0, 10, 14, 30), as tall as a 370 glass plus 2.
    Scale9Sprite* wall = Scale9Sprite::create("cup_rec_side.png", {{0, 10}, {14, 30}});
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getOriginalSize(), (Size{14, 50}));
    wall->setPreferredSize({wall->getOriginalSize().width, 372});
    EXPECT_EQ(wall->getContentSize(), (Size{14, 372}));
    // Sheet x 50..64; the frame's bottom rows are sheet rows 40..50.
    expectSlices(*wall, {
                            {{{0, 0}, {14, 10}}, 50, 40, 64, 50},
                            {{{0, 10}, {14, 352}}, 50, 10, 64, 40},
                            {{{0, 362}, {14, 10}}, 50, 0, 64, 10},
                        });
}

TEST_F(AtlasTest, RimAndBaseStretchBetweenTheirSideCaps) {
    Scale9Sprite* rim = Scale9Sprite::create("cup_rec_top.png", {{10, 0}, {30, 5}});
    // The middle takes 238 - 10 - 10 = 218; the base below has caps of 30 and gets 178.
    rim->setPreferredSize({238, rim->getOriginalSize().height});
    expectSlices(*rim, {
                           {{{0, 0}, {10, 5}}, 64, 0, 74, 5},
                           {{{10, 0}, {218, 5}}, 74, 0, 104, 5},
                           {{{228, 0}, {10, 5}}, 104, 0, 114, 5},
                       });
    Scale9Sprite* base = Scale9Sprite::create("cup_rec_bottom.png", {{30, 0}, {40, 40}});
    base->setPreferredSize({238, 40});
    expectSlices(*base, {
                            {{{0, 0}, {30, 40}}, 0, 20, 30, 60},
                            {{{30, 0}, {178, 40}}, 30, 20, 70, 60},
                            {{{208, 0}, {30, 40}}, 70, 20, 100, 60},
                        });
}

TEST_F(AtlasTest, RedLineHasNineSlicesAndCapsShrinkWhenTheSizeIsSmaller) {
    Scale9Sprite* line = Scale9Sprite::create("line_red.png", {{2, 2}, {1, 1}});
    line->setPreferredSize({210, 5});
    const std::vector<Slice> slices = slicesOf(*line);
    ASSERT_EQ(slices.size(), 9U);
    // Slices run row by row from the bottom left, so 4 is the centre and 8 the top right corner.
    // The centre is 210 - 2 - 2 = 206 wide and starts 2 pixels into the frame at sheet (64, 10).
    EXPECT_EQ(slices[4].drawn, (Rect{{2, 2}, {206, 1}}));
    EXPECT_EQ(slices[4].sheetLeft, 66);
    EXPECT_EQ(slices[4].sheetTop, 12);
    EXPECT_EQ(slices[8].drawn, (Rect{{208, 3}, {2, 2}}));

    // 3 wide is less than the two 2-wide caps: they share it, the centre column vanishes.
    line->setPreferredSize({3, 5});
    const std::vector<Slice> narrow = slicesOf(*line);
    // Two columns of 1.5 by three rows.
    ASSERT_EQ(narrow.size(), 6U);
    EXPECT_EQ(narrow[0].drawn, (Rect{{0, 0}, {1.5F, 2}}));
    EXPECT_EQ(narrow[1].drawn, (Rect{{1.5F, 0}, {1.5F, 2}}));
}

TEST_F(AtlasTest, TrimmedFramesStretchOnlyThePartsThePictureCovers) {
    // trim.png: 10 x 8 of a 30 x 20 original, at x 13..23, y 4..12 of it.
    Scale9Sprite* panel = Scale9Sprite::create("trim.png", {{5, 5}, {20, 10}});
    panel->setPreferredSize({60, 40});
    // Insets refer to the untrimmed 30 x 20. Across, the centre grows from 20 to 50, a factor of
    // 2.5, so x 13..23 lands on 5 + 8 * 2.5 = 25 to 5 + 18 * 2.5 = 50. Upwards it grows from 10 to
    // 30: the row y 4..5 lies in the bottom cap and keeps its height of 1, while y 5..12 becomes 7
    // * 3 = 21 high.
    expectSlices(*panel, {
                             {{{25, 4}, {25, 1}}, 20, 7, 30, 8},
                             {{{25, 5}, {25, 21}}, 20, 0, 30, 7},
                         });
}

TEST_F(AtlasTest, ANewFrameKeepsThePreferredSize) {
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("line_red.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{5, 5}));
    // Without given insets the frame is still cut into nine parts.
    EXPECT_EQ(slicesOf(*sprite).size(), 9U);
    sprite->setPreferredSize({40, 12});
    // The original size follows the new frame, while the preferred size set before it stays.
    sprite->setSpriteFrame(frame("cup_rec_top.png"), {{10, 0}, {30, 5}});
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 12}));
    EXPECT_EQ(sprite->getOriginalSize(), (Size{50, 5}));
    EXPECT_EQ(Scale9Sprite::create("missing.png", {}), nullptr);
}

}  // namespace
