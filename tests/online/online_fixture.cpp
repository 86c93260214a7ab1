/*
 * Puts the engine and game singletons into a known state before each online test and takes that
 * state down afterwards. The order of setup matters: the clock and file paths come first, then the
 * configuration read through those paths, then settings, database and game state. Teardown ends by
 * searching the log, so each test on this fixture also checks that neither the application key nor
 * the nonce salt was written there.
 */
#include "tests/online/online_fixture.h"

#include "content/db/db_manager.h"
#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "engine/config/configuration.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"

namespace online_testing {

void OnlineTest::SetUp() {
    engine::setClock(&clock_);
    auto& files = *engine::FileUtils::getInstance();
    files.setWritablePath(dir_.path());
    // The constants are spliced into the JSON so that tests can compare results with the same
    // values. The file has to exist before the load below looks it up through the search path.
    dir_.write("res/config/online.json", std::string(R"({
        "database_key": "unused", "server_base_url": ")") +
                                             kBaseUrl + R"(",
        "app_id": ")" + kAppId + R"(", "app_key": ")" +
                                             kAppKey + R"(",
        "nonce_salt": ")" + kNonceSalt + R"(", "kit_app_id": "1", "kit_app_key": "k",
        "kit_region": "us", "store_url": "s", "fanpage_url": "f", "share_picture_url": "p"})");
    files.setSearchPaths({dir_.path() + "res/"});
    engine::Configuration::getInstance()->load("config/online.json");
    // Stops the setup if the configuration was not read, and prints the log to show why.
    ASSERT_EQ(engine::Configuration::getInstance()->getString("app_key"), kAppKey) << log_.text();
    engine::SettingsStore::getInstance()->reload();
    zubrel::DBManager::getInstance()->initDatabase();
    zubrel::GameState* state = zubrel::GameState::getInstance();
    // Set before the state is loaded, so that the fixed device id is in place by then.
    state->setHostQueries({[] { return std::string(kDeviceId); }, {}});
    state->loadGameState();
}

void OnlineTest::TearDown() {
    zubrel::GameState::destroyInstance();
    zubrel::overrideGameServerBaseUrl({});
    engine::Configuration::getInstance()->load("config/none.json");
    // The clock is a member of the fixture, so the engine has to let go of it before the fixture
    // is destroyed.
    engine::setClock(nullptr);
    EXPECT_FALSE(log_.contains(kAppKey)) << "the application key reached the log";
    EXPECT_FALSE(log_.contains(kNonceSalt)) << "the nonce salt reached the log";
}

}  // namespace online_testing
