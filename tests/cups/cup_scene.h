// A headless scene with the real resource root, atlases, font and a recording audio player,
// for tests of the glass nodes.
#pragma once

#include <gtest/gtest.h>

#include "content/drink/drink.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/resources/file_utils.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "engine/text/font_cache.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace cups_testing {

class CupScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils& files = *engine::FileUtils::getInstance();
        files.setResourceRoot(ZUBREL_RESOURCE_ROOT);
        files.setSearchPaths({"texture", ""});
        files.setWritablePath(writable.path());
        engine::SettingsStore::getInstance()->reload();
        for (const char* atlas : {"common/common.plist", "pot/pot.plist", "help/help.plist"}) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas));
        }
        zubrel::StringManager::getInstance()->setLanguage("en");
        zubrel::FontManager::getInstance()->setFontName();
        engine::setAudio(&audio);
        scene = harness.runEmptyScene();
    }
    void TearDown() override {
        engine::setAudio(nullptr);
        // Fonts go before the process's static teardown, which would free them out of order.
        engine::FontCache::getInstance()->clear();
    }

    // The drink every cup of the tests pours.
    static zubrel::Drink* drink() { return zubrel::Drink::getDrinkOrDefault("orange_juice"); }

    testing_support::TempDir writable;
    testing_support::Harness harness;
    engine::RecordingAudio audio;
    engine::Scene* scene = nullptr;
};

}  // namespace cups_testing
