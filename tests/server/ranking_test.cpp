// The month's ranking lists and the challenge records against the running server, on both
// storage engines.
#include <gtest/gtest.h>

#include "protocol/answer.h"
#include "server/duel_rules.h"
#include "server/error_codes.h"
#include "server/game_server.h"
#include "server/ranking_methods.h"
#include "server/server_app.h"
#include "server/storage/storage.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"

namespace zubrel::server {
namespace {

using server_testing::Engine;
using server_testing::SignedRequest;

// Runs a real server on a fresh database for each test and each engine. Tests reach it in two
// ways: signed HTTP requests through call, and a direct storage connection for rows that would be
// slow to earn by playing. Members are destroyed in reverse order, so the client goes before the
// server and the server before the folder.
class RankingTest : public testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        database_ = server_testing::freshDatabase(GetParam(), folder_);
        ASSERT_FALSE(database_.empty());
        settings_ = server_testing::testSettings(database_);
        std::string error;
        ASSERT_TRUE(app_.start(settings_, error)) << error;
        client_ = std::make_unique<server_testing::HttpClient>(app_.port());
        // Rows written directly are filed under this month, which must be the one the server
        // lists, hence the shared monthOf.
        month_ = monthOf(systemUnixSeconds());
    }

    // Refused requests also arrive with status 200; the error code travels in the body, so callers
    // look at succeeded or error.
    protocol::Answer call(const std::string& uid, const std::string& method,
                          protocol::Parameters parameters = {}) {
        SignedRequest request;
        request.uid = uid;
        request.method = method;
        request.parameters = std::move(parameters);
        const auto answer = client_->get(server_testing::signedTarget(settings_, request));
        EXPECT_EQ(answer.status, 200);
        return protocol::Answer::read(answer.body);
    }

    // On the fresh database the first get_user for a uid also brings the player into being, so its
    // id can be used in rows stored afterwards.
    std::int64_t gidOf(const std::string& uid) {
        return std::stoll(call(uid, "get_user").payload("data").text("id"));
    }

    // Opens a connection of the test's own beside the server's. The check here does not stop the
    // test, so callers must test the pointer before using it.
    std::unique_ptr<StorageConnection> openDatabase() {
        std::string error;
        auto db = openStorage(database_, error);
        EXPECT_TRUE(db) << error;
        return db;
    }

    // Gives each player its points this month, in the order given (earlier reaches first).
    void storePoints(const std::vector<std::pair<std::int64_t, std::int64_t>>& gidPoints) {
        auto db = openDatabase();
        ASSERT_TRUE(db && db->begin());
        // Every player gets a distinct time, which settles the order among equal points: the first
        // two of a tied pair get 1000 and 1001 and are listed that way round.
        std::int64_t reached = 1000;
        for (const auto& [gid, points] : gidPoints) {
            ASSERT_TRUE(
                db->storeStanding(month_, gid, Standing{points, points / kWinPoints}, reached++));
            // The count of players per points value has to move together with the standings,
            // because the number of players above, and so a rank, is worked out from these counts.
            ASSERT_TRUE(db->addToPointsCount(month_, points, 1));
        }
        // The server reads over another connection and sees none of these rows until the commit.
        ASSERT_TRUE(db->commit());
    }

    testing_support::TempDir folder_;
    std::string database_;
    ServerSettings settings_;
    ServerApp app_;
    std::unique_ptr<server_testing::HttpClient> client_;
    int month_ = 0;
};

// The uids of a list, in answer order.
std::vector<std::string> uidsOf(const protocol::JsonList& list) {
    std::vector<std::string> uids;
    for (std::size_t i = 0; i < list.size(); ++i)
        uids.push_back(list.at(i).text("uid"));
    return uids;
}

TEST_P(RankingTest, TheListsHoldTheTopAndTheCallersNeighboursWithSharedRanks) {
    // 60 players; points fall by 3 every second player, so pairs tie.
    constexpr int kPlayers = 60;
    std::vector<std::pair<std::int64_t, std::int64_t>> standings;
    std::vector<std::string> codes;
    for (int i = 0; i < kPlayers; ++i) {
        const std::int64_t gid = gidOf("ranked-" + std::to_string(i));
        // Integer division makes the pairs: players 0 and 1 both get 29 wins' worth of points, 2
        // and 3 get 28, and 58 and 59 get 0.
        standings.emplace_back(gid, (kPlayers - 1 - i) / 2 * kWinPoints);
        codes.push_back(friendCode(gid));
    }
    storePoints(standings);

    const protocol::Answer answer = call("ranked-30", "get_user_rank");
    ASSERT_TRUE(answer.succeeded()) << answer.msg();
    const protocol::JsonObject root = answer.root();
    const protocol::JsonList global = root.list("global_rank");
    ASSERT_EQ(global.size(), static_cast<std::size_t>(kGlobalRows));
    EXPECT_EQ(uidsOf(global), std::vector<std::string>(codes.begin(), codes.begin() + kGlobalRows));
    for (std::size_t i = 0; i < global.size(); ++i) {
        const protocol::JsonObject row = global.at(i);
        // A rank is one more than the number of players with more points, so a tied pair shares it
        // and the next rank is skipped: rows 0 to 3 have ranks 1, 1, 3, 3.
        EXPECT_EQ(row.integerIfPresent("rank"), static_cast<int>(i / 2 * 2 + 1)) << i;
        EXPECT_EQ(row.text("score"), std::to_string((kPlayers - 1 - i) / 2 * kWinPoints));
        EXPECT_TRUE(row.textIfPresent("icon")) << "an icon is a text";
        EXPECT_EQ(row.text("nationality"), std::string(kDefaultNationality));
        EXPECT_EQ(row.text("name"), std::string(kDefaultName));
    }

    // Ten above, the caller, ten below.
    const protocol::JsonList around = root.list("arround_rank");
    // The end of the range is exclusive: players 20 to 40 make 21 rows, with the caller, player
    // 30, at index 10.
    EXPECT_EQ(uidsOf(around), std::vector<std::string>(codes.begin() + 20, codes.begin() + 41));
    EXPECT_EQ(around.at(10).integerIfPresent("rank"), 31);
    EXPECT_EQ(around.at(0).integerIfPresent("rank"), 21);

    const protocol::JsonObject user = root.object("user");
    // Here the rank is a text, unlike the integer in the list rows. Player 30 has 30 players
    // above, hence 31, and (59 - 30) / 2 = 14 wins.
    EXPECT_EQ(user.textIfPresent("rank"), "31");
    EXPECT_EQ(user.textIfPresent("score"), std::to_string(14 * kWinPoints));
    EXPECT_EQ(user.textIfPresent("name"), std::string(kDefaultName));

    // At the top the list has nobody above; at the bottom nobody below.
    EXPECT_EQ(uidsOf(call("ranked-0", "get_user_rank").root().list("arround_rank")),
              std::vector<std::string>(codes.begin(), codes.begin() + 11));
    EXPECT_EQ(uidsOf(call("ranked-59", "get_user_rank").root().list("arround_rank")),
              std::vector<std::string>(codes.end() - 11, codes.end()));
}

// Fourteen players are more than the ten rows expected around the newcomer, so the test can tell
// the table's end, players 4 to 13, from the whole table. The newcomer appears in neither list.
TEST_P(RankingTest, ACallerWithoutADuelHasAnEmptyRankAndSeesTheTableEnd) {
    std::vector<std::pair<std::int64_t, std::int64_t>> standings;
    std::vector<std::string> codes;
    for (int i = 0; i < 14; ++i) {
        const std::int64_t gid = gidOf("played-" + std::to_string(i));
        standings.emplace_back(gid, i < 7 ? 3 : 0);
        codes.push_back(friendCode(gid));
    }
    storePoints(standings);
    const protocol::Answer answer = call("newcomer", "get_user_rank");
    ASSERT_TRUE(answer.succeeded()) << answer.msg();
    EXPECT_EQ(answer.root().object("user").textIfPresent("rank"), "");
    EXPECT_EQ(answer.root().object("user").textIfPresent("score"), "0");
    EXPECT_EQ(uidsOf(answer.root().list("arround_rank")),
              std::vector<std::string>(codes.end() - 10, codes.end()));
    EXPECT_EQ(answer.root().list("global_rank").size(), 14u);

    EXPECT_EQ(call("newcomer", "get_user_rank", {{"month", "1"}}).error(),
              static_cast<int>(ErrorCode::UnknownParameter));
}

TEST_P(RankingTest, PlayersAboveManyPointsAtOnceCountTheTransactionsOwnChanges) {
    storePoints({{gidOf("points-six"), 6},
                 {gidOf("points-three"), 3},
                 {gidOf("points-three-too"), 3},
                 {gidOf("points-none"), 0}});
    auto db = openDatabase();
    ASSERT_TRUE(db && db->begin());
    // Not committed yet: one player reaches 9, one leaves 3.
    ASSERT_TRUE(db->addToPointsCount(month_, 9, 1));
    ASSERT_TRUE(db->addToPointsCount(month_, 3, -1));
    // The values are unsorted, repeat 3 and include some that no player has; the results must keep
    // this order. With the pending changes one player each stands at 9, 6, 3 and 0, so 3 has two
    // above and -1 has all four.
    const std::vector<std::int64_t> points{3, 9, 0, 3, -1, 6, 100};
    std::vector<std::int64_t> above;
    ASSERT_TRUE(db->playersAboveEach(month_, points, above));
    EXPECT_EQ(above, (std::vector<std::int64_t>{2, 0, 3, 2, 4, 1, 0}));
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(db->playersAbove(month_, points[i]), above[i]) << points[i];

    // A month without counts still yields one zero per value asked for, and an empty question
    // succeeds with an empty result.
    std::vector<std::int64_t> otherMonth;
    ASSERT_TRUE(db->playersAboveEach(month_ + 1, {0, 3}, otherMonth));
    EXPECT_EQ(otherMonth, (std::vector<std::int64_t>{0, 0}));
    std::vector<std::int64_t> none;
    ASSERT_TRUE(db->playersAboveEach(month_, {}, none));
    EXPECT_TRUE(none.empty());
    db->rollback();
}

TEST_P(RankingTest, RecordsListNewestFirstBoundedAndReadingMarksThemInTheSameAnswer) {
    const std::int64_t owner = gidOf("beaten");
    const std::int64_t challenger = gidOf("winner");
    // Five records beyond the limit: ids run from 1 to stored, so the list must drop ids 1 to 5.
    const int stored = kListedRecords + 5;
    {
        auto db = openDatabase();
        ASSERT_TRUE(db && db->begin());
        for (int i = 0; i < stored; ++i)
            ASSERT_TRUE(db->storeChallengeRecord({owner, challenger}, 1700000000 + i, i % 3));
        // The reversed pair gives the challenger a record of its own, which must stay unread when
        // the other player's are marked.
        ASSERT_TRUE(db->storeChallengeRecord({challenger, owner}, 1700000000, 1));
        ASSERT_TRUE(db->commit());
    }
    // Joins the status of all rows into one text, so a single comparison covers both their number
    // and their values.
    const auto statuses = [](const protocol::JsonList& list) {
        std::string all;
        for (std::size_t i = 0; i < list.size(); ++i)
            all += list.at(i).text("status");
        return all;
    };

    const protocol::Answer unread = call("beaten", "get_challenge_record");
    ASSERT_TRUE(unread.succeeded()) << unread.msg();
    const protocol::JsonList list = unread.root().list("data");
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kListedRecords));
    const protocol::JsonObject newest = list.at(0);
    // Record i has id i + 1 in the fresh database, so the newest, i = stored - 1, carries id
    // stored and the latest time.
    EXPECT_EQ(newest.text("id"), std::to_string(stored));
    EXPECT_EQ(newest.text("cuid"), "h" + std::to_string(stored));
    EXPECT_EQ(newest.text("uid"), friendCode(owner));
    EXPECT_EQ(newest.text("vtime"), std::to_string(1700000000 + stored - 1));
    EXPECT_EQ(newest.text("dec_rank"), std::to_string((stored - 1) % 3));
    EXPECT_EQ(newest.text("name"), std::string(kDefaultName));
    EXPECT_EQ(list.at(1).text("id"), std::to_string(stored - 1));
    EXPECT_EQ(statuses(list), std::string(kListedRecords, '0'));

    const protocol::Answer read = call("beaten", "get_challenge_record", {{"read", "1"}});
    ASSERT_TRUE(read.succeeded()) << read.msg();
    EXPECT_EQ(statuses(read.root().list("data")), std::string(kListedRecords, '1'))
        << "the answer carries the state after the marking";
    // Asking again without the flag shows that the marking was stored and not just written into
    // the previous answer.
    EXPECT_EQ(statuses(call("beaten", "get_challenge_record").root().list("data")),
              std::string(kListedRecords, '1'));
    EXPECT_EQ(statuses(call("winner", "get_challenge_record").root().list("data")), "0")
        << "another owner's records stay unread";

    // Leaving the flag out is how to read without marking; an explicit 0 is refused.
    EXPECT_EQ(call("beaten", "get_challenge_record", {{"read", "0"}}).error(),
              static_cast<int>(ErrorCode::InvalidReadFlag));
    EXPECT_EQ(call("beaten", "get_challenge_record", {{"all", "1"}}).error(),
              static_cast<int>(ErrorCode::UnknownParameter));
    EXPECT_EQ(call("nobody-beat-me", "get_challenge_record").root().list("data").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, RankingTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         server_testing::engineName);

}  // namespace
}  // namespace zubrel::server
