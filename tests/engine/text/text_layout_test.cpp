#include "engine/text/text_layout.h"

#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/font_cache.h"
#include "engine/text/utf8.h"
#include "tests/engine/text/test_fonts.h"

namespace {

using engine::Font;
using engine::Size;
using engine::TextHAlignment;
using engine::TextLayout;
using engine::TextVAlignment;

Font* font(const char* file, float size) {
    EXPECT_TRUE(std::filesystem::exists(file)) << file << " comes from a Debian font package";
    return engine::FontCache::getInstance()->getFont(file, size);
}

// Per line (told apart by baseline): pen position of the first glyph, right edge of the last
// bitmap, number of glyphs.
struct Lines {
    std::vector<float> firstX;
    std::vector<float> lastRight;
    std::vector<int> counts;
};

Lines linesOf(const TextLayout& layout) {
    Lines lines;
    float lastBaseline = 1e9F;
    for (const auto& g : layout.glyphs()) {
        const float right = g.topLeft.x + static_cast<float>(g.glyph->width);
        const float baseline = g.topLeft.y - g.glyph->bearingY;
        if (baseline < lastBaseline - 1) {
            lines.firstX.push_back(g.topLeft.x - g.glyph->bearingX);
            lines.lastRight.push_back(right);
            lines.counts.push_back(1);
            lastBaseline = baseline;
        } else {
            lines.lastRight.back() = right;
            ++lines.counts.back();
        }
    }
    return lines;
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void lay(const char* text, Font* primary, Size dimensions = {},
             TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top,
             Font* fallback = nullptr) {
        const std::array<Font*, 2> fonts{primary, fallback};
        layout_.layout(engine::utf8::decode(text), fonts, dimensions, h, v);
    }
    TextLayout layout_;
};

TEST_F(TextLayoutTest, MeasuresLinesByAdvancesAndLineHeight) {
    Font* dejavu = font(text_test::kDejaVuSans, 24);
    ASSERT_NE(dejavu, nullptr);
    // H e l l o advance 1540 + 1260 + 569 + 569 + 1253 of 2048 units per em.
    const float hello = 5191.0F * 24 / 2048;
    lay("Hello", dejavu);
    EXPECT_NEAR(layout_.contentSize().width, hello, 0.1);
    EXPECT_FLOAT_EQ(layout_.contentSize().height, 28);

    lay("Hello\nHelloHello\n", dejavu);
    EXPECT_EQ(layout_.lineCount(), 3U);
    EXPECT_NEAR(layout_.contentSize().width, 2 * hello, 0.1);
    EXPECT_FLOAT_EQ(layout_.contentSize().height, 3 * 28);

    lay("", dejavu);
    EXPECT_EQ(layout_.lineCount(), 0U);
    EXPECT_EQ(layout_.contentSize(), (Size{0, 0}));
}

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheWidthAndBreaksLongWords) {
    Font* dejavu = font(text_test::kDejaVuSans, 24);
    ASSERT_NE(dejavu, nullptr);
    lay("Hello", dejavu);
    const float hello = layout_.contentSize().width;

    // Room for one word and a bit: each word gets its own line, trailing spaces ignored.
    lay("Hello Hello  Hello", dejavu, {hello + 10, 0});
    EXPECT_EQ(layout_.lineCount(), 3U);
    EXPECT_EQ(layout_.contentSize(), (Size{hello + 10, 3 * 28}));
    for (float x : linesOf(layout_).firstX) {
        EXPECT_NEAR(x, 0, 0.01);
    }

    EXPECT_EQ(layout_.splitWordCount(), 0U);

    // A word wider than the line is cut anywhere, every piece inside the width, and each cut
    // is counted: the word is no longer shown as written.
    lay("HelloHelloHello", dejavu, {hello, 0});
    EXPECT_EQ(layout_.lineCount(), 3U);
    EXPECT_EQ(layout_.splitWordCount(), 2U);
    for (float right : linesOf(layout_).lastRight) {
        EXPECT_LE(right, hello + 0.5);
    }
}

TEST_F(TextLayoutTest, GlyphBoundsShowWhereTheInkGoesEvenPastAFixedArea) {
    Font* dejavu = font(text_test::kDejaVuSans, 24);
    ASSERT_NE(dejavu, nullptr);
    lay("Hello", dejavu);
    const engine::Rect one = layout_.glyphBounds();
    EXPECT_GT(one.size.width, 0);
    EXPECT_GE(one.minX(), 0);
    EXPECT_LE(one.maxX(), layout_.contentSize().width + 0.5);
    EXPECT_GE(one.minY(), 0);
    EXPECT_LE(one.maxY(), 28);

    // Three lines centred in an area one line tall: the ink reaches above and below it.
    lay("Hello\nHello\nHello", dejavu, {200, 28}, TextHAlignment::Center, TextVAlignment::Center);
    const engine::Rect three = layout_.glyphBounds();
    EXPECT_LT(three.minY(), -20);
    EXPECT_GT(three.maxY(), 48);

    lay(" ", dejavu);
    EXPECT_EQ(layout_.glyphBounds(), engine::Rect{});
}

TEST_F(TextLayoutTest, IdeographsAndThaiBreakBetweenAnyLetters) {
    Font* cjk = font(text_test::kNotoSansCjk, 20);
    Font* thai = font(text_test::kNotoSansThai, 20);
    ASSERT_NE(cjk, nullptr);
    ASSERT_NE(thai, nullptr);
    // Ideographs are one em wide: three fit into 61 units.
    lay("日本語の文章です", cjk, {61, 0});
    EXPECT_EQ(layout_.lineCount(), 3U);

    // A line may break before any Thai letter, but an upper vowel stays with its letter.
    lay("ส", thai);
    const float s = layout_.contentSize().width;
    lay("ว", thai);
    const float w = layout_.contentSize().width;
    lay("สวัส", thai, {s + w + 0.5F, 0});
    EXPECT_EQ(linesOf(layout_).counts, (std::vector<int>{3, 1}));
    lay("สวัส", thai, {s + 0.5F, 0});
    EXPECT_EQ(linesOf(layout_).counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(TextLayoutTest, AlignsLinesInsideTheFixedArea) {
    Font* dejavu = font(text_test::kDejaVuSans, 24);
    ASSERT_NE(dejavu, nullptr);
    lay("Hello", dejavu);
    const float hello = layout_.contentSize().width;

    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float penX;
        float baseline;
    };
    // Area 300 x 200, one 28-unit line, ascender 23.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 200 - 23},
        {TextHAlignment::Center, TextVAlignment::Center, (300 - hello) / 2, 200 - 86 - 23},
        {TextHAlignment::Right, TextVAlignment::Bottom, 300 - hello, 28 - 23},
    };
    for (const Case& c : cases) {
        lay("Hello", dejavu, {300, 200}, c.h, c.v);
        ASSERT_FALSE(layout_.glyphs().empty());
        const auto& first = layout_.glyphs().front();
        EXPECT_NEAR(first.topLeft.x - first.glyph->bearingX, c.penX, 0.01);
        EXPECT_NEAR(first.topLeft.y - first.glyph->bearingY, c.baseline, 0.01);
        EXPECT_EQ(layout_.contentSize(), (Size{300, 200}));
    }
}

TEST_F(TextLayoutTest, MissingGlyphsComeFromTheFallbackOrAreSkipped) {
    Font* dejavu = font(text_test::kDejaVuSans, 24);
    Font* cjk = font(text_test::kNotoSansCjk, 24);
    ASSERT_NE(dejavu, nullptr);
    ASSERT_NE(cjk, nullptr);
    lay("A日本", dejavu);
    const float alone = layout_.contentSize().width;
    EXPECT_EQ(layout_.glyphs().size(), 1U);
    EXPECT_EQ(layout_.missingGlyphCount(), 2U);

    lay("A日本", dejavu, {}, TextHAlignment::Left, TextVAlignment::Top, cjk);
    ASSERT_EQ(layout_.glyphs().size(), 3U);
    EXPECT_EQ(layout_.glyphs()[0].font, dejavu);
    EXPECT_EQ(layout_.glyphs()[1].font, cjk);
    EXPECT_EQ(layout_.missingGlyphCount(), 0U);
    EXPECT_NEAR(layout_.contentSize().width, alone + 48, 0.1);
    // The line height stays the first font's.
    EXPECT_FLOAT_EQ(layout_.contentSize().height, 28);
}

TEST_F(TextLayoutTest, ArabicIsJoinedAndReadsRightToLeftWithItsNumbersLeftToRight) {
    Font* dejavu = font(text_test::kDejaVuSans, 24);
    ASSERT_NE(dejavu, nullptr);
    std::vector<engine::ShapedGlyph> shaped;
    const auto indexOf = [&](std::u32string_view letter) {
        dejavu->shape(letter, true, shaped);
        return dejavu->glyphByIndex(shaped.front().index);
    };
    const engine::GlyphInfo* alef = indexOf(U"\u0627");
    const engine::GlyphInfo* ba = indexOf(U"\u0628");
    const engine::GlyphInfo* one = indexOf(U"1");
    const engine::GlyphInfo* two = indexOf(U"2");

    // Lam and alef become one ligature.
    lay("\u0644\u0627", dejavu);
    EXPECT_EQ(layout_.glyphs().size(), 1U);
    // The box is as wide as the ligature drawn, not as the two letters apart, so a centred
    // label shows its ink in the middle.
    std::vector<engine::ShapedGlyph> ligature;
    dejavu->shape(U"\u0644\u0627", true, ligature);
    float drawn = 0;
    for (const engine::ShapedGlyph& glyph : ligature) {
        drawn += glyph.advance;
    }
    EXPECT_NEAR(layout_.contentSize().width, drawn, 0.01);

    // Alef comes first in memory and is read first: it stands right of ba; 12 keeps its order.
    lay("\u0627 \u0628 12", dejavu);
    std::vector<const engine::GlyphInfo*> leftToRight;
    for (const auto& g : layout_.glyphs()) {
        leftToRight.push_back(g.glyph);
    }
    EXPECT_EQ(leftToRight, (std::vector<const engine::GlyphInfo*>{one, two, ba, alef}));
}

}  // namespace
