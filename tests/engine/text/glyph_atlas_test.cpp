#include "engine/text/glyph_atlas.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::GlyphAtlas;

// Alpha of the atlas texture at a pixel.
uint8_t alphaAt(GlyphAtlas& atlas, int x, int y) {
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

TEST(GlyphAtlasTest, RefusesWhatCannotFitAtTheLargestSize) {
    GlyphAtlas atlas(8, 4, 8);
    const std::vector<uint8_t> block(7 * 7, 1);
    EXPECT_FALSE(atlas.add(9, 1, block.data(), 9));
    EXPECT_TRUE(atlas.add(7, 7, block.data(), 7));
    EXPECT_FALSE(atlas.add(7, 7, block.data(), 7));
    EXPECT_EQ(atlas.height(), 8);
}

}  // namespace
