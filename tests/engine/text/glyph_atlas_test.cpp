/*
 * Checks where the atlas puts glyph bitmaps and what its textures then hold. The constructor takes
 * the page width, first height and greatest height. add copies coverage into a page and returns
 * the place; a page doubles in height up to its limit, and after that a further page opens.
 */
#include "engine/text/glyph_atlas.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::GlyphAtlas;

// Alpha of the atlas texture at a pixel.
uint8_t alphaAt(GlyphAtlas& atlas, int x, int y) {
    // Pixels are four bytes each, row by row, with alpha last.
    const auto& pixels = atlas.texture()->getPixels();
    return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width()) +
                   static_cast<std::size_t>(x)) *
                      4 +
                  3];
}

TEST(GlyphAtlasTest, GlyphsKeepTheirPixelsWhenTheAtlasGrowsAndLaterOnesShowUp) {
    GlyphAtlas atlas(16, 4, 16);
    const std::vector<uint8_t> first{10, 20, 30, 40, 50, 60};  // 3 x 2
    const auto a = atlas.add(3, 2, first.data(), 3);
    ASSERT_TRUE(a);
    EXPECT_EQ(alphaAt(atlas, a->x + 2, a->y + 1), 60);

    // Taller than what is left: the atlas doubles, twice.
    const std::vector<uint8_t> tall(2 * 9, 200);
    // Nine rows fit neither 4 nor 8, so the height goes 4, 8, 16; the first glyph must keep its
    // pixel position through both steps.
    const auto b = atlas.add(2, 9, tall.data(), 2);
    ASSERT_TRUE(b);
    EXPECT_EQ(atlas.height(), 16);
    EXPECT_EQ(atlas.texture()->getPixelsHigh(), 16);
    EXPECT_EQ(alphaAt(atlas, a->x, a->y), 10);
    EXPECT_EQ(alphaAt(atlas, a->x + 2, a->y + 1), 60);
    EXPECT_EQ(alphaAt(atlas, b->x + 1, b->y + 8), 200);
    // Glyphs never overlap.
    EXPECT_TRUE(b->x >= a->x + 3 || b->y >= a->y + 2);
    // Colour stays white so vertex colours tint the text.
    EXPECT_EQ(atlas.texture()->getPixels()[0], 255);
}

TEST(GlyphAtlasTest, AFullPageStartsAnotherAndOnlyWhatExceedsAPageIsRefused) {
    GlyphAtlas atlas(8, 4, 8);
    const std::vector<uint8_t> block(8 * 8, 1);
    EXPECT_FALSE(atlas.add(9, 1, block.data(), 9)) << "wider than a page";
    // One row of padding is needed: 8 + 1 exceeds the page, while the 7 x 7 block below fits
    // exactly.
    EXPECT_FALSE(atlas.add(1, 8, block.data(), 1)) << "taller than a page with its padding";
    EXPECT_EQ(atlas.pageCount(), 1);

    const auto first = atlas.add(7, 7, block.data(), 7);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 0);
    EXPECT_EQ(atlas.height(0), 8);
    const std::vector<uint8_t> ink(5 * 3, 77);
    const auto second = atlas.add(5, 3, ink.data(), 5);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 1);
    EXPECT_EQ(second->x, 0);
    EXPECT_EQ(second->y, 0);
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.height(1), 4) << "a new page starts at the first height";
    // The last pixel of the 5 x 3 glyph, at x 4, y 2.
    EXPECT_EQ(atlas.texture(1)->getPixels()[(2 * 8 + 4) * 4 + 3], 77);
    EXPECT_EQ(atlas.texture(0)->getPixels()[(6 * 8 + 6) * 4 + 3], 1) << "the full page kept";

    atlas.clear();
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.height(), 4);
    // Asking for a page that clear has dropped gives null.
    EXPECT_EQ(atlas.texture(1), nullptr);
}

}  // namespace
