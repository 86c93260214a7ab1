// The bot's duel mode against a reference game server on loopback.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/game_state/server_endpoint.h"
#include "desktop/autoplay.h"
#include "protocol/point_rule.h"
#include "protocol/url_layout.h"
#include "server/server_app.h"
#include "server/server_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace desktop {
namespace {

// What the bot printed, parsed line by line.
struct DuelRun {
    int code = -1;
    AutoplayTotals totals;
    std::vector<rapidjson::Document> lines;
};

// Plays the given number of duels against one server with a fixed seed and a new data directory,
// and returns the parsed output.
DuelRun playDuels(const std::string& serverUrl, int duels) {
    testing_support::TempDir data;
    AutoplayOptions options;
    options.rounds = duels;
    options.mode = zubrel::PvpMode;
    options.json = true;
    options.seed = 3;
    options.resourceRoot = ZUBREL_RESOURCE_ROOT;
    options.dataDirectory = data.path();
    // The override is global to the process, so it is set before the run and replaced after it;
    // otherwise later tests would inherit this server's address.
    zubrel::overrideGameServerBaseUrl(serverUrl);
    std::FILE* out = std::tmpfile();
    DuelRun run;
    run.code = runAutoplay(options, out, &run.totals);
    zubrel::overrideGameServerBaseUrl({});
    std::rewind(out);
    // A printed duel has to fit into these 16 KiB, because fgets would split a longer line into
    // pieces that don't parse.
    char buffer[1 << 14];
    while (std::fgets(buffer, sizeof buffer, out)) {
        rapidjson::Document line;
        line.Parse(buffer);
        EXPECT_FALSE(line.HasParseError()) << buffer;
        // The line is kept even if it failed to parse, so the number of entries still equals the
        // number of lines read.
        run.lines.push_back(std::move(line));
    }
    std::fclose(out);
    return run;
}

// The value has to be a JSON array of integers; rapidjson asserts on other types.
std::vector<int> integers(const rapidjson::Value& list) {
    std::vector<int> out;
    for (const auto& value : list.GetArray()) {
        out.push_back(value.GetInt());
    }
    return out;
}

// A reference server with the game's keys on a free loopback port and a fresh database.
class DuelBot : public testing::Test {
  protected:
    void SetUp() override {
        // The settings file is loaded first and the fields below then replace its values for the
        // test; loading afterwards could undo them.
        zubrel::server::ServerSettings settings;
        std::string error;
        ASSERT_TRUE(zubrel::server::loadSettingsFile(ZUBREL_SERVER_CONFIG, settings, error))
            << error;
        settings.listenAddress = "127.0.0.1";
        // Port 0 lets the system pick a free port. The real number comes from server_.port(), so
        // url() is only useful after the start.
        settings.port = 0;
        settings.database = "duels.sqlite";
        settings.dataDir = folder_.path();
        settings.resources = ZUBREL_RESOURCE_ROOT;
        ASSERT_TRUE(server_.start(settings, error)) << error;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

    // Declared before the server, so it is destroyed after it and the database folder outlasts the
    // server that uses it.
    testing_support::TempDir folder_;
    zubrel::server::ServerApp server_;
};

// Eleven duels take more energy than a full bar holds: the bot waits for it like a player.
TEST_F(DuelBot, PlaysEveryDuelItIsAskedForAndTheServerRanksEachUpload) {
    const int duels = 11;
    const DuelRun run = playDuels(url(), duels);
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.totals.rounds, duels);
    ASSERT_EQ(run.lines.size(), static_cast<std::size_t>(duels));
    int wins = 0;
    int turns = 0;
    // The id in the first duel is the reference for the others: the bot must stay the same player
    // throughout the run.
    const std::string self = run.lines.front()["playerId"].GetString();
    EXPECT_EQ(self.size(), 8u) << "the login's public id";
    for (const rapidjson::Document& duel : run.lines) {
        SCOPED_TRACE(duel["duel"].GetInt());
        EXPECT_EQ(duel["playerId"].GetString(), self);
        EXPECT_NE(duel["opponent"]["uid"].GetString(), self) << "never the bot's own round";
        ASSERT_TRUE(duel.HasMember("server")) << "no upload was refused";
        ASSERT_FALSE(duel.HasMember("uploadError"));
        const std::vector<int> verdicts = integers(duel["verdicts"]);
        const std::vector<int> times = integers(duel["times"]);
        ASSERT_EQ(verdicts.size(), times.size());
        EXPECT_GE(verdicts.size(), 5u) << "turns follow each other for the whole 30 s";
        turns += static_cast<int>(verdicts.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            // Times may repeat but not go back; the first only has to be at least 0.
            EXPECT_GE(times[i], i == 0 ? 0 : times[i - 1]);
            EXPECT_LE(times[i], 40);
        }
        // Both scores are calculated again from the printed verdicts, so the output has to agree
        // with the scoring rule and not just with itself.
        EXPECT_EQ(duel["score"].GetInt(), zubrel::calculateScore(verdicts));
        const rapidjson::Value& opponent = duel["opponent"];
        EXPECT_EQ(opponent["uid"].GetStringLength(), 8u) << "a public id";
        EXPECT_GT(opponent["name"].GetStringLength(), 0u);
        EXPECT_EQ(duel["opponentScore"].GetInt(),
                  zubrel::calculateScore(integers(opponent["verdicts"])));
        const int score = duel["score"].GetInt();
        const int opponentScore = duel["opponentScore"].GetInt();
        const std::string outcome = duel["outcome"].GetString();
        EXPECT_EQ(outcome, score > opponentScore    ? "win"
                           : score == opponentScore ? "draw"
                                                    : "lose");
        wins += outcome == "win";
        const rapidjson::Value& answer = duel["server"];
        for (const char* member :
             {"rank1", "rank_add1", "rank2", "rank_add2", "top_rank", "win_times"}) {
            ASSERT_TRUE(answer.HasMember(member)) << member;
        }
        // The database is new and only this bot uploads, so the server's win count must equal the
        // wins seen so far. After a win, a loss and a win, the third answer has to say 2. The
        // server sends its numbers as strings, hence std::stoi.
        EXPECT_EQ(std::stoi(answer["win_times"].GetString()), wins);
        EXPECT_GE(std::stoi(answer["rank1"].GetString()), 1);
    }
    EXPECT_EQ(run.totals.turns, turns);
    // For 11 duels the simulated time must exceed 11 * 34.4 = 378.4 seconds.
    EXPECT_GT(run.totals.simulatedSeconds, duels * 34.4) << "each duel's countdown and clock";
}

// A game server on loopback that answers each method with a fixed body.
class ScriptedServer {
  public:
    // Returns only once the server is running, so url() can be used right away. The port is bound
    // before the thread starts, which makes port_ known without any exchange between threads.
    explicit ScriptedServer(std::map<std::string, std::string> answers)
        : answers_(std::move(answers)) {
        server_.set_keep_alive_max_count(1);
        // One handler takes every GET path and looks up the method parsed from it. A method
        // without a scripted answer gets kRefused, so leaving a method out of the map is how a
        // test makes it fail.
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            zubrel::protocol::RequestPath path;
            zubrel::protocol::parseRequestPath(request.path, path);
            const auto answer = answers_.find(path.method);
            response.set_content(answer != answers_.end() ? answer->second : kRefused,
                                 "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ScriptedServer() {
        // Stopping makes listen_after_bind return, which lets the join finish. The join is
        // required, as destroying a joinable std::thread terminates the process.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    static constexpr const char* kRefused = R"({"error":25,"msg":"No opponent is free."})";
    std::map<std::string, std::string> answers_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

constexpr const char* kProfile =
    R"({"error":0,"msg":"","data":{"id":"00000042","uid":"d","name":"Bo","rank":"0",)"
    R"("nationality":"SE","icon":"3","cup_seq":"0"}})";
// The opponent is sent under user, while the profile above is sent under data. height_seq and
// time_seq have two entries each.
constexpr const char* kOpponent =
    R"({"error":0,"msg":"","user":{"uid":"00000007","name":"Ola","rank":"3",)"
    R"("nationality":"NO","cup_seq":"0","icon":"5","height_seq":"0,0","time_seq":"4,9"}})";

TEST(DuelBotAgainstFailingServers, StopsWithoutALoginAndPrintsEachFailedRequest) {
    testing_support::LoopbackServer echo;
    // Only the login is scripted here, so the request for an opponent is refused. The next server
    // scripts that request too, so its duels are played and the upload is what gets refused.
    ScriptedServer noOpponent(std::map<std::string, std::string>{{"get_user", kProfile}});
    ScriptedServer refusedUpload(
        std::map<std::string, std::string>{{"get_user", kProfile}, {"challenge_user", kOpponent}});
    const struct {
        const char* what;
        std::string url;
        int code;
        // Null marks the cases where the bot stops at the login: it returns 1 and prints nothing.
        const char* failure;  // the member each printed duel carries
        const char* kind;
    } cases[] = {
        {"nothing listens",
         "http://127.0.0.1:" + std::to_string(testing_support::LoopbackServer::closedPort()), 1,
         nullptr, nullptr},
        {"a profile without an id", echo.url(""), 1, nullptr, nullptr},
        {"no opponent", noOpponent.url(), 0, "matchError", "envelope"},
        {"every upload refused", refusedUpload.url(), 0, "uploadError", "envelope"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DuelRun run = playDuels(c.url, 2);
        EXPECT_EQ(run.code, c.code);
        // A failed duel still prints its line and does not end the run, so 2 duels give 2 lines.
        // With a null failure there are no lines, and the loop below never uses the pointer.
        ASSERT_EQ(run.lines.size(), c.failure ? 2u : 0u);
        for (const rapidjson::Document& duel : run.lines) {
            ASSERT_TRUE(duel.HasMember(c.failure));
            EXPECT_STREQ(duel[c.failure]["kind"].GetString(), c.kind);
            EXPECT_FALSE(duel.HasMember("server")) << "no ranks without an accepted upload";
            EXPECT_EQ(duel.HasMember("verdicts"), std::string(c.failure) == "uploadError")
                << "a duel is played only against an opponent";
        }
        if (c.failure && std::string(c.failure) == "matchError") {
            EXPECT_STREQ(run.lines[0]["matchError"]["msg"].GetString(), "No opponent is free.");
        }
        if (c.failure && std::string(c.failure) == "uploadError") {
            EXPECT_EQ(run.lines[0]["uploadError"]["error"].GetInt(), 25) << "the server's code";
        }
    }
}

}  // namespace
}  // namespace desktop
