#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "server/server_settings.h"
#include "tests/support/temp_dir.h"

namespace zubrel::server {
namespace {

TEST(ServerSettingsFile, TheShippedServerSignsLikeTheShippedGame) {
    ServerSettings settings;
    std::string error;
    ASSERT_TRUE(loadSettingsFile(ZUBREL_SERVER_CONFIG, settings, error)) << error;
    settings.dataDir = "/tmp";
    EXPECT_TRUE(validateSettings(settings, error)) << error;

    std::ifstream file(std::string(ZUBREL_RESOURCE_ROOT) + "/config/zubrel.json");
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document game;
    game.Parse(text.str().c_str());
    ASSERT_TRUE(game.IsObject());
    EXPECT_EQ(settings.appId, game["app_id"].GetString());
    EXPECT_TRUE(settings.appKey == game["app_key"].GetString()) << "the application keys differ";
    EXPECT_TRUE(settings.nonceSalt == game["nonce_salt"].GetString()) << "the nonce salts differ";
}

TEST(ServerSettingsFile, FaultsAreReportedWithoutSecretValues) {
    testing_support::TempDir folder;
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"port": "80"})", "port"},
        {R"({"port": 70000})", "port"},
        {R"({"colour": "red"})", "unknown member"},
        {R"({"picture_hosts": "one"})", "picture_hosts"},
        {R"({"http_threads": 0})", "http_threads"},
    };
    for (const auto& c : cases) {
        ServerSettings settings;
        std::string error;
        EXPECT_FALSE(loadSettingsFile(folder.write("server.json", c.json), settings, error))
            << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    ServerSettings settings;
    std::string error;
    EXPECT_FALSE(loadSettingsFile(folder.path() + "missing.json", settings, error));

    ASSERT_TRUE(loadSettingsFile(
        folder.write("bad-key.json", R"({"app_id": "1000000001", "app_key": "SECRET-not-hex",
        "nonce_salt": "0123456789abcd", "data_dir": "/tmp"})"),
        settings, error))
        << error;
    EXPECT_FALSE(validateSettings(settings, error));
    EXPECT_NE(error.find("app_key"), std::string::npos);
    EXPECT_EQ(error.find("SECRET"), std::string::npos);
}

TEST(ServerSettingsFile, SqlitePathsAreTakenInTheDataFolderAndUrisAsGiven) {
    ServerSettings settings;
    settings.dataDir = "/data";
    settings.database = "a.sqlite";
    EXPECT_EQ(resolvedDatabase(settings), "/data/a.sqlite");
    settings.database = "/elsewhere/b.sqlite";
    EXPECT_EQ(resolvedDatabase(settings), "/elsewhere/b.sqlite");
    settings.database = "postgresql:///zubrel?host=/run/postgresql";
    EXPECT_EQ(resolvedDatabase(settings), settings.database);
}

}  // namespace
}  // namespace zubrel::server
