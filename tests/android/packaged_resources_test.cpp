// Resources read from the application package alone, as a phone reads them through its asset
// manager: no resource root on the file system, the shipped files behind the package reader.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/process_state.h"
#include "engine/backends/android/asset_files.h"
#include "engine/config/configuration.h"
#include "engine/layout/layout_loader.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/text/font_cache.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::FileUtils;

// Points the resource root at an empty directory and puts the shipped files behind the package
// reader, so a resource that is found can only have come from the package.
class PackagedResources : public ::testing::Test {
  protected:
    PackagedResources() {
        FileUtils& files = *FileUtils::getInstance();
        files.setResourceRoot(emptyRoot_.path());
        files.setSearchPaths({});
        files.addSearchPath("texture", true);
        files.setPackagedFiles(engine::android::makeFolderAssets(ZUBREL_RESOURCE_ROOT));
    }
    // The singletons outlive the fixture, so what one test loaded is dropped before the next. The
    // temporary root still exists here, because members are destroyed after this body has run.
    ~PackagedResources() override {
        engine::FontCache::getInstance()->clear();
        engine::ProcessState::getInstance()->reset();
    }
    testing_support::TempDir emptyRoot_;
};

TEST_F(PackagedResources, EveryKindOfResourceIsFoundAndReadInThePackage) {
    FileUtils& files = *FileUtils::getInstance();
    const std::string picture = files.fullPathForFilename("coin.png");
    // The bare name gains "texture/" from the fixture's search path, and the prefix marks the
    // result as packaged.
    EXPECT_EQ(picture, std::string(FileUtils::kPackagePrefix) + "texture/coin.png");
    EXPECT_TRUE(files.isFileExist(picture)) << "a packaged full path names its file again";
    EXPECT_FALSE(files.isFileExist("missing.png"));
    // The prefix must not open a way round the name rules: a name that climbs out of the package
    // is refused.
    EXPECT_FALSE(files.isFileExist(std::string(FileUtils::kPackagePrefix) + "../zubrel.json"));

    EXPECT_NE(engine::TextureCache::getInstance()->addImage("coin.png"), nullptr);
    EXPECT_TRUE(
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist"));
    EXPECT_NE(engine::FontCache::getInstance()->getFont("font/NotoSans-Bold.ttf", 24), nullptr);
    EXPECT_TRUE(engine::Configuration::getInstance()->load("config/zubrel.json"));
    engine::Node* layout = engine::LayoutLoader::createNode("cs/announcement.csb");
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->getChildren().empty());
}

TEST_F(PackagedResources, TheFileSystemComesFirstAndNothingIsFoundWithoutThePackage) {
    FileUtils& files = *FileUtils::getInstance();
    // Root and package now hold the same files, so a path without the package prefix shows which
    // of them is asked first.
    files.setResourceRoot(ZUBREL_RESOURCE_ROOT);
    EXPECT_FALSE(FileUtils::isPackagedPath(files.fullPathForFilename("coin.png")));

    files.setResourceRoot(emptyRoot_.path());
    files.setPackagedFiles(nullptr);
    // The same name was resolved a few lines above, so a path remembered from before the change
    // would show up here.
    EXPECT_EQ(files.fullPathForFilename("coin.png"), "");
    EXPECT_TRUE(
        files.getDataFromFile(std::string(FileUtils::kPackagePrefix) + "texture/coin.png").empty());
}

}  // namespace
