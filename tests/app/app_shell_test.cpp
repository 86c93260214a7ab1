/*
 * Boots the whole game on a temporary data folder and checks what start-up, a restart and a trip
 * to the background leave behind. The tests move time on through the harness and then read the
 * scene, the shell and the process-wide singletons. Two boots on one folder stand for two starts
 * of the same installation, so the first game is closed by its scope before the second begins.
 * Most checks need reachMainScene() to have succeeded first.
 */
#include "app/app_shell.h"

#include <gtest/gtest.h>

#include "app/launch_layer.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/config/configuration.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "rounds/main_layer.h"
#include "tests/support/game_boot.h"

namespace {

using testing_support::GameBoot;
using testing_support::TempDir;

// Gives the running scene's first child, or null when there is no scene or it is empty. It does
// not check the type, so callers cast the result to learn whether the launch layer is still
// showing.
engine::Node* launchLayer(GameBoot& game) {
    engine::Scene* scene = game.harness().scene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

TEST(AppShell, TheLaunchScreenShowsAndTheMainSceneReplacesItAfterTheWait) {
    TempDir data;
    GameBoot game(data);
    auto* launch = dynamic_cast<zubrel::LaunchLayer*>(launchLayer(game));
    ASSERT_NE(launch, nullptr);
    auto* white = dynamic_cast<engine::LayerColor*>(launch->getChildren().front());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getColor(), (engine::Color3B{255, 255, 255}));
    bool logoCentred = false;
    for (engine::Node* child : launch->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child)) {
            // The expected point is the middle of a 720 x 1280 screen.
            logoCentred = child->getPosition() == engine::Vec2{360, 640};
        }
    }
    EXPECT_TRUE(logoCentred);

    // The back key on the launch screen changes nothing; start-up goes on.
    game.harness().pressBack();
    // A step shorter than the launch wait, so the launch layer must still be there afterwards.
    game.harness().step(0.125);
    EXPECT_NE(dynamic_cast<zubrel::LaunchLayer*>(launchLayer(game)), nullptr);
    ASSERT_TRUE(game.reachMainScene());
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("coin.png"), nullptr);
}

TEST(AppShell, TheDeviceLanguageIsTakenOnTheFirstStartOnly) {
    TempDir data;
    {
        GameBoot game(data, "pl-PL");
        ASSERT_TRUE(game.reachMainScene());
        EXPECT_EQ(zubrel::StringManager::getInstance()->getLanguage(), "pl");
        EXPECT_EQ(zubrel::FontManager::getInstance()->getFontName(), "font/Antonio-Bold.ttf");
    }
    {
        // Same folder, other device language: the "pl" kept from the first start has to win over
        // "ja".
        GameBoot game(data, "ja-JP");
        ASSERT_TRUE(game.reachMainScene());
        EXPECT_EQ(zubrel::StringManager::getInstance()->getLanguage(), "pl");
    }
    TempDir other;
    // A new folder makes this a first start again; "nl" ends up as English.
    GameBoot game(other, "nl-NL");
    ASSERT_TRUE(game.reachMainScene());
    EXPECT_EQ(zubrel::StringManager::getInstance()->getLanguage(), "en");
}

TEST(AppShell, BackgroundStopsTheLoopAndTheMusicAndForegroundResumesWithoutRebuilding) {
    TempDir data;
    GameBoot game(data);
    ASSERT_TRUE(game.reachMainScene());
    engine::Scene* mainScene = game.harness().scene();
    game.audio().playBackgroundMusic("audio/bgm_welcome.mp3", true);

    game.shell().application().applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(game.audio().isMusicPaused());
    const auto frames = engine::Director::getInstance()->getTotalFrames();
    // Time passes while the loop is stopped, and the frame count must not move.
    game.harness().step(1);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames);

    game.shell().application().applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(game.audio().isMusicPaused());
    game.harness().step();
    // The same scene pointer as before the pause shows that the main scene was kept.
    EXPECT_EQ(game.harness().scene(), mainScene);
}

TEST(AppShell, StatusMirrorsComeFromTheSettingsAndTheirSettersDoNotWrite) {
    TempDir data;
    {
        GameBoot game(data);
        engine::SettingsStore::getInstance()->setIntegerForKey("rate_status", 2);
        engine::SettingsStore::getInstance()->setIntegerForKey("tutorial_status", 1);
        // Flushed before this game ends, so that the next one finds both values in the stored
        // settings.
        engine::SettingsStore::getInstance()->flush();
    }
    GameBoot game(data, "en", GameBoot::Menu::Shown, {720, 1280},
                  GameBoot::FirstRoundHelp::AsStored);
    ASSERT_TRUE(game.reachMainScene());
    EXPECT_EQ(game.shell().getRateStatus(), 2);
    EXPECT_EQ(game.shell().getTutorialStatus(), 1);
    game.shell().setTutorialStatus(5);
    // The shell now holds 5 while the store still has the 1 written earlier.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("tutorial_status", 0), 1);
}

TEST(AppShell, AWholeStartUpLogsNoSecret) {
    TempDir data;
    GameBoot game(data);
    ASSERT_TRUE(game.reachMainScene());
    game.harness().step(1);
    const std::string log = game.harness().log().text();
    // With an empty log the searches below would pass without proving anything.
    EXPECT_FALSE(log.empty());
    int secrets = 0;
    for (const std::string& key : engine::Configuration::knownKeys()) {
        if (!engine::Configuration::isSecret(key)) {
            continue;
        }
        const std::string value = engine::Configuration::getInstance()->getString(key);
        // Searching for an empty string matches at position 0, which would look like a leak; an
        // unset secret therefore stops the test here, under its own key.
        ASSERT_FALSE(value.empty()) << key;
        ++secrets;
        EXPECT_EQ(log.find(value), std::string::npos) << key << " appears in the log";
    }
    // Guards against a loop that skipped every key and so checked nothing.
    EXPECT_GE(secrets, 3);
}

}  // namespace
