#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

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
        engine::FileUtils::getInstance()->setSearchPaths({"texture", ""});
        cache()->removeAll();
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->drain();
        cache()->removeAll();
    }
    static TextureCache* cache() { return TextureCache::getInstance(); }

    testing_support::TempDir root_;
};

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndKnowsThePixelSize) {
    root_.write("texture/snow.png", testing_support::pngBytes(32, 16, engine::Color4B{}));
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
    RefPtr<Texture> held = cache()->addImage("bg.png");
    cache()->removeTextureForKey("bg.png");
    EXPECT_EQ(cache()->getTextureForKey("bg.png"), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 4);
    Texture* again = cache()->addImage("bg.png");
    EXPECT_NE(again, held.get());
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
    EXPECT_EQ(cache()->addImage(engine::Image(), "net/0a1b"), texture);
    testing_support::LogCapture log;
    EXPECT_EQ(cache()->addImage(engine::Image(), "net/empty"), nullptr);
}

}  // namespace
