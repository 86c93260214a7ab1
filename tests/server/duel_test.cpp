// Duels against the running server over HTTP, on both storage engines: matchmaking, the
// result check and the monthly ranks.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "protocol/answer.h"
#include "protocol/cup_data.h"
#include "protocol/point_rule.h"
#include "protocol/recorded_round.h"
#include "protocol/request_parameters.h"
#include "server/duel_rules.h"
#include "server/duel_seeding.h"
#include "server/error_codes.h"
#include "server/game_server.h"
#include "server/server_app.h"
#include "server/storage/storage.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"

namespace zubrel::server {
namespace {

using server_testing::Engine;
using server_testing::SignedRequest;

// An opponent as challenge_user hands it out.
struct Opponent {
    // Kept as the answer sent them, because result() passes uid, cupSeq and rank back as text.
    std::string uid, cupSeq, heights, times, rank, id;
    // Not read from the answer; opponentOf works it out from the verdicts.
    int score = 0;
};

// A turn list of `count` perfects, one a second: beats every seeded round.
RecordedTurns perfectTurns(int count) {
    RecordedTurns turns;
    // A count of 3 gives verdicts 0,0,0 and times 1,2,3. Counts up to 30 stay inside the limit for
    // turns that are followed by another.
    for (int i = 0; i < count; ++i)
        turns.heights.push_back(0), turns.times.push_back(i + 1);
    return turns;
}

class DuelTest : public testing::TestWithParam<Engine> {
  protected:
    // Each test gets its own database and server, so ranks, record numbers and handed matches
    // start from nothing.
    void SetUp() override {
        database_ = server_testing::freshDatabase(GetParam(), folder_);
        ASSERT_FALSE(database_.empty());
        settings_ = server_testing::testSettings(database_);
        std::string error;
        // The server takes its time from this function, and offset_ is added on each call, so a
        // test can move the clock while the server runs.
        ASSERT_TRUE(app_.start(settings_, error, [this] {
            return systemUnixSeconds() + offset_.load();
        })) << error;
        client_ = std::make_unique<server_testing::HttpClient>(app_.port());
    }

    protocol::Answer call(SignedRequest request) {
        // Moves the signed time along with the server's clock: with an offset of 100 an age of 0
        // becomes -100, and the request looks fresh to the server. Without this a shifted clock
        // would make the request itself look old.
        request.ageSeconds -= offset_.load();
        const auto answer = client_->get(server_testing::signedTarget(settings_, request));
        // Refusals also come with status 200; the error code is in the body, where the tests look
        // for it.
        EXPECT_EQ(answer.status, 200);
        return protocol::Answer::read(answer.body);
    }

    static SignedRequest request(const std::string& uid, const std::string& method,
                                 protocol::Parameters parameters = {}) {
        SignedRequest r;
        r.uid = uid;
        r.method = method;
        r.parameters = std::move(parameters);
        return r;
    }

    // Asking also makes the player known to the server, which some tests use to get a player who
    // exists but has not played.
    std::string friendCodeOf(const std::string& uid) {
        return call(request(uid, "get_user")).payload("data").text("id");
    }

    // The opponent of a successful challenge answer.
    static Opponent opponentOf(const protocol::Answer& answer) {
        // This does not end the test on failure; the fields are then read from the refused answer,
        // and the message shows the server's error.
        EXPECT_TRUE(answer.succeeded()) << answer.error() << " " << answer.msg();
        const protocol::JsonObject user = answer.payload("user");
        Opponent o{user.text("uid"),      user.text("cup_seq"), user.text("height_seq"),
                   user.text("time_seq"), user.text("rank"),    user.text("id")};
        // Uses the same score function as the player's own turns, so result() can compare the two
        // and claim the right outcome.
        o.score = calculateScore(decodeRecordedRound(o.heights, o.times).heights);
        return o;
    }

    // The server remembers the match it hands out here, and a later upload by the same player is
    // checked against it.
    Opponent match(const std::string& uid) {
        return opponentOf(call(request(uid, "challenge_user")));
    }

    // The result parameters the game sends for these turns against this opponent.
    static protocol::Parameters result(const std::string& uid, const Opponent& opponent,
                                       const RecordedTurns& turns) {
        // Score and outcome are both worked out from the turns, so the parameters agree with each
        // other and should be accepted as long as the opponent is the one that was handed out.
        const int score = calculateScore(turns.heights);
        return protocol::challengeResultParameters(
            {uid, opponent.uid, opponent.cupSeq, encodeTurnValues(turns.heights, kNoTurnVerdicts),
             encodeTurnValues(turns.times, kNoTurnTimes), std::to_string(score),
             std::string(outcomeStatus(score, opponent.score)), "0", opponent.rank});
    }

    protocol::Answer upload(const std::string& uid, const protocol::Parameters& parameters) {
        return call(request(uid, "challenge_result", parameters));
    }

    // A second connection to the database the running server uses. Callers begin the transaction
    // themselves and end it with commit or rollback.
    std::unique_ptr<StorageConnection> openDatabase() {
        std::string error;
        auto db = openStorage(database_, error);
        EXPECT_TRUE(db) << error;
        return db;
    }

    // Members are destroyed in reverse order, so the client goes first, then the server, and the
    // folder last, after the server that may have its database in it.
    testing_support::TempDir folder_;
    std::string database_;
    ServerSettings settings_;
    // Atomic because the server's threads read it through the clock function while the test
    // changes it.
    std::atomic<std::int64_t> offset_{0};
    ServerApp app_;
    std::unique_ptr<server_testing::HttpClient> client_;
};

TEST_P(DuelTest, TheFirstPlayerEverGetsASeededOpponentWithAValidRound) {
    // The cup file is loaded to learn how many sequences there are; the cup_seq of each opponent
    // must be an index below that number.
    std::ifstream file(std::string(ZUBREL_RESOURCE_ROOT) + "/texture/sorvela2.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::vector<CupData>> cups;
    ASSERT_TRUE(parseCupData(text.str(), cups));

    const std::string own = friendCodeOf("first-device");
    std::set<std::string> opponents;
    // One draw could not show that opponents vary; twelve draws collected in a set must give at
    // least two different ones.
    for (int i = 0; i < 12; ++i) {
        const protocol::Answer answer = call(request("first-device", "challenge_user"));
        ASSERT_TRUE(answer.succeeded()) << answer.msg();
        const protocol::JsonObject user = answer.payload("user");
        for (const char* member :
             {"uid", "name", "rank", "nationality", "icon", "cup_seq", "height_seq", "time_seq"}) {
            EXPECT_TRUE(user.textIfPresent(member)) << member << " is not a string";
        }
        const Opponent o = opponentOf(answer);
        EXPECT_EQ(o.uid.size(), 8u);
        EXPECT_NE(o.uid, own);
        EXPECT_NE(user.text("name"), "");
        EXPECT_LT(std::stoul(o.cupSeq), cups.size());
        RecordedTurns turns;
        // An opponent's round has to pass the same check as an upload.
        EXPECT_TRUE(parseUploadedTurns(o.heights, o.times, turns)) << o.heights << " / " << o.times;
        opponents.insert(o.uid);
    }
    EXPECT_GT(opponents.size(), 1u) << "random opponents vary";
}

TEST_P(DuelTest, ADuelIsRankedItsRoundRecordedAndTheBeatenOpponentGetsARecord) {
    const Opponent bot = match("player-a");
    const protocol::Answer won = upload("player-a", result("player-a", bot, perfectTurns(20)));
    ASSERT_TRUE(won.succeeded()) << won.error() << " " << won.msg();
    const protocol::JsonObject data = won.payload("data");
    // The "1" values belong to the caller and the "2" values to the opponent. With nobody above,
    // the caller stood first before the win and still does, so rank_add1 is 0; the bot without
    // points slips from 1 to 2, which is -1.
    EXPECT_EQ(data.text("rank1"), "1");
    EXPECT_EQ(data.text("rank_add1"), "0");
    EXPECT_EQ(data.text("win_times"), "1");
    EXPECT_EQ(data.text("rank2"), "2");
    EXPECT_EQ(data.text("rank_add2"), "-1");
    EXPECT_EQ(data.text("top_rank"), "0");
    EXPECT_EQ(call(request("player-a", "get_user")).payload("data").text("rank"), "1")
        << "get_user tells the month's rank";

    // Player B loses a random duel: A stays first, B is second with 0 points.
    const Opponent other = match("player-b");
    // A single verdict 3 at second 31 is how a round with no turn played is written.
    const protocol::Answer lost = upload("player-b", result("player-b", other, {{3}, {31}}));
    ASSERT_TRUE(lost.succeeded()) << lost.msg();
    EXPECT_EQ(lost.payload("data").text("rank1"), other.score == 0 ? "1" : "2");
    EXPECT_EQ(lost.payload("data").text("win_times"), "0");

    // A's upload is A's round now: B meets it by A's friend code, as a friend duel.
    const std::string codeA = friendCodeOf("player-a");
    const Opponent a =
        opponentOf(call(request("player-b", "challenge_user_uid", {{"uid2", codeA}})));
    EXPECT_EQ(a.id, codeA);
    EXPECT_EQ(a.uid, codeA);
    // The round must come back exactly as player A uploaded it, on the cup sequence of A's match
    // with the bot.
    EXPECT_EQ(a.heights, encodeTurnValues(perfectTurns(20).heights, kNoTurnVerdicts));
    EXPECT_EQ(a.times, encodeTurnValues(perfectTurns(20).times, kNoTurnTimes));
    EXPECT_EQ(a.cupSeq, bot.cupSeq);
    EXPECT_EQ(a.rank, "1");
    // 25 perfects beat A's 20, so B really wins; the unchanged rank and the win count of 0 below
    // therefore come from this being a friend duel.
    const protocol::Answer friendly = upload("player-b", result("player-b", a, perfectTurns(25)));
    ASSERT_TRUE(friendly.succeeded()) << friendly.msg();
    EXPECT_EQ(friendly.payload("data").text("rank_add1"), "0") << "a friend duel moves nobody";
    EXPECT_EQ(friendly.payload("data").text("rank2"), "1");
    EXPECT_EQ(friendly.payload("data").text("win_times"), "0");

    // Only the ranked win left a record, for the bot.
    auto db = openDatabase();
    // Reads need an open transaction here too; nothing is written, so it ends in a rollback.
    ASSERT_TRUE(db && db->begin());
    bool failed = false;
    // Record numbers start at 1 in a new database. The missing record 2 shows that neither B's
    // first duel nor the friend duel left one.
    const auto record = db->challengeRecord(1, failed);
    ASSERT_TRUE(record);
    // The number in the database is the friend code read as an integer, for the beaten owner as
    // well as for the challenger.
    EXPECT_EQ(record->ownerGid, std::stoll(bot.uid));
    EXPECT_EQ(record->challengerGid, std::stoll(codeA));
    EXPECT_FALSE(db->challengeRecord(2, failed));
    db->rollback();
}

TEST_P(DuelTest, AHitBackTokenNamesTheCallersRecordAndItsDuelIsRanked) {
    const std::string codeA = friendCodeOf("hitter");
    const std::string codeB = friendCodeOf("victim");
    const Opponent bot = match("hitter");
    // This win leaves record 1, owned by the seeded opponent, which is why the one stored by hand
    // below gets number 2.
    ASSERT_TRUE(upload("hitter", result("hitter", bot, perfectTurns(10))).succeeded());
    {
        // The block closes this connection before the next request goes to the server.
        auto db = openDatabase();
        ASSERT_TRUE(db && db->begin());
        // Written straight to the database because a random draw cannot be made to pick the
        // victim. The owner, who was beaten, comes first and the challenger second.
        ASSERT_TRUE(db->storeChallengeRecord({std::stoll(codeB), std::stoll(codeA)},
                                             systemUnixSeconds(), 1));
        // Must be committed, not rolled back as in the reading tests, or the server would not find
        // the record.
        ASSERT_TRUE(db->commit());
    }
    // Record 1 is the seeded player's, beaten by the hitter above; record 2 is the victim's.
    EXPECT_EQ(call(request("stranger", "challenge_user_uid", {{"uid2", "h2"}})).error(),
              static_cast<int>(ErrorCode::NoSuchPlayer));
    // Record 1 exists but belongs to someone else; the answer is the same as for a player who does
    // not exist.
    EXPECT_EQ(call(request("victim", "challenge_user_uid", {{"uid2", "h1"}})).error(),
              static_cast<int>(ErrorCode::NoSuchPlayer));
    const Opponent back =
        opponentOf(call(request("victim", "challenge_user_uid", {{"uid2", "h2"}})));
    EXPECT_EQ(back.id, codeA);
    // 12 perfects beat the hitter's 10. Unlike a duel by friend code, one that began with a
    // hit-back token counts for the ranks.
    const protocol::Answer answer = upload("victim", result("victim", back, perfectTurns(12)));
    ASSERT_TRUE(answer.succeeded()) << answer.msg();
    // Level with the hitter on 3 points: both share the first rank.
    EXPECT_EQ(answer.payload("data").text("rank1"), "1");
    // One player stood above the victim before, which is rank 2; the win brings rank 1, so the
    // gain is 2 - 1 = 1. The hitter is level but not passed and loses nothing.
    EXPECT_EQ(answer.payload("data").text("rank_add1"), "1");
    EXPECT_EQ(answer.payload("data").text("rank2"), "1");
    EXPECT_EQ(answer.payload("data").text("rank_add2"), "0");
    EXPECT_EQ(answer.payload("data").text("win_times"), "1");
}

TEST_P(DuelTest, UnknownTargetsAnswerAMessageTheGameShows) {
    const std::string own = friendCodeOf("seeker");
    // Known to the server but without a round, so a challenge must fail with NoRecordedRound and
    // not NoSuchPlayer.
    const std::string fresh = friendCodeOf("never-played");
    SignedRequest social = request("social-friend", "get_user");
    social.jmid = "fb-4711";
    // Taken before the refusals below, so that the upload after them can show the match is still
    // open.
    const Opponent bot = match("seeker");
    // The request is sent with this method only. It makes the player known under the social id
    // while leaving them without a round, as the fb-4711 case needs.
    social.method = "challenge_user";
    ASSERT_TRUE(call(social).succeeded());
    const struct {
        std::string method;
        protocol::Parameters parameters;
        ErrorCode error;
    } cases[] = {
        {"challenge_user_uid", {{"uid2", own}}, ErrorCode::OwnCode},
        {"challenge_user_uid", {{"uid2", "99999999"}}, ErrorCode::NoSuchPlayer},
        {"challenge_user_uid", {{"uid2", "abc"}}, ErrorCode::NoSuchPlayer},
        {"challenge_user_uid", {{"uid2", "h999"}}, ErrorCode::NoSuchPlayer},
        {"challenge_user_uid", {{"uid2", fresh}}, ErrorCode::NoRecordedRound},
        {"challenge_user_uid", {}, ErrorCode::MissingParameter},
        {"challenge_user_jmid",
         {{"fbname", "X"}, {"fbpic", "Y"}, {"jmid2", "fb-0000"}},
         ErrorCode::NoSuchPlayer},
        {"challenge_user_jmid",
         {{"fbname", "X"}, {"fbpic", "Y"}, {"jmid2", "fb-4711"}},
         ErrorCode::NoRecordedRound},
        {"challenge_user", {{"uid2", own}}, ErrorCode::UnknownParameter},
    };
    for (const auto& c : cases) {
        const protocol::Answer answer = call(request("seeker", c.method, c.parameters));
        EXPECT_EQ(answer.error(), static_cast<int>(c.error)) << c.method << " " << answer.msg();
        // The game shows this text to the player, so an error code alone is not enough.
        EXPECT_FALSE(answer.msg().empty());
    }
    // The refusals left the handed match alone: it still takes its result.
    EXPECT_TRUE(upload("seeker", result("seeker", bot, perfectTurns(9))).succeeded());

    // The social friend plays once; then they are found by their social id, as a friend duel.
    const Opponent other = match("social-friend");
    // Uploading a result gives the social friend a recorded round; the same lookup that failed in
    // the table can now succeed.
    ASSERT_TRUE(
        upload("social-friend", result("social-friend", other, perfectTurns(3))).succeeded());
    const Opponent found = opponentOf(
        call(request("seeker", "challenge_user_jmid",
                     {{"fbname", "Some+One"}, {"fbpic", "http%3A%2F%2Fx"}, {"jmid2", "fb-4711"}})));
    EXPECT_EQ(found.id, friendCodeOf("social-friend"));
    EXPECT_EQ(call(request("social-friend", "get_user")).payload("data").text("name"), kDefaultName)
        << "the social name is never stored";
}

TEST_P(DuelTest, ForgedUploadsAreRefusedAndChangeNothing) {
    const std::string uid = "forger";
    const Opponent bot = match(uid);
    // Opponents are drawn at random: the decoy must be someone else than the forger's.
    Opponent decoy = match("bystander");
    // A random draw may hit the forger's opponent again. The loop tries up to 50 more times, and
    // the assert after it stops the test if none differed.
    for (int i = 0; i < 50 && decoy.uid == bot.uid; ++i) {
        decoy = match("bystander");
    }
    ASSERT_NE(decoy.uid, bot.uid);
    const RecordedTurns honest = perfectTurns(10);

    // Starts from the honest upload, lets the caller change one thing, and then works out the
    // score, outcome and check value anew. The check therefore fits the changed values, and the
    // case reaches the rule it is meant for instead of stopping at WrongResultCheck.
    const auto forged = [&](auto change) {
        Opponent target = bot;
        RecordedTurns turns = honest;
        // Left empty it means the score worked out from the turns; a case fills it in to claim
        // another one.
        std::string cupsHeight;
        change(target, turns, cupsHeight);
        const int score = calculateScore(turns.heights);
        protocol::ChallengeResult raw{uid,
                                      target.uid,
                                      target.cupSeq,
                                      encodeTurnValues(turns.heights, kNoTurnVerdicts),
                                      encodeTurnValues(turns.times, kNoTurnTimes),
                                      cupsHeight.empty() ? std::to_string(score) : cupsHeight,
                                      std::string(outcomeStatus(score, target.score)),
                                      "1",
                                      "1"};
        return protocol::challengeResultParameters(raw);
    };
    protocol::Parameters badCheck = result(uid, bot, honest);
    // Replaced after the parameters were built, so everything else in the upload is right and the
    // check value alone does not match.
    badCheck["srt"] = std::string(32, '0');
    // The opponent's score is not part of the upload; it only steers the claimed outcome.
    // Comparing against 1000 yields a claim that differs from what the handed match gives.
    protocol::Parameters lyingStatus =
        forged([](Opponent& o, RecordedTurns&, std::string&) { o.score = 1000; });
    const struct {
        const char* what;
        protocol::Parameters parameters;
        ErrorCode error;
    } cases[] = {
        {"a higher score than the verdicts give",
         forged([](Opponent&, RecordedTurns& t, std::string& h) {
             // The verdicts stay honest and the claimed score is 5 above what they add up to.
             h = std::to_string(calculateScore(t.heights) + 5);
         }),
         ErrorCode::WrongScore},
        {"another opponent",
         forged([&](Opponent& o, RecordedTurns&, std::string&) { o.uid = decoy.uid; }),
         ErrorCode::WrongOpponent},
        {"another cup sequence", forged([](Opponent& o, RecordedTurns&, std::string&) {
             o.cupSeq = std::to_string(std::stoi(o.cupSeq) + 1);
         }),
         ErrorCode::WrongCupSequence},
        {"times past 30 s", forged([](Opponent&, RecordedTurns& t, std::string&) {
             // Still ten times for ten verdicts and still rising; the fault is the ninth turn,
             // which ends at 33 although another follows.
             t.times = {1, 2, 3, 4, 5, 6, 7, 8, 33, 35};
         }),
         ErrorCode::InvalidTurns},
        {"a verdict of 4",
         forged([](Opponent&, RecordedTurns& t, std::string&) { t.heights[0] = 4; }),
         ErrorCode::InvalidTurns},
        {"41 turns", forged([](Opponent&, RecordedTurns& t, std::string&) {
             // 30 turns at seconds 1 to 30 and 11 more at second 30 make 41. The times stay in
             // order and within 30, so the count is what gets refused.
             t = perfectTurns(30);
             for (int i = 0; i < 11; ++i)
                 t.heights.push_back(0), t.times.push_back(30);
         }),
         ErrorCode::InvalidTurns},
        {"a win claimed that the scores do not give", lyingStatus, ErrorCode::WrongOutcome},
        {"a wrong check value", badCheck, ErrorCode::WrongResultCheck},
    };
    // All cases run against the same handed match, so a refusal that used it up would break the
    // honest upload that follows.
    for (const auto& c : cases) {
        const protocol::Answer answer = upload(uid, c.parameters);
        EXPECT_EQ(answer.error(), static_cast<int>(c.error)) << c.what << ": " << answer.msg();
    }

    const protocol::Parameters accepted = result(uid, bot, honest);
    const protocol::Answer first = upload(uid, accepted);
    ASSERT_TRUE(first.succeeded()) << first.msg();
    EXPECT_EQ(first.payload("data").text("win_times"), "1") << "no refused upload counted";
    // The accepted upload closed the match, so the very same parameters now have nothing to
    // answer.
    EXPECT_EQ(upload(uid, accepted).error(), static_cast<int>(ErrorCode::NoMatchToAnswer))
        << "a replay";

    // A match is answered within ten minutes.
    const Opponent next = match(uid);
    // One second past the lifetime. call() shifts the request's age as well, so the match is too
    // old but the request is not.
    offset_ = kMatchLifetimeSeconds + 1;
    EXPECT_EQ(upload(uid, result(uid, next, honest)).error(),
              static_cast<int>(ErrorCode::NoMatchToAnswer));
    offset_ = 0;
    const Opponent last = match(uid);
    const protocol::Answer second = upload(uid, result(uid, last, honest));
    ASSERT_TRUE(second.succeeded()) << second.msg();
    // Two wins: the first honest upload and this one. The result that came too late was not
    // counted.
    EXPECT_EQ(second.payload("data").text("win_times"), "2");
    // The result is built for this player's own uid and is consistent in itself; it fails because
    // no match was handed to them.
    EXPECT_EQ(upload("nobody-matched", result("nobody-matched", last, honest)).error(),
              static_cast<int>(ErrorCode::NoMatchToAnswer));
}

TEST_P(DuelTest, MonthlyRanksShareTiesAndAnnounceANewTopRank) {
    // Four players: 2 wins, 1 win, 1 win, 1 loss.
    const struct {
        std::string uid;
        int wins, losses;
    } players[] = {{"p1", 2, 0}, {"p2", 1, 0}, {"p3", 1, 0}, {"p4", 0, 1}};
    std::map<std::string, protocol::Answer> last;
    for (const auto& p : players) {
        for (int i = 0; i < p.wins + p.losses; ++i) {
            const Opponent o = match(p.uid);
            // Wins come first, then losses: p1 plays two rounds of 20 perfects, and p4 one round
            // without a turn.
            const RecordedTurns turns = i < p.wins ? perfectTurns(20) : RecordedTurns{{3}, {31}};
            if (i >= p.wins && o.score == 0)
                continue;  // a seeded 0 would make it a draw
            // Keeps the newest answer for each player, so p1's entry is the one after the second
            // win.
            last.insert_or_assign(p.uid, upload(p.uid, result(p.uid, o, turns)));
            ASSERT_TRUE(last.at(p.uid).succeeded()) << last.at(p.uid).msg();
        }
    }
    EXPECT_EQ(last.at("p1").payload("data").text("rank1"), "1");
    EXPECT_EQ(last.at("p1").payload("data").text("win_times"), "2");
    EXPECT_EQ(last.at("p2").payload("data").text("rank1"), "2");
    EXPECT_EQ(last.at("p3").payload("data").text("rank1"), "2") << "ties share a rank";
    EXPECT_EQ(last.at("p3").payload("data").text("rank_add1"), "1")
        << "from 3, behind p1 and p2, to level with p2";
    EXPECT_EQ(last.at("p1").payload("data").text("top_rank"), "0");
    auto db = openDatabase();
    ASSERT_TRUE(db && db->begin());
    const int month = monthOf(systemUnixSeconds());
    // The count is of players strictly above the given points. A win is worth 3, so p1 has 6 and
    // p2 and p3 have 3: three are above 0, one is above 3 and none is above 6. p4 is not above 0
    // whether the losing duel was sent or skipped.
    EXPECT_EQ(db->playersAbove(month, 0), 3);
    EXPECT_EQ(db->playersAbove(month, 3), 1);
    EXPECT_EQ(db->playersAbove(month, 6), 0);
    EXPECT_EQ(db->playersAbove(month + 1, 0), 0) << "a new month starts empty";
    db->rollback();
}

TEST_P(DuelTest, ConcurrentDuelsAreAllAnsweredAndCounted) {
    constexpr int kPlayers = 8;
    constexpr int kDuels = 6;
    // One slot per thread, so the counters need no lock; they are read after the joins.
    std::vector<int> failures(kPlayers, 0);
    std::vector<std::thread> threads;
    for (int p = 0; p < kPlayers; ++p) {
        threads.emplace_back([&, p] {
            // Each thread has its own connection to the server. Going through call() would share
            // client_ between the threads.
            server_testing::HttpClient client(app_.port());
            const std::string uid = "crowd-" + std::to_string(p);
            const auto send = [&](const std::string& method,
                                  const protocol::Parameters& parameters) {
                return protocol::Answer::read(client
                                                  .get(server_testing::signedTarget(
                                                      settings_, request(uid, method, parameters)))
                                                  .body);
            };
            for (int d = 0; d < kDuels; ++d) {
                const protocol::Answer handed = send("challenge_user", {});
                if (!handed.succeeded()) {
                    ++failures[p];
                    // Without a handed match there is nothing to upload, so the failed duel is
                    // counted once and skipped.
                    continue;
                }
                if (!send("challenge_result", result(uid, opponentOf(handed), perfectTurns(20)))
                         .succeeded())
                    ++failures[p];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int p = 0; p < kPlayers; ++p)
        EXPECT_EQ(failures[p], 0) << "player " << p;
    auto db = openDatabase();
    ASSERT_TRUE(db && db->begin());
    const int month = monthOf(systemUnixSeconds());
    // Each duel gave a win or, against another crowd player's equal round, a draw.
    EXPECT_EQ(db->playersAbove(month, kDuels * kDrawPoints - 1), kPlayers);
    // Six wins give exactly 6 * 3 = 18 points, so a player above that had a duel counted twice.
    // The check before it finds duels that were lost.
    EXPECT_EQ(db->playersAbove(month, kDuels * kWinPoints), 0);
    db->rollback();
}

TEST_P(DuelTest, TheSameResultSentTwiceAtOnceCountsOnce) {
    constexpr int kRounds = 10;
    const std::string uid = "double-sender";
    int accepted = 0;
    std::string wins;
    for (int round = 0; round < kRounds; ++round) {
        // Both senders use these same parameters, so they answer one and the same match.
        const protocol::Parameters parameters = result(uid, match(uid), perfectTurns(20));
        std::vector<protocol::Answer> answers;
        std::mutex mutex;
        std::vector<std::thread> senders;
        for (int s = 0; s < 2; ++s) {
            senders.emplace_back([&] {
                // With a client of its own each sender can have its request under way at the same
                // time as the other.
                server_testing::HttpClient client(app_.port());
                auto answer = protocol::Answer::read(
                    client
                        .get(server_testing::signedTarget(
                            settings_, request(uid, "challenge_result", parameters)))
                        .body);
                // Both senders append to the same vector.
                const std::lock_guard lock(mutex);
                answers.push_back(std::move(answer));
            });
        }
        for (std::thread& sender : senders)
            sender.join();
        for (const protocol::Answer& answer : answers) {
            if (answer.succeeded()) {
                ++accepted;
                wins = answer.payload("data").text("win_times");
            } else {
                // Whichever request comes second must find the match already answered; any other
                // error fails the test.
                EXPECT_EQ(answer.error(), static_cast<int>(ErrorCode::NoMatchToAnswer));
            }
        }
    }
    // Exactly one of the two uploads per round is accepted: 10 rounds, 10 acceptances.
    EXPECT_EQ(accepted, kRounds);
    // wins holds the count from the last accepted answer. If a duplicate had been added to the
    // points while its sender was refused, this would be above 10 even though accepted is right.
    EXPECT_EQ(wins, std::to_string(kRounds));
}

// Runs each DuelTest case once on SQLite and once on PostgreSQL; engineName supplies the suffix
// that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, DuelTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         server_testing::engineName);

}  // namespace
}  // namespace zubrel::server
