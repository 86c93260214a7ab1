/*
 * Checks how pictures become shared textures: which names lead to the same cached entry, when the
 * cache lets an entry go, and when pixels are decoded. Tests write small pictures into a temporary
 * root, load them through the cache singleton and compare pointers, sizes and log lines. The cache
 * and the file lookup are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/image.h"
#include "tests/support/log_capture.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::RefPtr;
using engine::Texture;
using engine::TextureCache;

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(root_.path());
        // The two entries let a picture be named with or without its "texture/" prefix.
        engine::FileUtils::getInstance()->setSearchPaths({"texture", ""});
        cache()->removeAll();
    }
    void TearDown() override {
        // Drains the pool first, so that references still waiting there are released before the
        // cache gives up its own. This runs before root_ is destroyed.
        engine::AutoreleasePool::getInstance()->drain();
        cache()->removeAll();
    }
    static TextureCache* cache() { return TextureCache::getInstance(); }

    testing_support::TempDir root_;
};

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndKnowsThePixelSize) {
    root_.write("texture/snow.png", testing_support::pngBytes(32, 16, engine::Color4B{}));
    // The bare name is found through the "texture" search path, the prefixed one through the root,
    // and the absolute one directly. All three resolve to one full path, hence a cache size of 1.
    Texture* bare = cache()->addImage("snow.png");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getPixelsWide(), 32);
    EXPECT_EQ(bare->getPixelsHigh(), 16);
    // Two names of one file are one texture.
    EXPECT_EQ(cache()->addImage("texture/snow.png"), bare);
    EXPECT_EQ(cache()->getTextureForKey("snow.png"), bare);
    EXPECT_EQ(cache()->getTextureForKey(root_.path() + "texture/snow.png"), bare);
    EXPECT_EQ(cache()->size(), 1U);
}

TEST_F(TextureCacheTest, MissingFilesAndNonPicturesMakeNoTexture) {
    // This file exists but holds no picture, so it fails at reading the image, while missing.png
    // fails at the lookup. Both must leave the cache empty and name the file in the log.
    root_.write("texture/avatar.png", "<html>not a picture</html>");
    testing_support::LogCapture log;
    EXPECT_EQ(cache()->addImage("avatar.png"), nullptr);
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->size(), 0U);
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("avatar.png"));
}

TEST_F(TextureCacheTest, RemovingForgetsTheTextureButItsHoldersKeepIt) {
    root_.write("texture/bg.png", testing_support::pngBytes(4, 4, engine::Color4B{}));
    // The reference outlives the cache entry. It also makes the last comparison meaningful: while
    // the old texture is alive, a new one cannot be given the same address.
    RefPtr<Texture> held = cache()->addImage("bg.png");
    cache()->removeTextureForKey("bg.png");
    EXPECT_EQ(cache()->getTextureForKey("bg.png"), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 4);
    Texture* again = cache()->addImage("bg.png");
    EXPECT_NE(again, held.get());
}

TEST_F(TextureCacheTest, ShortOfMemoryOnlyTexturesNothingElseHoldsAreDropped) {
    root_.write("texture/shown.png", testing_support::pngBytes(2, 2, engine::Color4B{}));
    root_.write("texture/unused.png", testing_support::pngBytes(2, 2, engine::Color4B{}));
    RefPtr<Texture> shown = cache()->addImage("shown.png");
    // The result is not stored, so after the drain below the cache is the sole holder of this
    // texture. Without the drain the pool would still count as a user.
    ASSERT_NE(cache()->addImage("unused.png"), nullptr);
    // As between frames, when the director has drained the pool.
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(cache()->removeUnusedTextures(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("shown.png"), shown.get());
    EXPECT_EQ(cache()->getTextureForKey("unused.png"), nullptr);
    // The shown texture is still held by the test, so a second sweep finds nothing to drop.
    EXPECT_EQ(cache()->removeUnusedTextures(), 0u);
}

TEST_F(TextureCacheTest, DecodedImagesAreCachedUnderTheirKey) {
    engine::Image image;
    const std::string png = testing_support::pngBytes(6, 3, engine::Color4B{});
    ASSERT_TRUE(
        image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    Texture* texture = cache()->addImage(image, "net/0a1b");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(cache()->getTextureForKey("net/0a1b"), texture);
    // A key already in the cache wins before the image is looked at, so even an empty image
    // returns the stored texture. Under a new key the same empty image gives null.
    EXPECT_EQ(cache()->addImage(engine::Image(), "net/0a1b"), texture);
    testing_support::LogCapture log;
    EXPECT_EQ(cache()->addImage(engine::Image(), "net/empty"), nullptr);
}

// Loading keeps only the size from the picture's header; the pixels come from the file each
// time a backend asks (an upload, or another after a lost context), never from a kept copy.
TEST_F(TextureCacheTest, PicturesAreDecodedOnlyWhenTheirPixelsAreAskedFor) {
    const std::string file =
        root_.write("texture/tile.png", testing_support::pngBytes(3, 2, [](int x, int y) {
                        return engine::Color4B{static_cast<uint8_t>(x * 100),
                                               static_cast<uint8_t>(y * 100), 7, 255};
                    }));
    Texture* texture = cache()->addImage("tile.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_TRUE(texture->getPixels().empty());
    // Asking twice stands for two uploads; the second must deliver the pixels again although
    // nothing was kept.
    for (int upload = 0; upload < 2; ++upload) {
        std::vector<uint8_t> seen;
        // The bytes are copied out inside the callback, because the pointer is handed over for the
        // call and need not be valid afterwards. The size is 3 * 2 pixels of 4 bytes, 24 in all.
        ASSERT_TRUE(
            texture->withPixels([&](const uint8_t* rgba) { seen.assign(rgba, rgba + 3 * 2 * 4); }));
        // Pixel (1, 0) starts at byte 4 and its red is 1 * 100. Row 1 starts at byte 3 * 4 = 12,
        // so the green of (0, 1) is byte 13. Byte 2 is the constant blue of the first pixel.
        EXPECT_EQ(seen[4], 100);          // (1, 0) red
        EXPECT_EQ(seen[3 * 4 + 1], 100);  // (0, 1) green
        EXPECT_EQ(seen[2], 7);
    }
    // A file that changed under the texture is refused rather than read past its size.
    root_.write("texture/tile.png", testing_support::pngBytes(1, 1, engine::Color4B{}));
    testing_support::LogCapture log;
    bool called = false;
    EXPECT_FALSE(texture->withPixels([&](const uint8_t*) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.contains("tile.png"));
    EXPECT_EQ(file, texture->getPath());
}

TEST_F(TextureCacheTest, BlankTexturesHaveASizeAndNoPixels) {
    RefPtr<Texture> blank = Texture::createBlank(16, 8);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->getContentSize().width, 16);
    EXPECT_TRUE(blank->getPixels().empty());
    // The optional tells a callback that never ran (no value) from one that ran with a null
    // pointer, which is how a blank texture says it has no pixels to upload.
    std::optional<const uint8_t*> given;
    EXPECT_TRUE(blank->withPixels([&](const uint8_t* rgba) { given = rgba; }));
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(*given, nullptr);
    testing_support::LogCapture log;
    EXPECT_FALSE(Texture::createBlank(0, 8));
}

}  // namespace
