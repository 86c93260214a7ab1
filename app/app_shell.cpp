#include "app/app_shell.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_state_profile_sync.h"
#include "app/launch_layer.h"
#include "app/loading_layer.h"
#include "app/unsaved_progress_notice.h"
#include "content/db/db_manager.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/base/installation.h"
#include "engine/config/configuration.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "engine/text/label.h"
#include "platform/ad_controller.h"
#include "platform/host_queries.h"
#include "platform/host_wrappers.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "screens/announcement_layer.h"
#include "screens/challenge_layer.h"
#include "screens/christmas_get_drink_layer.h"
#include "screens/help_layer.h"
#include "screens/shop_buy_layer.h"
#include "screens/shop_layer.h"
#include "screens/vs_match_layer.h"
#include "screens/welcome_back_layer.h"
#include "screens/welcome_layer.h"

namespace zubrel {

namespace {

// Loaded in this order; every frame name the game uses is in one of them.
constexpr const char* kAtlases[] = {"common/common.plist", "common/christmas.plist",
                                    "common/other.plist", "pot/pot.plist", "help/help.plist"};

}  // namespace

AppShell::AppShell() {
    instance_ = this;
    // The logins the kit starts send the game state's profile requests (a test may replace
    // them once the application exists).
    installGameStateProfileSync();
}

AppShell::~AppShell() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void AppShell::initGLContextAttrs() {
    setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool AppShell::applicationDidFinishLaunching() {
    engine::FileUtils::getInstance()->addSearchPath("texture", true);
    // System-font labels and glyphs missing from a font fall back to this broad face.
    engine::Label::setSystemFontFile("font/NotoSans-Bold.ttf");
    engine::Director* director = engine::Director::getInstance();
    director->setContentScaleFactor(1.0F);
    // The design resolution (720 x 1280, height fixed) is the director's own rule.
    // Without its resources or its configuration (which holds the database key) the game
    // could only play on unsaved: it stops with a message instead.
    if (!installationIsUsable()) {
        return true;
    }
    DBManager* db = DBManager::getInstance();
    db->configureFromEngine();
    db->initDatabase();
    // The device id and country come from the host.
    GameState::getInstance()->setHostQueries(hostQueries());
    GameState::getInstance()->loadGameState();
    AdController::getInstance()->setLoadingHider([] { LoadingLayer::hideLoadingLayer(); });
    srand48(static_cast<long>(engine::clock().unixSeconds()));
    director->runWithScene(LaunchLayer::createScene());
    return true;
}

bool AppShell::installationIsUsable() {
    const std::string& root = engine::FileUtils::getInstance()->resourceRoot();
    std::error_code ignored;
    if (root.empty() || !std::filesystem::is_directory(root, ignored)) {
        engine::installation::reportBroken(root.empty()
                                               ? std::string("no resource folder is set")
                                               : "the resource folder " + root + " is missing");
        return false;
    }
    engine::Configuration& configuration = *engine::Configuration::getInstance();
    configuration.load("config/zubrel.json");
    if (!configuration.fault().empty()) {
        engine::installation::reportBroken(configuration.fault());
        return false;
    }
    return true;
}

void AppShell::runSecondStage() {
    initVQSDK();
    StringManager* strings = StringManager::getInstance();
    strings->chooseFirstLanguage(getDeviceLanguage());
    strings->loadStrings();
    FontManager::getInstance()->setFontName();
    Drink::initDrinks();
    for (const char* atlas : kAtlases) {
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas)) {
            engine::installation::reportBroken(std::string("the atlas ") + atlas +
                                               " is missing or damaged");
        }
    }
    auto& settings = *engine::SettingsStore::getInstance();
    rateStatus_ =
        settings.getIntegerForKey(settings::kRateStatus.name, settings::kRateStatus.fallback);
    RVReachability::getInstance();
    tutorialStatus_ = settings.getIntegerForKey(settings::kTutorialStatus.name,
                                                settings::kTutorialStatus.fallback);
    installScreens();
    engine::Scene* mainScene = MainLayer::createScene();
    addUnsavedProgressNotice(mainScene);
    engine::Director::getInstance()->replaceScene(mainScene);
}

void AppShell::installScreens() {
    ShopBuyLayer::installAsHudShop();
    ResultLayer::setDrinkShopSceneFactory(&ShopLayer::createScene);
    ChallengeLayer::installOnRounds();
    WelcomeBackLayer::installOnRounds();
    HelpLayer::installOnRounds();
    AnnouncementLayer::installOnGameState();
    VSMatchLayer::installOnRounds();
    ResultLayer::setSeasonalDrinkBuilder([](ResultLayer& panel, int tier) -> engine::Node* {
        ChristmasGetDrinkLayer* dialog = ChristmasGetDrinkLayer::create();
        if (dialog) {
            dialog->setDrink(tier);
            panel.addChild(dialog, 100);
        }
        return dialog;
    });
    // The rounds open these screens; they are built on top of the rounds, so they are handed
    // over here rather than named by the rounds. A builder set before start-up is kept.
    if (MainLayer::hasMenuBuilder()) {
        return;
    }
    MainLayer::setMenuBuilder([](MainLayer& round) -> engine::Node* {
        WelcomeLayer* menu = WelcomeLayer::create();
        if (!menu) {
            return nullptr;
        }
        menu->setMainLayer(&round);
        round.addChild(menu, 1);
        menu->checkBonus();
        return menu;
    });
}

void AppShell::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::audio().pauseBackgroundMusic();
}

void AppShell::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    GameState::getInstance()->loadGameState();
    engine::audio().resumeBackgroundMusic();
}

}  // namespace zubrel
