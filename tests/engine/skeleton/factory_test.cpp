/*
 * Loads skeleton and atlas files through the shared Factory and builds armature displays from them
 * by name. A display needs both a skeleton and an atlas registered under the same name, so the
 * tests load one or both and then look at the result and the log. The factory and the texture
 * cache are singletons, which is why the fixture empties them after each test.
 */
#include "engine/skeleton/factory.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "tests/engine/skeleton/fixture.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::skeleton::Factory;

class SkeletonFactoryTest : public ::testing::Test {
  protected:
    // Runs before harness_ is destroyed, so a display added to the scene is still there when the
    // factory and cache are emptied.
    void TearDown() override {
        Factory::getInstance()->clear();
        engine::TextureCache::getInstance()->removeAll();
    }
    testing_support::Harness harness_;
};

TEST_F(SkeletonFactoryTest, LoadsBothFilesUnderANameAndBuildsTheArmature) {
    Factory* factory = Factory::getInstance();
    ASSERT_TRUE(factory->loadSkeletonFile(skeleton_test::fixturePath("skeleton.xml"), "tx01"));
    ASSERT_TRUE(factory->loadTextureAtlasFile(skeleton_test::fixturePath("texture.xml"), "tx01"));
    // The atlas image next to the atlas file, through the texture cache.
    engine::Texture* texture = engine::TextureCache::getInstance()->getTextureForKey(
        skeleton_test::fixturePath("texture.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);

    engine::skeleton::ArmatureDisplay* display = factory->buildArmatureDisplay("21001", "tx01");
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->hasAnimation("ready"));
    EXPECT_TRUE(display->play("ready"));
    harness_.runEmptyScene()->addChild(display);
    harness_.step();
    // Body and hand share one atlas texture, so a frame costs a single draw.
    EXPECT_EQ(harness_.renderer().drawCount(), 1U);

    EXPECT_EQ(factory->buildArmatureDisplay("99999", "tx01"), nullptr);
    EXPECT_TRUE(harness_.log().contains("no armature 99999"));
    // Without a data name the first skeleton holding the armature is used.
    EXPECT_NE(factory->buildArmatureDisplay("21001"), nullptr);
}

TEST_F(SkeletonFactoryTest, RefusesMissingFilesPicturesOutsideTheImageAndAMissingAtlas) {
    Factory* factory = Factory::getInstance();
    EXPECT_FALSE(factory->loadSkeletonFile("res/none/skeleton.xml", "none"));
    EXPECT_TRUE(harness_.log().contains("res/none/skeleton.xml"));

    testing_support::TempDir dir;
    const std::string xml =
        dir.write("texture.xml",
                  "<TextureAtlas name='big' imagePath='image.png'>"
                  "<SubTexture name='a' x='40' y='0' width='30' height='10'/></TextureAtlas>");
    // This loader ignores the path, so image.png need not exist and the size is known: the picture
    // spans x 40 to 70 on a 64 wide image.
    factory->setTextureLoader([](const std::string&) {
        return engine::Texture::create(64, 32, std::vector<uint8_t>(64 * 32 * 4, 0));
    });
    EXPECT_FALSE(factory->loadTextureAtlasFile(xml));
    EXPECT_TRUE(harness_.log().contains("SubTexture 'a' reaches outside the 64x32 image"));
    // A refused atlas must not stay registered, not even under its own valid name.
    EXPECT_FALSE(factory->hasTextureAtlas("big"));
    // The factory outlives the test, so a loader that goes through the texture cache is put back
    // in place of the stub.
    factory->setTextureLoader([](const std::string& path) {
        return engine::TextureCache::getInstance()->addImage(path);
    });

    // A skeleton without an atlas of its name cannot be drawn.
    ASSERT_TRUE(factory->loadSkeletonFile(skeleton_test::fixturePath("skeleton.xml")));
    EXPECT_TRUE(factory->hasSkeleton("tx01"));
    EXPECT_EQ(factory->buildArmatureDisplay("21001", "tx01"), nullptr);
    EXPECT_TRUE(harness_.log().contains("no texture atlas named tx01"));
}

}  // namespace
