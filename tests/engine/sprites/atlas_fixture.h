// A resource root with one atlas ("common/common.plist" over a 128 x 64 sheet) for sprite tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace sprites_test {

// Sheet size as floats, used for the plist and to turn texture coordinates back into pixels. The
// picture written in SetUp repeats 128 and 64 as integers, so the values must change together.
inline constexpr float kSheetWide = 128;
inline constexpr float kSheetHigh = 64;

// Loads the atlas before each test and empties the caches after it.
class AtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        using testing_support::AtlasFrame;
        // One plain colour is enough, since the tests compare coordinates and not pixels. For the
        // same reason frames may overlap on the sheet, as cup_rec_side.png and cup_rec_bottom.png
        // do.
        root_.write("texture/common/common.png",
                    testing_support::pngBytes(128, 64, engine::Color4B{255, 255, 255, 255}));
        // Each entry gives name, sheet rect, offset of the trimmed picture's centre, rotation and
        // original size. Tests repeat these numbers in their expectations.
        root_.write(
            "texture/common/common.plist",
            testing_support::atlasPlist(
                "common.png", {kSheetWide, kSheetHigh},
                {
                    AtlasFrame{"plain.png", {{0, 0}, {20, 10}}, {0, 0}, false, {20, 10}},
                    AtlasFrame{"trim.png", {{20, 0}, {10, 8}}, {3, -2}, false, {30, 20}},
                    AtlasFrame{"rot.png", {{40, 0}, {16, 6}}, {0, 0}, true, {16, 6}},
                    AtlasFrame{"cup_rec_side.png", {{50, 0}, {14, 50}}, {}, false, {14, 50}},
                    AtlasFrame{"cup_rec_top.png", {{64, 0}, {50, 5}}, {}, false, {50, 5}},
                    AtlasFrame{"line_red.png", {{64, 10}, {5, 5}}, {}, false, {5, 5}},
                    AtlasFrame{"cup_rec_bottom.png", {{0, 20}, {100, 40}}, {}, false, {100, 40}},
                }));
        engine::FileUtils::getInstance()->setResourceRoot(root_.path());
        // "texture" comes first, so "common/common.plist" is found at texture/common/common.plist.
        engine::FileUtils::getInstance()->setSearchPaths({"texture", ""});
        ASSERT_TRUE(frames()->addSpriteFramesWithFile("common/common.plist"));
    }
    void TearDown() override {
        // Autoreleased sprites let go of their frames before the caches are emptied, frames first
        // and then textures.
        engine::AutoreleasePool::getInstance()->drain();
        frames()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAll();
    }
    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }
    // Null, with a log entry, for an unknown name.
    static engine::SpriteFrame* frame(const std::string& name) {
        return frames()->getSpriteFrameByName(name);
    }

    testing_support::TempDir root_;
};

}  // namespace sprites_test
