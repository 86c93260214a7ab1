#include "engine/text/label.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/headless/recording_renderer.h"
#include "engine/text/font_cache.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"
#include "tests/engine/text/test_fonts.h"
#include "tests/support/harness.h"
#include "tests/support/vertex_capture.h"

namespace {

using engine::Label;
using engine::Size;
using engine::headless::RenderCommand;

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override { Label::setSystemFontFile(text_test::kNotoSansCjk); }
    void TearDown() override {
        Label::setSystemFontFile("");
        engine::FontCache::getInstance()->clear();
    }

    std::vector<RenderCommand> drawsOf(Label* label) {
        harness_.runEmptyScene()->addChild(label);
        harness_.step();
        std::vector<RenderCommand> draws;
        for (const RenderCommand& c : harness_.renderer().commands()) {
            if (c.kind == RenderCommand::Kind::Triangles) {
                draws.push_back(c);
            }
        }
        return draws;
    }

    testing_support::Harness harness_;
};

TEST_F(LabelTest, ContentSizeIsMeasuredWithTheFontAndFollowsEveryChange) {
    Label* label = Label::createWithTTF("Hello", text_test::kDejaVuSans, 24);
    ASSERT_NE(label, nullptr);
    const float hello = 5191.0F * 24 / 2048;
    EXPECT_NEAR(label->getContentSize().width, hello, 0.1);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 28);
    EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0.5F, 0.5F}));

    label->setFontSize(48);
    EXPECT_NEAR(label->getContentSize().width, 2 * hello, 0.2);

    // Another face, other metrics: 2426 of 1000 units per em.
    ASSERT_TRUE(label->setTTFFontFile(text_test::kNotoSans));
    EXPECT_NEAR(label->getContentSize().width, 2426.0F * 48 / 1000, 0.2);

    label->setString("Hello\nHello");
    EXPECT_EQ(label->getLineCount(), 2U);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());

    label->setDimensions(400, 145);
    EXPECT_EQ(label->getContentSize(), (Size{400, 145}));
}

TEST_F(LabelTest, FixedWidthWrapsAndCountsCharactersNotBytes) {
    Label* label =
        Label::createWithTTF("Привет мир, привет мир", text_test::kDejaVuSans, 24, {120, 0});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringLength(), 22U);
    EXPECT_GE(label->getLineCount(), 2U);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(label->getLineCount()) * 28);
}

TEST_F(LabelTest, ShrinksToFitItsRoomAndItsFixedAreaButNotBelowTheMinimum) {
    struct Case {
        const char* what;
        const char* text;
        Size dimensions;
        Size room;
        float minimum;
        bool fits;
    };
    const Case cases[] = {
        {"already fits", "Hello", {}, {300, 0}, 10, true},
        {"too wide for the room", "Hello, a rather long greeting", {}, {200, 0}, 10, true},
        {"too tall for the room", "Hello\nHello\nHello", {}, {0, 60}, 10, true},
        {"two lines over a one-line area", "Hello Hello", {120, 40}, {120, 40}, 10, true},
        {"a word wider than the area", "Greetings", {60, 0}, {60, 0}, 10, true},
        {"the minimum is too large to fit",
         "Hello, a rather long greeting",
         {},
         {100, 0},
         20,
         false},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, text_test::kDejaVuSans, 40, c.dimensions);
        ASSERT_NE(label, nullptr);
        const bool fitted = label->shrinkToFit(c.room, c.minimum);
        EXPECT_EQ(fitted, c.fits) << c.what;
        EXPECT_EQ(label->fits(c.room), c.fits) << c.what;
        EXPECT_GE(label->getFontSize(), c.minimum) << c.what;
        if (c.fits) {
            // The largest size that fits: one unit more would not.
            const float size = label->getFontSize();
            if (size < 40) {
                label->setFontSize(size + 1);
                EXPECT_FALSE(label->fits(c.room)) << c.what;
            }
        }
    }
}

TEST_F(LabelTest, AFontThatCannotLoadIsRefusedAndTheOldOneKept) {
    EXPECT_EQ(Label::createWithTTF("x", "font/missing.ttf", 24), nullptr);
    EXPECT_TRUE(harness_.log().contains("font/missing.ttf"));

    Label* label = Label::createWithTTF("Hello", text_test::kDejaVuSans, 24);
    ASSERT_NE(label, nullptr);
    const Size before = label->getContentSize();
    EXPECT_FALSE(label->setTTFFontFile("font/missing.ttf"));
    EXPECT_EQ(label->getTTFFontFile(), text_test::kDejaVuSans);
    EXPECT_EQ(label->getContentSize(), before);
}

TEST_F(LabelTest, SystemFontStandsInForUnknownNamesAndLaterFontNamesApply) {
    Label* label = Label::createWithSystemFont("Hello", "Arial", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), text_test::kNotoSansCjk);
    ASSERT_TRUE(label->setFontName(text_test::kDejaVuSans));
    EXPECT_NEAR(label->getContentSize().width, 5191.0F * 24 / 2048, 0.1);

    Label::setSystemFontFile("");
    EXPECT_EQ(Label::createWithSystemFont("Hello", "Arial", 24), nullptr);
}

TEST_F(LabelTest, DrawsOneTintedBatchPerFontAroundItsAnchor) {
    Label* label = Label::createWithTTF("Hi 日本", text_test::kDejaVuSans, 24);
    ASSERT_NE(label, nullptr);
    label->setPosition(360, 640);
    label->setTextColor({255, 177, 55, 255});
    label->setColor({255, 255, 0});
    label->setOpacity(128);
    const std::vector<RenderCommand> draws = drawsOf(label);

    // "Hi" from the label's font, the ideographs from the system font.
    ASSERT_EQ(draws.size(), 2U);
    EXPECT_EQ(draws[0].vertexCount, 8U);
    EXPECT_EQ(draws[0].indexCount, 12U);
    EXPECT_EQ(draws[1].vertexCount, 8U);
    // Every font renders into one atlas, so a renderer can draw both in one go.
    EXPECT_EQ(draws[0].texture, draws[1].texture);
    EXPECT_EQ(draws[0].firstColor, (engine::Color4B{255, 177, 0, 128}));
    EXPECT_EQ(draws[0].blend, engine::BlendMode::Alpha);
    // The content box is centred on the position.
    const Size size = label->getContentSize();
    EXPECT_GE(draws[0].bounds.minX(), 360 - size.width / 2 - 0.01);
    EXPECT_LE(draws[1].bounds.maxX(), 360 + size.width / 2 + 0.01);
    EXPECT_GE(draws[1].bounds.minY(), 640 - size.height / 2 - 0.01);
    EXPECT_LE(draws[1].bounds.maxY(), 640 + size.height / 2 + 0.01);
}

// Changes made while no frame is read (or between two frames) draw as the label stands at the
// next frame that is read.
TEST_F(LabelTest, ChangesMadeWhileNoFrameIsReadShowInTheNextReadFrame) {
    Label* label = Label::createWithTTF("Hi", text_test::kDejaVuSans, 24);
    ASSERT_NE(label, nullptr);
    harness_.backend().setRecording(false);
    EXPECT_TRUE(drawsOf(label).empty());
    label->setString("Hello");
    label->enableOutline({90, 58, 34, 255}, 2);
    label->setTextColor({255, 0, 0, 255});
    harness_.step();
    harness_.backend().setRecording(true);
    harness_.step();
    std::vector<RenderCommand> draws;
    for (const RenderCommand& c : harness_.renderer().commands()) {
        if (c.kind == RenderCommand::Kind::Triangles) {
            draws.push_back(c);
        }
    }
    ASSERT_EQ(draws.size(), 1U);
    // Five glyphs, each an edge of eight copies and the letter.
    EXPECT_EQ(draws[0].vertexCount, 5U * 4 * (8 + 1));
    label->setString("Hi");
    label->enableOutline({90, 58, 34, 255}, 0);
    harness_.step();
    EXPECT_EQ(harness_.renderer().commands().back().vertexCount, 2U * 4);
}

// The edge and the shadow are copies of the glyphs drawn first, so the letters stay on top;
// the ink box takes them in, so fit checks see what is drawn.
TEST_F(LabelTest, AnOutlineAndAShadowAreDrawnBehindTheLettersAndCountAsInk) {
    Label* label = Label::createWithTTF("Hi", text_test::kDejaVuSans, 40);
    ASSERT_NE(label, nullptr);
    const engine::Rect plain = label->getGlyphBounds();
    label->enableOutline({90, 58, 34, 255}, 4);
    label->enableShadow({0, 0, 0, 128}, {0, -6});
    const engine::Rect ink = label->getGlyphBounds();
    EXPECT_FLOAT_EQ(ink.minX(), plain.minX() - 4);
    EXPECT_FLOAT_EQ(ink.maxX(), plain.maxX() + 4);
    EXPECT_FLOAT_EQ(ink.maxY(), plain.maxY() + 4);
    EXPECT_FLOAT_EQ(ink.minY(), plain.minY() - 6 - 4);
    label->setTextColor({255, 214, 82, 255});
    const std::vector<RenderCommand> draws = drawsOf(label);
    ASSERT_EQ(draws.size(), 1U);
    // Two glyphs: a shadow with its edge (9 copies), the edge (8) and the letters (1).
    EXPECT_EQ(draws[0].vertexCount, 2U * 4 * (9 + 8 + 1));
    EXPECT_EQ(draws[0].firstColor, (engine::Color4B{0, 0, 0, 128}));

    label->enableOutline({90, 58, 34, 255}, 0);
    label->enableShadow({0, 0, 0, 0}, {});
    EXPECT_EQ(label->getGlyphBounds(), plain);
}

TEST_F(LabelTest, TheAtlasTextureHoldsTheGlyphsItDraws) {
    Label* label = Label::createWithTTF("I", text_test::kDejaVuSans, 40);
    ASSERT_NE(label, nullptr);
    const std::vector<RenderCommand> draws = drawsOf(label);
    ASSERT_EQ(draws.size(), 1U);
    const auto& pixels = draws[0].texture->getPixels();
    std::size_t covered = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        covered += pixels[i] > 128 ? 1 : 0;
    }
    // A 40-unit capital I is a solid bar of roughly 5 x 29 pixels.
    EXPECT_GT(covered, 100U);
}

TEST_F(LabelTest, KeepsItsTextureCoordinatesRightWhenAnotherLabelGrowsTheAtlas) {
    Label* first = Label::createWithTTF("I", text_test::kNotoSansCjk, 40);
    ASSERT_NE(first, nullptr);
    testing_support::VertexCapture before;
    first->visit(before, engine::AffineTransform::identity());
    ASSERT_EQ(before.batches.size(), 1U);
    const int heightBefore = before.batches[0].texture->getPixelsHigh();

    // Ideographs of 40 units, a hundred at a time, until the shared atlas doubles in height.
    for (char32_t start = 0x4E00;
         start < 0x4E00 + 4000 && engine::GlyphAtlas::getInstance()->height() == heightBefore;
         start += 100) {
        std::u32string many;
        for (char32_t c = start; c < start + 100; ++c) {
            many.push_back(c);
        }
        ASSERT_NE(Label::createWithTTF(engine::utf8::encode(many), text_test::kNotoSansCjk, 40),
                  nullptr);
    }

    testing_support::VertexCapture after;
    first->visit(after, engine::AffineTransform::identity());
    ASSERT_EQ(after.batches.size(), 1U);
    ASSERT_GT(after.batches[0].texture->getPixelsHigh(), heightBefore);
    // The same pixels, so the same texture rows scaled to the taller atlas.
    const float scale = static_cast<float>(heightBefore) /
                        static_cast<float>(after.batches[0].texture->getPixelsHigh());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(after.batches[0].vertices[i].texCoord.y,
                        before.batches[0].vertices[i].texCoord.y * scale);
    }
}

// Coverage summed under every quad of a batch, read from its texture.
unsigned long inkUnder(const testing_support::VertexCapture::Batch& batch) {
    const engine::Texture& texture = *batch.texture;
    const auto width = static_cast<float>(texture.getPixelsWide());
    const auto height = static_cast<float>(texture.getPixelsHigh());
    unsigned long ink = 0;
    for (std::size_t quad = 0; quad * 4 + 3 < batch.vertices.size(); ++quad) {
        // Bottom-left, then top-right of the quad.
        const engine::Vec2 low = batch.vertices[quad * 4].texCoord;
        const engine::Vec2 high = batch.vertices[quad * 4 + 3].texCoord;
        for (auto y = static_cast<std::size_t>(high.y * height);
             y < static_cast<std::size_t>(low.y * height); ++y) {
            for (auto x = static_cast<std::size_t>(low.x * width);
                 x < static_cast<std::size_t>(high.x * width); ++x) {
                ink += texture.getPixels()[(y * texture.getPixelsWide() + x) * 4 + 3];
            }
        }
    }
    return ink;
}

// A long session's texts may fill the atlas's page: later glyphs go to a further page and draw
// as ever, and what is measured does not change with that, or texts would be laid out
// differently depending on what was shown before.
TEST_F(LabelTest, OnceTheAtlasPageIsFullNewGlyphsDrawWithInkFromAFurtherPage) {
    const std::string text = "Fit \xe5\xad\x97";  // "Fit" and an ideograph
    Label* roomy = Label::createWithTTF(text, text_test::kNotoSansCjk, 33);
    ASSERT_NE(roomy, nullptr);
    const engine::Rect roomyInk = roomy->getGlyphBounds();
    const Size roomySize = roomy->getContentSize();
    ASSERT_GT(roomyInk.size.width, 0);
    testing_support::VertexCapture roomyDraw;
    roomy->visit(roomyDraw, engine::AffineTransform::identity());
    ASSERT_EQ(roomyDraw.batches.size(), 1U);
    const unsigned long roomyInkSum = inkUnder(roomyDraw.batches[0]);
    ASSERT_GT(roomyInkSum, 0U);

    // Full-width strips until not one more row fits on the page.
    engine::GlyphAtlas& atlas = *engine::GlyphAtlas::getInstance();
    const int fullPage = atlas.pageCount() - 1;
    const std::vector<uint8_t> strip(static_cast<std::size_t>(atlas.width()) * 64, 255);
    for (const int rows : {64, 1}) {
        while (atlas.pageCount() - 1 == fullPage &&
               atlas.add(atlas.width() - 1, rows, strip.data(), atlas.width())) {
        }
    }
    ASSERT_EQ(atlas.pageCount() - 1, fullPage + 1) << "the last strip started a page";

    // A fresh face renders its glyphs anew, into the new page.
    engine::FontCache::getInstance()->clear();
    Label* crowded = Label::createWithTTF(text, text_test::kNotoSansCjk, 33);
    ASSERT_NE(crowded, nullptr);
    const engine::Rect crowdedInk = crowded->getGlyphBounds();
    EXPECT_FLOAT_EQ(crowdedInk.minX(), roomyInk.minX());
    EXPECT_FLOAT_EQ(crowdedInk.minY(), roomyInk.minY());
    EXPECT_FLOAT_EQ(crowdedInk.size.width, roomyInk.size.width);
    EXPECT_FLOAT_EQ(crowdedInk.size.height, roomyInk.size.height);
    EXPECT_FLOAT_EQ(crowded->getContentSize().width, roomySize.width);
    EXPECT_FLOAT_EQ(crowded->getContentSize().height, roomySize.height);

    testing_support::VertexCapture crowdedDraw;
    crowded->visit(crowdedDraw, engine::AffineTransform::identity());
    ASSERT_EQ(crowdedDraw.batches.size(), 1U);
    EXPECT_EQ(crowdedDraw.batches[0].texture, atlas.texture(fullPage + 1));
    EXPECT_EQ(crowdedDraw.batches[0].vertices.size(), roomyDraw.batches[0].vertices.size());
    EXPECT_EQ(inkUnder(crowdedDraw.batches[0]), roomyInkSum) << "the same glyphs, as much ink";
    // The label drawn first keeps its glyphs on the full page.
    testing_support::VertexCapture roomyAgain;
    roomy->visit(roomyAgain, engine::AffineTransform::identity());
    ASSERT_EQ(roomyAgain.batches.size(), 1U);
    EXPECT_EQ(inkUnder(roomyAgain.batches[0]), roomyInkSum);
}

}  // namespace
