#include "server/storage/postgres_storage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/log.h"
#include "server/storage/migrations.h"

namespace zubrel::server {
namespace {

struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ResultCloser {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

struct Query {
    const char* name;
    const char* sql;
};

// Statements with "{limit}" are prepared for each row limit they are run with: with the limit
// written in, PostgreSQL soon keeps one plan for them instead of planning every call anew.
constexpr std::string_view kLimitWord = "{limit}";

constexpr Query kClaimNonce{
    "claim_nonce",
    "INSERT INTO used_nonces (uid, nonce, time_ms) VALUES ($1, $2, $3::bigint) "
    "ON CONFLICT DO NOTHING"};
constexpr Query kPurgeNonces{"purge_nonces", "DELETE FROM used_nonces WHERE time_ms < $1::bigint"};
constexpr Query kFindByUid{
    "find_by_uid",
    "SELECT gid, uid, name, nationality, icon, rank, cup_seq FROM players WHERE uid = $1"};
constexpr Query kFindByGid{
    "find_by_gid",
    "SELECT gid, uid, name, nationality, icon, rank, cup_seq FROM players WHERE gid = $1::bigint"};
// Looked up first and created only when missing: a conflicting insert would still use up a
// public id from the sequence.
constexpr Query kCreatePlayer{
    "create_player",
    "INSERT INTO players (uid, name, nationality, icon) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (uid) DO NOTHING"};
constexpr Query kUpdateProfile{"update_profile",
                               "UPDATE players SET name = $2, nationality = $3 WHERE uid = $1"};
constexpr Query kUpdateProfileAndIcon{
    "update_profile_icon",
    "UPDATE players SET name = $2, nationality = $3, icon = $4 WHERE uid = $1"};

constexpr Query kSetJmid{"set_jmid",
                         "UPDATE players SET jmid = $2 WHERE gid = $1::bigint AND jmid <> $2"};
constexpr Query kGidByJmid{
    "gid_by_jmid",
    "SELECT gid FROM players WHERE jmid = $1 AND jmid <> '' ORDER BY gid DESC LIMIT 1"};
constexpr Query kFindRound{
    "find_round", "SELECT cup_seq, heights, times FROM recorded_rounds WHERE gid = $1::bigint"};
constexpr Query kStoreRound{
    "store_round",
    "INSERT INTO recorded_rounds (gid, cup_seq, heights, times, recorded_at) "
    "VALUES ($1::bigint, $2::bigint, $3, $4, $5::bigint) ON CONFLICT (gid) DO UPDATE SET "
    "cup_seq = excluded.cup_seq, heights = excluded.heights, times = excluded.times, "
    "recorded_at = excluded.recorded_at"};
constexpr Query kAnyRound{"any_round",
                          "SELECT count(*) FROM (SELECT 1 FROM recorded_rounds LIMIT 1) AS one"};
constexpr Query kNearAbove{
    "near_above",
    "SELECT m.gid FROM month_points m JOIN recorded_rounds r ON r.gid = m.gid "
    "WHERE m.month = $1::bigint AND (m.points, m.gid) >= ($2::bigint, $3::bigint) "
    "AND m.gid <> $4::bigint AND r.cup_seq < $5::bigint ORDER BY m.points, m.gid LIMIT $6::bigint"};
constexpr Query kNearBelow{
    "near_below",
    "SELECT m.gid FROM month_points m JOIN recorded_rounds r ON r.gid = m.gid "
    "WHERE m.month = $1::bigint AND (m.points, m.gid) < ($2::bigint, $3::bigint) "
    "AND m.gid <> $4::bigint AND r.cup_seq < $5::bigint "
    "ORDER BY m.points DESC, m.gid DESC LIMIT $6::bigint"};
constexpr Query kRecentRounds{
    "recent_rounds",
    "SELECT gid FROM recorded_rounds WHERE gid <> $1::bigint AND cup_seq < $2::bigint "
    "ORDER BY recorded_at DESC LIMIT $3::bigint"};
constexpr Query kHandMatch{
    "hand_match",
    "INSERT INTO handed_matches (gid, opponent_gid, cup_seq, opponent_score, ranked, handed_at, "
    "answered) VALUES ($1::bigint, $2::bigint, $3::bigint, $4::bigint, $5::bigint, $6::bigint, 0) "
    "ON CONFLICT (gid) DO UPDATE SET opponent_gid = excluded.opponent_gid, cup_seq = "
    "excluded.cup_seq, opponent_score = excluded.opponent_score, ranked = excluded.ranked, "
    "handed_at = excluded.handed_at, answered = 0"};
constexpr Query kFindMatch{
    "find_match",
    "SELECT opponent_gid, cup_seq, opponent_score, ranked, handed_at, answered "
    "FROM handed_matches WHERE gid = $1::bigint"};
constexpr Query kAnswerMatch{
    "answer_match",
    "UPDATE handed_matches SET answered = 1 WHERE gid = $1::bigint "
    "AND opponent_gid = $2::bigint AND handed_at = $3::bigint AND answered = 0"};
constexpr Query kFindStanding{
    "find_standing",
    "SELECT points, wins, reached_ms FROM month_points WHERE month = $1::bigint AND gid = "
    "$2::bigint"};
constexpr Query kStoreStanding{
    "store_standing",
    "INSERT INTO month_points (month, gid, points, wins, reached_ms) "
    "VALUES ($1::bigint, $2::bigint, $3::bigint, $4::bigint, $5::bigint) "
    "ON CONFLICT (month, gid) DO UPDATE SET wins = excluded.wins, reached_ms = CASE WHEN "
    "excluded.points <> month_points.points THEN excluded.reached_ms "
    "ELSE month_points.reached_ms END, points = excluded.points"};
constexpr Query kPlayersAbove{"players_above",
                              "SELECT COALESCE(SUM(players), 0) FROM points_counts "
                              "WHERE month = $1::bigint AND points > $2::bigint"};
constexpr Query kPlayersAboveEach{
    "players_above_each",
    "SELECT COALESCE((SELECT SUM(c.players) FROM points_counts c WHERE c.month = $1::bigint "
    "AND c.points > q.points), 0) FROM unnest($2::bigint[]) WITH ORDINALITY AS q(points, n) "
    "ORDER BY q.n"};
constexpr Query kAddToCount{
    "add_to_count",
    "INSERT INTO points_counts (month, points, players) VALUES ($1::bigint, $2::bigint, "
    "$3::bigint) ON CONFLICT (month, points) DO UPDATE SET players = points_counts.players + "
    "excluded.players"};
constexpr Query kStoreRecord{
    "store_record",
    "INSERT INTO challenge_records (owner_gid, challenger_gid, vtime, dec_rank) "
    "VALUES ($1::bigint, $2::bigint, $3::bigint, $4::bigint)"};
constexpr Query kFindRecord{
    "find_record", "SELECT owner_gid, challenger_gid FROM challenge_records WHERE id = $1::bigint"};

// The month's table in its order: each of the four walks month_points_by_order.
constexpr Query kGroupAfter{
    "group_after",
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = $1::bigint AND "
    "m.points = $2::bigint AND (m.reached_ms, m.gid) > ($3::bigint, $4::bigint) "
    "ORDER BY m.reached_ms, m.gid LIMIT {limit}"};
constexpr Query kLowerPoints{
    "lower_points",
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = $1::bigint AND "
    "m.points < $2::bigint ORDER BY m.points DESC, m.reached_ms, m.gid LIMIT {limit}"};
constexpr Query kGroupBefore{
    "group_before",
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = $1::bigint AND "
    "m.points = $2::bigint AND (m.reached_ms, m.gid) < ($3::bigint, $4::bigint) "
    "ORDER BY m.reached_ms DESC, m.gid DESC LIMIT {limit}"};
constexpr Query kHigherPoints{
    "higher_points",
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = $1::bigint AND "
    "m.points > $2::bigint ORDER BY m.points, m.reached_ms DESC, m.gid DESC LIMIT {limit}"};
constexpr Query kOwnerRecords{
    "owner_records",
    "SELECT r.id, p.name, r.vtime, r.dec_rank, r.is_read FROM challenge_records r JOIN players p "
    "ON p.gid = r.challenger_gid WHERE r.owner_gid = $1::bigint ORDER BY r.id DESC "
    "LIMIT {limit}"};
constexpr Query kMarkRead{
    "mark_read",
    "UPDATE challenge_records SET is_read = 1 WHERE owner_gid = $1::bigint AND id >= $2::bigint "
    "AND is_read = 0"};

constexpr std::array kQueries{kClaimNonce,
                              kPurgeNonces,
                              kFindByUid,
                              kFindByGid,
                              kCreatePlayer,
                              kUpdateProfile,
                              kUpdateProfileAndIcon,
                              kSetJmid,
                              kGidByJmid,
                              kFindRound,
                              kStoreRound,
                              kAnyRound,
                              kNearAbove,
                              kNearBelow,
                              kRecentRounds,
                              kHandMatch,
                              kFindMatch,
                              kAnswerMatch,
                              kFindStanding,
                              kStoreStanding,
                              kPlayersAbove,
                              kAddToCount,
                              kStoreRecord,
                              kFindRecord,
                              kPlayersAboveEach,
                              kMarkRead};

// Taken by a process seeding the database, so that a second one waits and then finds the rounds.
constexpr const char* kSeedingLock = "SELECT pg_advisory_xact_lock(727402)";

// Any fixed number shared by every server process: migrations run one process at a time.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(727401)";

std::int64_t toInt(const char* text) {
    std::int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

class PostgresStorage final : public StorageConnection {
  public:
    explicit PostgresStorage(PGconn* connection) : connection_(connection) {}

    bool prepare(std::string& error) {
        for (const Query& query : kQueries) {
            const Result result(PQprepare(connection_.get(), query.name, query.sql, 0, nullptr));
            if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
                error =
                    std::string("cannot prepare a statement: ") + PQerrorMessage(connection_.get());
                return false;
            }
        }
        return true;
    }

    bool migrate(std::string& error) {
        for (const Migration& migration : postgresMigrations()) {
            if (!exec("BEGIN", error))
                return false;
            if (!exec(kMigrationLock, error) ||
                !exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)",
                      error)) {
                rollback();
                return false;
            }
            if (schemaVersion() < migration.version) {
                if (!exec(migration.sql, error) || !exec("DELETE FROM schema_version", error) ||
                    !exec("INSERT INTO schema_version VALUES (" +
                              std::to_string(migration.version) + ")",
                          error)) {
                    rollback();
                    return false;
                }
            }
            if (!exec("COMMIT", error))
                return false;
        }
        return true;
    }

    bool begin() override {
        pendingCounts_.clear();
        return command("BEGIN");
    }
    bool commit() override {
        for (const auto& [key, delta] : pendingCounts_) {
            if (delta != 0 &&
                !done(run(kAddToCount, {number(key.first), number(key.second), number(delta)})))
                return false;
        }
        pendingCounts_.clear();
        return command("COMMIT");
    }
    void rollback() override {
        pendingCounts_.clear();
        command("ROLLBACK");
    }

    NonceClaim claimNonce(std::string_view uid, std::string_view nonce,
                          std::int64_t timeMs) override {
        const std::string time = std::to_string(timeMs);
        const Result result = run(kClaimNonce, {uid, nonce, time});
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            return fail(NonceClaim::Failed);
        return std::string_view(PQcmdTuples(result.get())) == "1" ? NonceClaim::Fresh
                                                                  : NonceClaim::AlreadyUsed;
    }

    bool purgeNoncesBefore(std::int64_t timeMs) override {
        const std::string time = std::to_string(timeMs);
        const Result result = run(kPurgeNonces, {time});
        return PQresultStatus(result.get()) == PGRES_COMMAND_OK || fail(false);
    }

    std::optional<PlayerRecord> findOrCreatePlayer(std::string_view uid) override {
        bool failed = false;
        if (auto player = readPlayer(run(kFindByUid, {uid}), failed); player || failed)
            return player;
        const Result created =
            run(kCreatePlayer, {uid, kDefaultName, kDefaultNationality, kDefaultIcon});
        if (PQresultStatus(created.get()) != PGRES_COMMAND_OK)
            return fail(std::optional<PlayerRecord>());
        return readPlayer(run(kFindByUid, {uid}), failed);
    }

    std::optional<PlayerRecord> findPlayerByGid(std::int64_t gid, bool& failed) override {
        const std::string text = std::to_string(gid);
        return readPlayer(run(kFindByGid, {text}), failed);
    }

    bool updateProfile(std::string_view uid, const ProfileUpdate& update) override {
        const Result result =
            update.icon
                ? run(kUpdateProfileAndIcon, {uid, update.name, update.nationality, *update.icon})
                : run(kUpdateProfile, {uid, update.name, update.nationality});
        return PQresultStatus(result.get()) == PGRES_COMMAND_OK || fail(false);
    }

    bool setJmid(std::int64_t gid, std::string_view jmid) override {
        return done(run(kSetJmid, {number(gid), jmid}));
    }

    std::optional<std::int64_t> gidByJmid(std::string_view jmid, bool& failed) override {
        return readRow(run(kGidByJmid, {jmid}), failed,
                       [](PGresult* row) { return toInt(PQgetvalue(row, 0, 0)); });
    }

    std::optional<RecordedRound> recordedRound(std::int64_t gid, bool& failed) override {
        return readRow(run(kFindRound, {number(gid)}), failed, [](PGresult* row) {
            return RecordedRound{toInt(PQgetvalue(row, 0, 0)), PQgetvalue(row, 0, 1),
                                 PQgetvalue(row, 0, 2)};
        });
    }

    bool storeRecordedRound(std::int64_t gid, const RecordedRound& round,
                            std::int64_t recordedAt) override {
        return done(run(kStoreRound, {number(gid), number(round.cupSeq), round.heights, round.times,
                                      number(recordedAt)}));
    }

    std::optional<bool> anyRecordedRound() override {
        bool failed = false;
        const auto any = readRow(run(kAnyRound, {}), failed,
                                 [](PGresult* row) { return toInt(PQgetvalue(row, 0, 0)) > 0; });
        return failed ? std::nullopt : any;
    }

    bool playersNear(int month, std::int64_t points, std::int64_t pivotGid,
                     std::int64_t excludedGid, std::int64_t cupSequences, int limit,
                     std::vector<std::int64_t>& out) override {
        for (const Query* query : {&kNearAbove, &kNearBelow}) {
            if (!readGids(run(*query, {number(month), number(points), number(pivotGid),
                                       number(excludedGid), number(cupSequences), number(limit)}),
                          out)) {
                return false;
            }
        }
        return true;
    }

    bool recentRoundOwners(std::int64_t excludedGid, std::int64_t cupSequences, int limit,
                           std::vector<std::int64_t>& out) override {
        return readGids(
            run(kRecentRounds, {number(excludedGid), number(cupSequences), number(limit)}), out);
    }

    bool handMatch(std::int64_t gid, const HandedMatch& match) override {
        return done(run(kHandMatch, {number(gid), number(match.opponentGid), number(match.cupSeq),
                                     number(match.opponentScore), number(match.ranked ? 1 : 0),
                                     number(match.handedAt)}));
    }

    std::optional<HandedMatch> handedMatch(std::int64_t gid, bool& failed) override {
        return readRow(run(kFindMatch, {number(gid)}), failed, [](PGresult* row) {
            return HandedMatch{toInt(PQgetvalue(row, 0, 0)), toInt(PQgetvalue(row, 0, 1)),
                               toInt(PQgetvalue(row, 0, 2)), toInt(PQgetvalue(row, 0, 3)) != 0,
                               toInt(PQgetvalue(row, 0, 4)), toInt(PQgetvalue(row, 0, 5)) != 0};
        });
    }

    std::optional<bool> markMatchAnswered(std::int64_t gid, const HandedMatch& match) override {
        const Result result =
            run(kAnswerMatch, {number(gid), number(match.opponentGid), number(match.handedAt)});
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            return fail(std::optional<bool>());
        return std::string_view(PQcmdTuples(result.get())) == "1";
    }

    bool lockForSeeding() override { return command(kSeedingLock); }

    std::optional<Standing> standing(int month, std::int64_t gid, bool& failed) override {
        return readRow(run(kFindStanding, {number(month), number(gid)}), failed, [](PGresult* row) {
            return Standing{toInt(PQgetvalue(row, 0, 0)), toInt(PQgetvalue(row, 0, 1)),
                            toInt(PQgetvalue(row, 0, 2))};
        });
    }

    bool storeStanding(int month, std::int64_t gid, const Standing& standing,
                       std::int64_t reachedMs) override {
        return done(run(kStoreStanding, {number(month), number(gid), number(standing.points),
                                         number(standing.wins), number(reachedMs)}));
    }

    std::optional<std::int64_t> playersAbove(int month, std::int64_t points) override {
        bool failed = false;
        auto above = readRow(run(kPlayersAbove, {number(month), number(points)}), failed,
                             [](PGresult* row) { return toInt(PQgetvalue(row, 0, 0)); });
        if (above)
            *above += pendingAbove(month, points);
        return above;
    }

    bool playersAboveEach(int month, const std::vector<std::int64_t>& points,
                          std::vector<std::int64_t>& out) override {
        std::string list = "{";
        for (const std::int64_t value : points)
            list += (list.size() > 1 ? "," : "") + number(value);
        list += "}";
        const Result result = run(kPlayersAboveEach, {number(month), list});
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK ||
            PQntuples(result.get()) != static_cast<int>(points.size()))
            return fail(false);
        for (int i = 0; i < PQntuples(result.get()); ++i) {
            out.push_back(toInt(PQgetvalue(result.get(), i, 0)) +
                          pendingAbove(month, points[static_cast<std::size_t>(i)]));
        }
        return true;
    }

    // Held until commit and then applied in (month, points) order: concurrent transactions
    // change the same few count rows, and in any other order they would deadlock.
    bool addToPointsCount(int month, std::int64_t points, std::int64_t delta) override {
        pendingCounts_[{month, points}] += delta;
        return true;
    }

    bool storeChallengeRecord(const ChallengeRecord& record, std::int64_t unixSeconds,
                              std::int64_t decRank) override {
        return done(run(kStoreRecord, {number(record.ownerGid), number(record.challengerGid),
                                       number(unixSeconds), number(decRank)}));
    }

    std::optional<ChallengeRecord> challengeRecord(std::int64_t id, bool& failed) override {
        return readRow(run(kFindRecord, {number(id)}), failed, [](PGresult* row) {
            return ChallengeRecord{toInt(PQgetvalue(row, 0, 0)), toInt(PQgetvalue(row, 0, 1))};
        });
    }

    bool rowsAfter(int month, const MonthPlace& place, int limit,
                   std::vector<TableRow>& out) override {
        const std::size_t before = out.size();
        return tableRows(runLimited(kGroupAfter, limit,
                                    {number(month), number(place.points), number(place.reachedMs),
                                     number(place.gid)}),
                         out) &&
               (rowsSince(out, before) >= limit ||
                tableRows(runLimited(kLowerPoints, limit - rowsSince(out, before),
                                     {number(month), number(place.points)}),
                          out));
    }

    bool rowsBefore(int month, const MonthPlace& place, int limit,
                    std::vector<TableRow>& out) override {
        const std::size_t before = out.size();
        return tableRows(runLimited(kGroupBefore, limit,
                                    {number(month), number(place.points), number(place.reachedMs),
                                     number(place.gid)}),
                         out) &&
               (rowsSince(out, before) >= limit ||
                tableRows(runLimited(kHigherPoints, limit - rowsSince(out, before),
                                     {number(month), number(place.points)}),
                          out));
    }

    bool challengeRecords(std::int64_t ownerGid, int limit, std::vector<RecordRow>& out) override {
        const Result result = runLimited(kOwnerRecords, limit, {number(ownerGid)});
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            return fail(false);
        for (int i = 0; i < PQntuples(result.get()); ++i) {
            out.push_back(RecordRow{
                toInt(PQgetvalue(result.get(), i, 0)), PQgetvalue(result.get(), i, 1),
                toInt(PQgetvalue(result.get(), i, 2)), toInt(PQgetvalue(result.get(), i, 3)),
                toInt(PQgetvalue(result.get(), i, 4)) != 0});
        }
        return true;
    }

    bool markRecordsRead(std::int64_t ownerGid, std::int64_t fromId) override {
        return done(run(kMarkRead, {number(ownerGid), number(fromId)}));
    }

    int schemaVersion() override {
        const Result result(PQexec(connection_.get(), "SELECT version FROM schema_version"));
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) == 0)
            return 0;
        return static_cast<int>(toInt(PQgetvalue(result.get(), 0, 0)));
    }

  private:
    bool exec(const std::string& sql, std::string& error) {
        const Result result(PQexec(connection_.get(), sql.c_str()));
        if (PQresultStatus(result.get()) == PGRES_COMMAND_OK ||
            PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
            return true;
        }
        error = PQerrorMessage(connection_.get());
        return false;
    }

    bool command(const char* sql) {
        std::string error;
        return exec(sql, error) || fail(false);
    }

    Result run(const Query& query, std::initializer_list<std::string_view> values) {
        return runPrepared(query.name, values);
    }

    // A "{limit}" statement with this limit, prepared on its first use.
    Result runLimited(const Query& query, int limit,
                      std::initializer_list<std::string_view> values) {
        const std::string rows = std::to_string(std::max(limit, 0));
        const std::string name = std::string(query.name) + "_" + rows;
        if (!limitedStatements_.contains(name)) {
            std::string sql = query.sql;
            for (std::size_t at = sql.find(kLimitWord); at != std::string::npos;
                 at = sql.find(kLimitWord, at + rows.size())) {
                sql.replace(at, kLimitWord.size(), rows);
            }
            Result prepared(PQprepare(connection_.get(), name.c_str(), sql.c_str(), 0, nullptr));
            if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
                return prepared;
            limitedStatements_.insert(name);
        }
        return runPrepared(name.c_str(), values);
    }

    Result runPrepared(const char* name, std::initializer_list<std::string_view> values) {
        // libpq reads text parameters up to their NUL, whatever length it is given: pass copies
        // that end in one.
        const std::vector<std::string> owned(values.begin(), values.end());
        std::vector<const char*> pointers;
        for (const std::string& value : owned)
            pointers.push_back(value.c_str());
        return Result(PQexecPrepared(connection_.get(), name, static_cast<int>(owned.size()),
                                     pointers.data(), nullptr, nullptr, 0));
    }

    template <typename T>
    T fail(T value) {
        logLine(std::string("PostgreSQL: ") + PQerrorMessage(connection_.get()));
        return value;
    }

    static std::string number(std::int64_t value) { return std::to_string(value); }

    bool done(const Result& result) {
        return PQresultStatus(result.get()) == PGRES_COMMAND_OK || fail(false);
    }

    // The first row read by `read`; empty when there is none or on a failure (`failed`).
    template <typename Read>
    auto readRow(const Result& result, bool& failed, Read read)
        -> std::optional<decltype(read(result.get()))> {
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
            failed = true;
            return fail(std::optional<decltype(read(result.get()))>());
        }
        if (PQntuples(result.get()) == 0)
            return std::nullopt;
        return read(result.get());
    }

    // The count changes this transaction holds for points above `points`.
    std::int64_t pendingAbove(int month, std::int64_t points) const {
        std::int64_t above = 0;
        for (auto pending = pendingCounts_.upper_bound({month, points});
             pending != pendingCounts_.end() && pending->first.first == month; ++pending) {
            above += pending->second;
        }
        return above;
    }

    bool readGids(const Result& result, std::vector<std::int64_t>& out) {
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            return fail(false);
        for (int i = 0; i < PQntuples(result.get()); ++i)
            out.push_back(toInt(PQgetvalue(result.get(), i, 0)));
        return true;
    }

    bool tableRows(const Result& result, std::vector<TableRow>& out) {
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            return fail(false);
        PGresult* rows = result.get();
        for (int i = 0; i < PQntuples(rows); ++i) {
            out.push_back(
                TableRow{MonthPlace{toInt(PQgetvalue(rows, i, 0)), toInt(PQgetvalue(rows, i, 1)),
                                    toInt(PQgetvalue(rows, i, 2))},
                         PQgetvalue(rows, i, 3), PQgetvalue(rows, i, 4), PQgetvalue(rows, i, 5)});
        }
        return true;
    }

    std::optional<PlayerRecord> readPlayer(const Result& result, bool& failed) {
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
            failed = true;
            return fail(std::optional<PlayerRecord>());
        }
        if (PQntuples(result.get()) == 0)
            return std::nullopt;
        PGresult* row = result.get();
        PlayerRecord player;
        player.gid = toInt(PQgetvalue(row, 0, 0));
        player.uid = PQgetvalue(row, 0, 1);
        player.name = PQgetvalue(row, 0, 2);
        player.nationality = PQgetvalue(row, 0, 3);
        player.icon = PQgetvalue(row, 0, 4);
        player.rank = toInt(PQgetvalue(row, 0, 5));
        player.cupSeq = toInt(PQgetvalue(row, 0, 6));
        return player;
    }

    std::unique_ptr<PGconn, ConnectionCloser> connection_;
    std::map<std::pair<int, std::int64_t>, std::int64_t>
        pendingCounts_;  // (month, points) -> delta
    std::set<std::string> limitedStatements_;
};

}  // namespace

std::unique_ptr<StorageConnection> openPostgresStorage(const std::string& uri, std::string& error) {
    PGconn* raw = PQconnectdb(uri.c_str());
    auto storage = std::make_unique<PostgresStorage>(raw);
    if (!raw || PQstatus(raw) != CONNECTION_OK) {
        error = std::string("cannot connect to PostgreSQL: ") +
                (raw ? PQerrorMessage(raw) : "out of memory");
        return nullptr;
    }
    // Notices (for example "relation already exists, skipping") are not errors.
    PQsetNoticeProcessor(
        raw, [](void*, const char*) {}, nullptr);
    if (!storage->migrate(error) || !storage->prepare(error))
        return nullptr;
    return storage;
}

}  // namespace zubrel::server
