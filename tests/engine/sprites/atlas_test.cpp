/*
 * Checks the atlas string parsers and the loading of sprite frames from plist files. The parser
 * test needs no files; the others use AtlasTest, which has already loaded common.plist, and some
 * write further plists beside it. Faults are handled at two levels: a bad frame is skipped while
 * its file still loads, but a file without usable frames data or sheet adds nothing.
 */
#include <gtest/gtest.h>

#include "engine/sprites/atlas_strings.h"
#include "engine/sprites/sprite.h"
#include "tests/engine/sprites/atlas_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using sprites_test::AtlasTest;

TEST(AtlasStringsTest, ParsesPointsSizesAndRectsAndRejectsTheRest) {
    EXPECT_EQ(engine::parseAtlasPoint("{3,-2.5}"), (Vec2{3, -2.5F}));
    EXPECT_EQ(engine::parseAtlasSize("{ 30, 20 }"), (Size{30, 20}));
    EXPECT_EQ(engine::parseAtlasRect("{{20,0},{10,8}}"), (Rect{{20, 0}, {10, 8}}));
    // Each string is invalid both as a point and as a rect, so one list serves both parsers.
    // "{1,2}x" catches a parser that ignores trailing text, and "{nan,1}" one that takes whatever
    // strtof accepts.
    for (const char* bad :
         {"", "{}", "{1}", "{1,2,3}", "{{1,2},{3}}", "{a,b}", "{1,,2}", "{1,2}x", "{nan,1}"}) {
        EXPECT_FALSE(engine::parseAtlasPoint(bad).has_value()) << bad;
        EXPECT_FALSE(engine::parseAtlasRect(bad).has_value()) << bad;
    }
}

TEST_F(AtlasTest, FramesKeepTheirRectOffsetRotationAndOriginalSize) {
    struct Expected {
        const char* name;
        Rect rect;
        Vec2 offset;
        bool rotated;
        Size original;
    };
    // These rows repeat entries written by the fixture's SetUp and must change with them.
    const Expected table[] = {
        {"plain.png", {{0, 0}, {20, 10}}, {0, 0}, false, {20, 10}},
        {"trim.png", {{20, 0}, {10, 8}}, {3, -2}, false, {30, 20}},
        {"rot.png", {{40, 0}, {16, 6}}, {0, 0}, true, {16, 6}},
    };
    for (const Expected& e : table) {
        engine::SpriteFrame* f = frame(e.name);
        ASSERT_NE(f, nullptr) << e.name;
        EXPECT_EQ(f->getRect(), e.rect) << e.name;
        EXPECT_EQ(f->getOffset(), e.offset) << e.name;
        EXPECT_EQ(f->isRotated(), e.rotated) << e.name;
        EXPECT_EQ(f->getOriginalSize(), e.original) << e.name;
        // The sheet is the picture next to the plist.
        EXPECT_EQ(f->getTexture()->getPath(), root_.path() + "texture/common/common.png");
    }
    // The sprite is as large as the untrimmed original, though trim.png covers only 10 x 8 on the
    // sheet.
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("trim.png")->getContentSize(),
              (Size{30, 20}));
}

TEST_F(AtlasTest, MalformedFramesAreSkippedAndMissingNamesLogged) {
    root_.write("texture/bad.png", testing_support::pngBytes(8, 8, engine::Color4B{}));
    // Only good.png fits the 8 x 8 sheet. The rect of garbled.png lacks its size, and outside.png
    // would reach 4 + 8 = 12.
    root_.write("texture/bad.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>
<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>
<key>garbled.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>
<key>outside.png</key><dict><key>frame</key><string>{{4,4},{8,8}}</string>
<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>
</dict></dict></plist>)");
    testing_support::LogCapture log;
    // Loading still succeeds, since faults in single frames do not fail the file.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("bad.plist"));
    EXPECT_TRUE(frames()->hasSpriteFrame("good.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("garbled.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("outside.png"));
    EXPECT_TRUE(log.contains("garbled.png"));
    EXPECT_TRUE(log.contains("outside.png"));

    EXPECT_EQ(frame("no_such.png"), nullptr);
    EXPECT_TRUE(log.contains("no_such.png"));
    // A missing frame gives no sprite at all, not an empty one.
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("no_such.png"), nullptr);
}

TEST_F(AtlasTest, AtlasesThatCannotBeReadLoadNothing) {
    // The sheet gone.png is never written, so this plist is readable but has no picture.
    root_.write("texture/nosheet.plist", testing_support::atlasPlist("gone.png", {8, 8}, {}));
    root_.write("texture/notatlas.plist", R"(<plist version="1.0"><dict/></plist>)");
    testing_support::LogCapture log;
    // Taken after SetUp, so it counts the common atlas, whose frames must survive the three failed
    // loads.
    const std::size_t before = frames()->size();
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("nosheet.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("notatlas.plist"));
    EXPECT_EQ(frames()->size(), before);
    frames()->removeSpriteFrames();
    EXPECT_EQ(frames()->size(), 0U);
}

}  // namespace
