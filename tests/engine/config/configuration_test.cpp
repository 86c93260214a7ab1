/*
 * Checks how the configuration is loaded from JSON, what it falls back to, and what it reports.
 * Three outcomes are kept apart: load() returns false for anything out of order, the log names the
 * problem without giving away secret values, and fault() is set only for a file the build cannot
 * work with. The Configuration is one shared instance whose values change with each load, so tests
 * that read values load a file first. Damaged files are written to the fixture's temporary
 * directory, several of them derived from the shipped file.
 */
#include "engine/config/configuration.h"

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Configuration;

class ConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set again before each test, because FileUtils is shared and another test may have
        // pointed it elsewhere.
        engine::FileUtils::getInstance()->setResourceRoot(ZUBREL_TEST_RESOURCES);
        engine::FileUtils::getInstance()->setSearchPaths({""});
    }
    static Configuration& config() { return *Configuration::getInstance(); }

    testing_support::TempDir dir_;
};

TEST_F(ConfigurationTest, TheShippedFileSetsEveryKeyInTheExpectedForm) {
    ASSERT_TRUE(config().load("config/zubrel.json"));
    EXPECT_EQ(config().getString("database_key"), "zubrel_2016_1122_0947");
    EXPECT_EQ(config().getString("kit_region"), "us");
    // Only the shape of these values is checked, so they can change without touching the test.
    const struct {
        const char* key;
        const char* pattern;
    } forms[] = {
        {"server_base_url", "https?://[^/]+"}, {"app_id", "[0-9]{10}"},
        {"app_key", "[0-9a-f]{32}"},           {"nonce_salt", "[0-9a-f]{14}"},
        {"kit_app_id", "[0-9]{10}"},           {"kit_app_key", "[0-9a-f]{32}"},
        {"store_url", "https?://.+"},          {"fanpage_url", "https?://.+"},
        {"share_picture_url", "https?://.+"},  {"social_graph_url", "https://[^/]+"},
    };
    for (const auto& form : forms) {
        // regex_match() must cover the whole value: "[0-9]{10}" accepts exactly ten digits, not a
        // longer number that contains ten.
        EXPECT_TRUE(std::regex_match(config().getString(form.key), std::regex(form.pattern)))
            << form.key;
    }
    EXPECT_EQ(config().getString("no_such_key"), "");
}

TEST_F(ConfigurationTest, SecretsAreTheKeysAndSaltNotThePublicValues) {
    for (const char* key : {"database_key", "app_key", "nonce_salt", "kit_app_key"}) {
        EXPECT_TRUE(Configuration::isSecret(key)) << key;
    }
    for (const char* key : {"server_base_url", "app_id", "kit_app_id", "kit_region", "store_url",
                            "fanpage_url", "share_picture_url", "social_graph_url", "unknown"}) {
        EXPECT_FALSE(Configuration::isSecret(key)) << key;
    }
}

TEST_F(ConfigurationTest, ABadFileGivesALogLineAndTheDefaultsWithoutSecrets) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"truncated", R"({"database_key": "zubrel_2016_1122_0947", "app_key": "0123)"},
        {"not an object", R"(["zubrel_2016_1122_0947"])"},
        {"wrong type", R"({"database_key": 42, "server_base_url": "http://other.example"})"},
    };
    // Each round overwrites the same file and captures its own log, so a line from an earlier case
    // cannot satisfy a later one.
    for (const auto& c : cases) {
        const std::string path = dir_.write("bad.json", c.text);
        const testing_support::LogCapture log;
        EXPECT_FALSE(config().load(path)) << c.what;
        EXPECT_TRUE(log.contains("bad.json")) << c.what << "\n" << log.text();
        // Holds for the truncated text as well, where the key and its value are complete before
        // the cut: nothing is taken from text that does not parse.
        EXPECT_EQ(config().getString("database_key"), "") << c.what;
    }
    // Valid members of a partly wrong file are still taken.
    EXPECT_EQ(config().getString("server_base_url"), "http://other.example");

    const testing_support::LogCapture log;
    EXPECT_FALSE(config().load(dir_.path() + "missing.json"));
    EXPECT_TRUE(log.contains("missing.json"));
    // The address taken from the previous file is gone: a failed load starts from the defaults and
    // does not keep older values.
    EXPECT_EQ(config().getString("server_base_url"), "https://gameserver.zubrel.example");
}

TEST_F(ConfigurationTest, NoSecretValueEverReachesTheLog) {
    ASSERT_TRUE(config().load("config/zubrel.json"));
    // Filled in the order of knownKeys(); the broken copies below pick their secrets by index, so
    // a change of that order changes what they contain.
    std::vector<std::string> secrets;
    for (const std::string& key : Configuration::knownKeys()) {
        if (Configuration::isSecret(key)) {
            secrets.push_back(config().getString(key));
            // An empty value would be found in any text and make the search at the end
            // meaningless.
            ASSERT_FALSE(secrets.back().empty()) << key;
        }
    }
    const std::string shipped =
        engine::FileUtils::getInstance()->getStringFromFile("config/zubrel.json");

    const testing_support::LogCapture log;
    config().load("config/zubrel.json");
    // Broken copies of the shipped file: cut inside a secret, a secret under an unknown key,
    // a secret where a string is wrong, a secret key missing.
    const std::size_t insideSecret = shipped.find(secrets[1]) + 10;
    // Joined to a new opening brace, the text from here on is a valid object without the members
    // before it, the database key among them.
    const std::size_t afterDatabaseKey = shipped.find("\"server_base_url\"");
    ASSERT_LT(insideSecret, shipped.size());
    ASSERT_LT(afterDatabaseKey, shipped.size());
    // The first copy ends ten characters into a secret, leaving a string without its closing
    // quote, the kind of text a parser's error message might quote.
    const std::string broken[] = {
        std::string(shipped, 0, insideSecret),
        R"({"database_kee": ")" + secrets[0] + "\"}",
        R"({"nonce_salt": [")" + secrets[2] + "\"]}",
        std::string("{").append(shipped, afterDatabaseKey),
    };
    for (const std::string& text : broken) {
        config().load(dir_.write("broken.json", text));
    }
    // At least as many lines as there are broken copies; without this, a log that stayed silent
    // would pass the search below.
    ASSERT_GE(log.lines().size(), 4U);
    for (const std::string& secret : secrets) {
        EXPECT_EQ(log.text().find(secret), std::string::npos) << log.text();
    }
}

TEST_F(ConfigurationTest, AnUnknownKeyIsLoggedByItsLengthOnly) {
    // The text built from this drops the opening brace with substr(1) and puts one more member in
    // front, so the file stays valid JSON and the unknown key is its only new trouble.
    const std::string shipped =
        engine::FileUtils::getInstance()->getStringFromFile("config/zubrel.json");
    // The value of a secret pasted where its name belongs.
    const std::string mistyped =
        "{\"zubrel_2016_1122_0947\": \"database_key\", " + shipped.substr(1);
    const testing_support::LogCapture log;

    // An unknown key alone makes load() return false, though the last check shows that it is no
    // fault.
    EXPECT_FALSE(config().load(dir_.write("typo.json", mistyped)));

    // The length is enough to find the mistyped member, while the key's own text may be a secret.
    EXPECT_TRUE(log.contains("an unknown key (21 characters) ignored")) << log.text();
    EXPECT_EQ(log.text().find("zubrel_2016"), std::string::npos) << log.text();
    EXPECT_EQ(config().fault(), "");
}

TEST_F(ConfigurationTest, OnlyAFileTheBuildCannotWorkWithIsAFault) {
    const std::string shipped =
        engine::FileUtils::getInstance()->getStringFromFile("config/zubrel.json");
    // Removes the member from its name up to and including the next comma, so what remains is
    // still valid JSON. This needs the member not to be the last one and its value to hold no
    // comma.
    const std::string withoutStore =
        std::regex_replace(shipped, std::regex(R"("store_url"[^,]*,)"), "");
    const std::string withoutKey =
        std::regex_replace(shipped, std::regex(R"("database_key"[^,]*,)"), "");
    const std::string numericKey = std::regex_replace(
        shipped, std::regex(R"("database_key"\s*:\s*"[^"]*")"), R"("database_key": 7)");
    // A pattern that matched nothing would return the text unchanged, and its case would then test
    // the intact file.
    ASSERT_NE(withoutStore, shipped);
    ASSERT_NE(withoutKey, shipped);
    ASSERT_NE(numericKey, shipped);
    // A missing store address and an unknown member are tolerated; a missing or non-string
    // database key is not. The 100000 brackets check that nesting is bounded: offsets 0 to 255
    // open 256 levels, and the bracket at offset 256 is one too many.
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {shipped, ""},
        {withoutStore, ""},
        {R"({"unknown": "x", )" + shipped.substr(1), ""},
        {"", "is malformed (The document is empty. at offset 0)"},
        {std::string(100000, '['), "is malformed (nested deeper than 256 levels at offset 256)"},
        {"[]", "is not a JSON object"},
        {withoutKey, "sets no \"database_key\""},
        {numericKey, "gives \"database_key\" a value that is not a string"},
    };
    for (const auto& c : cases) {
        const std::string path = dir_.write("zubrel.json", c.text);
        // The result is not looked at, because load() also returns false for files that are no
        // fault, such as one with an unknown key.
        config().load(path);
        // The full message is the file's path followed by the reason; a usable file gives an empty
        // string. The text shown on failure is cut to 40 characters because of the long bracket
        // case.
        EXPECT_EQ(config().fault(),
                  c.fault.empty() ? "" : "the configuration " + path + " " + c.fault)
            << c.text.substr(0, 40);
    }
    config().load(dir_.path() + "absent.json");
    EXPECT_EQ(config().fault(), "the configuration " + dir_.path() + "absent.json is missing");
}

}  // namespace
