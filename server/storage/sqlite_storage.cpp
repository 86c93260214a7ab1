#include "server/storage/sqlite_storage.h"

#include <array>
#include <chrono>
#include <string_view>
#include <thread>

#include "server/log.h"
#include "server/sqlite_api.h"
#include "server/storage/migrations.h"

namespace zubrel::server {
namespace {

// Lets a unique_ptr finalise a prepared statement, so that no return path can leak one.
struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Closes the connection with the v2 call, which puts off the real close while statements are still
// unfinalised instead of refusing it.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// With the 50 ms pause between attempts, 100 attempts have 99 pauses and so sleep for about 5
// seconds in all before opening gives up.
constexpr int kSetupAttempts = 100;

// About 400 MB of write-ahead log with 4 KB pages.
constexpr int kMaxLogFrames = 100000;

// Each value is the index of its SQL text in kQueries and of its prepared statement in
// statements_. Adding, removing or moving an entry means doing the same at the same place in
// kQueries; a mismatch would still compile and run the wrong SQL.
enum Query {
    kBegin,
    kCommit,
    kRollback,
    kClaimNonce,
    kPurgeNonces,
    kFindByUid,
    kFindByGid,
    // Takes the highest gid plus one, so with 7 as the highest the new player gets 8. On an empty
    // table COALESCE supplies 1, and the first player gets 2. The aggregate yields a row even
    // without players, so the insert has something to insert.
    kCreatePlayer,
    kUpdateProfile,
    kUpdateProfileAndIcon,
    kSetJmid,
    // When several players carry the same jmid, the one with the highest gid wins. An empty jmid
    // matches nobody.
    kGidByJmid,
    kFindRound,
    kStoreRound,
    kAnyRound,
    // The row comparisons order by points and then gid, so players with equal points still have a
    // fixed place. This half includes the pivot place itself and kNearBelow excludes it, so no
    // player can turn up in both.
    kNearAbove,
    kNearBelow,
    kRecentRounds,
    // There is one row for each gid: a new match overwrites the previous one and sets answered
    // back to 0.
    kHandMatch,
    kFindMatch,
    kAnswerMatch,
    kFindStanding,
    // The CASE compares the new points with the stored ones, since an UPDATE sees the old row on
    // its right-hand sides. With 120 points stored as reached at 1000, storing 120 again at 5000
    // keeps 1000, while storing 125 at 5000 takes 5000.
    kStoreStanding,
    kPlayersAbove,
    // Adds to the stored number instead of replacing it; a points value seen for the first time
    // starts at the number given.
    kAddToCount,
    kStoreRecord,
    kFindRecord,
    // The month's order is points descending, then reached_ms ascending, then gid ascending. Each
    // direction needs two queries: one for the rest of the group with equal points, one for the
    // groups beyond it. All four put the limit at ?5, so tableRows can bind them alike, even where
    // ?3 and ?4 go unused.
    kGroupAfter,
    kLowerPoints,
    kGroupBefore,
    kHigherPoints,
    kOwnerRecords,
    kMarkRead,
    // Must stay last: it is the number of queries and sizes both arrays.
    kQueryCount
};

// Indexed by Query, so the order here must match the enum. Neighbouring literals without a comma
// between them join into one statement, which makes the commas the borders between entries.
constexpr std::array<const char*, kQueryCount> kQueries{
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "INSERT OR IGNORE INTO used_nonces (uid, nonce, time_ms) VALUES (?1, ?2, ?3)",
    "DELETE FROM used_nonces WHERE time_ms < ?1",
    "SELECT gid, uid, name, nationality, icon, rank, cup_seq FROM players WHERE uid = ?1",
    "SELECT gid, uid, name, nationality, icon, rank, cup_seq FROM players WHERE gid = ?1",
    "INSERT INTO players (gid, uid, name, nationality, icon) "
    "SELECT COALESCE(MAX(gid), 1) + 1, ?1, ?2, ?3, ?4 FROM players",
    "UPDATE players SET name = ?2, nationality = ?3 WHERE uid = ?1",
    "UPDATE players SET name = ?2, nationality = ?3, icon = ?4 WHERE uid = ?1",
    "UPDATE players SET jmid = ?2 WHERE gid = ?1 AND jmid <> ?2",
    "SELECT gid FROM players WHERE jmid = ?1 AND jmid <> '' ORDER BY gid DESC LIMIT 1",
    "SELECT cup_seq, heights, times FROM recorded_rounds WHERE gid = ?1",
    "INSERT INTO recorded_rounds (gid, cup_seq, heights, times, recorded_at) VALUES (?1, ?2, ?3, "
    "?4, ?5) "
    "ON CONFLICT (gid) DO UPDATE SET cup_seq = excluded.cup_seq, heights = excluded.heights, "
    "times = excluded.times, recorded_at = excluded.recorded_at",
    "SELECT EXISTS (SELECT 1 FROM recorded_rounds)",
    "SELECT m.gid FROM month_points m JOIN recorded_rounds r ON r.gid = m.gid WHERE m.month = ?1 "
    "AND (m.points, m.gid) >= (?2, ?3) AND m.gid <> ?4 AND r.cup_seq < ?5 ORDER BY m.points, m.gid "
    "LIMIT ?6",
    "SELECT m.gid FROM month_points m JOIN recorded_rounds r ON r.gid = m.gid WHERE m.month = ?1 "
    "AND (m.points, m.gid) < (?2, ?3) AND m.gid <> ?4 AND r.cup_seq < ?5 ORDER BY m.points DESC, "
    "m.gid DESC LIMIT ?6",
    "SELECT gid FROM recorded_rounds WHERE gid <> ?1 AND cup_seq < ?2 ORDER BY recorded_at DESC "
    "LIMIT ?3",
    "INSERT INTO handed_matches (gid, opponent_gid, cup_seq, opponent_score, ranked, handed_at, "
    "answered) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0) ON CONFLICT (gid) DO UPDATE SET opponent_gid = "
    "excluded.opponent_gid, "
    "cup_seq = excluded.cup_seq, opponent_score = excluded.opponent_score, ranked = "
    "excluded.ranked, "
    "handed_at = excluded.handed_at, answered = 0",
    "SELECT opponent_gid, cup_seq, opponent_score, ranked, handed_at, answered FROM handed_matches "
    "WHERE gid = ?1",
    "UPDATE handed_matches SET answered = 1 WHERE gid = ?1 AND opponent_gid = ?2 AND handed_at = "
    "?3 AND answered = 0",
    "SELECT points, wins, reached_ms FROM month_points WHERE month = ?1 AND gid = ?2",
    "INSERT INTO month_points (month, gid, points, wins, reached_ms) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (month, gid) DO UPDATE SET wins = excluded.wins, reached_ms = CASE WHEN "
    "excluded.points <> month_points.points THEN excluded.reached_ms ELSE month_points.reached_ms "
    "END, "
    "points = excluded.points",
    "SELECT COALESCE(SUM(players), 0) FROM points_counts WHERE month = ?1 AND points > ?2",
    "INSERT INTO points_counts (month, points, players) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (month, points) DO UPDATE SET players = points_counts.players + excluded.players",
    "INSERT INTO challenge_records (owner_gid, challenger_gid, vtime, dec_rank) VALUES (?1, ?2, "
    "?3, ?4)",
    "SELECT owner_gid, challenger_gid FROM challenge_records WHERE id = ?1",
    // The month's table in its order: each of the four walks month_points_by_order.
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = ?1 AND "
    "m.points = ?2 AND (m.reached_ms, m.gid) > (?3, ?4) ORDER BY m.reached_ms, m.gid LIMIT ?5",
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = ?1 AND "
    "m.points < ?2 ORDER BY m.points DESC, m.reached_ms, m.gid LIMIT ?5",
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = ?1 AND "
    "m.points = ?2 AND (m.reached_ms, m.gid) < (?3, ?4) ORDER BY m.reached_ms DESC, m.gid DESC "
    "LIMIT ?5",
    "SELECT m.points, m.reached_ms, m.gid, p.name, p.nationality, p.icon FROM month_points m "
    "JOIN players p ON p.gid = m.gid WHERE m.month = ?1 AND "
    "m.points > ?2 ORDER BY m.points, m.reached_ms DESC, m.gid DESC LIMIT ?5",
    "SELECT r.id, p.name, r.vtime, r.dec_rank, r.is_read FROM challenge_records r JOIN players p "
    "ON p.gid = r.challenger_gid WHERE r.owner_gid = ?1 ORDER BY r.id DESC LIMIT ?2",
    "UPDATE challenge_records SET is_read = 1 WHERE owner_gid = ?1 AND id >= ?2 AND is_read = 0",
};

// One connection together with its prepared statements. The handle is opened without SQLite's own
// mutex, so two threads must not use the same object at the same time.
class SqliteStorage final : public StorageConnection {
  public:
    // Takes ownership of the handle, which may be null or only half opened when opening failed.
    // migrate() and then prepare() must succeed before the storage methods are used.
    explicit SqliteStorage(sqlite3* db) : db_(db) {}

    // Compiles every query once. It stops at the first that fails, which also brings a mistake in
    // the SQL or a missing table to light at startup and not at the first call.
    bool prepare(std::string& error) {
        for (int i = 0; i < kQueryCount; ++i) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db_.get(), kQueries[i], -1, &statement, nullptr) != SQLITE_OK) {
                error = std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_.get());
                return false;
            }
            // Ownership passes at once, so the statements prepared so far are finalised if a later
            // one fails.
            statements_[i].reset(statement);
        }
        return true;
    }

    // Runs each migration newer than the stored version in a transaction of its own, so a failure
    // keeps the earlier ones and the next start carries on from there. The list has to be in
    // ascending order: once version 3 is recorded, a version 2 after it would be skipped.
    bool migrate(std::string& error) {
        if (!exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", error))
            return false;
        for (const Migration& migration : sqliteMigrations()) {
            if (!exec("BEGIN IMMEDIATE", error))
                return false;
            // Read again under the write lock for each migration. When two processes start
            // together, the second waits at BEGIN IMMEDIATE, then sees the version the first one
            // stored and skips that step.
            const int current = schemaVersion();
            if (current < migration.version) {
                // The new version is written in the same transaction as the schema change, so
                // neither can be kept without the other. Deleting first keeps the table at a
                // single row.
                if (!exec(migration.sql, error) || !exec("DELETE FROM schema_version", error) ||
                    !exec("INSERT INTO schema_version VALUES (" +
                              std::to_string(migration.version) + ")",
                          error)) {
                    // A rollback that succeeds leaves error untouched, so the caller still gets
                    // the reason the migration failed.
                    exec("ROLLBACK", error);
                    return false;
                }
            }
            if (!exec("COMMIT", error))
                return false;
        }
        return true;
    }

    // Takes the write lock at the start, so a transaction that reads first and writes later cannot
    // find another writer has slipped in between.
    bool begin() override { return run(kBegin) == SQLITE_DONE; }
    bool commit() override { return run(kCommit) == SQLITE_DONE; }
    void rollback() override {
        // SQLite ends a transaction by itself after some errors, such as a full disk. Autocommit
        // is then on again, and a ROLLBACK would only fail and add a misleading log line.
        if (!sqlite3_get_autocommit(db_.get()))
            run(kRollback);
    }

    // The insert is both the test and the claim, so two requests with the same nonce cannot both
    // pass between a lookup and a write.
    NonceClaim claimNonce(std::string_view uid, std::string_view nonce,
                          std::int64_t timeMs) override {
        sqlite3_stmt* statement = bound(kClaimNonce);
        bindText(statement, 1, uid);
        bindText(statement, 2, nonce);
        sqlite3_bind_int64(statement, 3, timeMs);
        if (finish(statement) != SQLITE_DONE)
            return NonceClaim::Failed;
        // An ignored insert still finishes with SQLITE_DONE; only the change count tells a new row
        // (1) from a skipped one (0).
        return sqlite3_changes(db_.get()) == 1 ? NonceClaim::Fresh : NonceClaim::AlreadyUsed;
    }

    // The bound is exclusive: a nonce stamped exactly timeMs stays.
    bool purgeNoncesBefore(std::int64_t timeMs) override {
        sqlite3_stmt* statement = bound(kPurgeNonces);
        sqlite3_bind_int64(statement, 1, timeMs);
        return finish(statement) == SQLITE_DONE;
    }

    std::optional<PlayerRecord> findOrCreatePlayer(std::string_view uid) override {
        bool failed = false;
        // A failed lookup must end here as well. Taken for "no such player", it would lead to an
        // insert for a uid that may already exist.
        if (auto player = findByUid(uid, failed); player || failed)
            return player;
        sqlite3_stmt* create = bound(kCreatePlayer);
        bindText(create, 1, uid);
        bindText(create, 2, kDefaultName);
        bindText(create, 3, kDefaultNationality);
        bindText(create, 4, kDefaultIcon);
        if (finish(create) != SQLITE_DONE)
            return std::nullopt;
        // Reading the row back supplies the gid the insert worked out and the columns it did not
        // name, such as rank and cup_seq.
        return findByUid(uid, failed);
    }

    std::optional<PlayerRecord> findPlayerByGid(std::int64_t gid, bool& failed) override {
        sqlite3_stmt* statement = bound(kFindByGid);
        sqlite3_bind_int64(statement, 1, gid);
        return readPlayer(statement, failed);
    }

    // Without an icon in the update, the statement that leaves the stored icon alone is chosen.
    // Both statements number their first three parameters alike. True means the statement ran: an
    // unknown uid changes no row and still gives true.
    bool updateProfile(std::string_view uid, const ProfileUpdate& update) override {
        sqlite3_stmt* statement = bound(update.icon ? kUpdateProfileAndIcon : kUpdateProfile);
        bindText(statement, 1, uid);
        bindText(statement, 2, update.name);
        bindText(statement, 3, update.nationality);
        if (update.icon)
            bindText(statement, 4, *update.icon);
        return finish(statement) == SQLITE_DONE;
    }

    // The query skips a row that already holds this jmid, so repeating the call rewrites nothing
    // and still returns true.
    bool setJmid(std::int64_t gid, std::string_view jmid) override {
        sqlite3_stmt* statement = bound(kSetJmid);
        sqlite3_bind_int64(statement, 1, gid);
        bindText(statement, 2, jmid);
        return finish(statement) == SQLITE_DONE;
    }

    std::optional<std::int64_t> gidByJmid(std::string_view jmid, bool& failed) override {
        sqlite3_stmt* statement = bound(kGidByJmid);
        bindText(statement, 1, jmid);
        return readRow(statement, failed,
                       [](sqlite3_stmt* row) { return sqlite3_column_int64(row, 0); });
    }

    std::optional<RecordedRound> recordedRound(std::int64_t gid, bool& failed) override {
        sqlite3_stmt* statement = bound(kFindRound);
        sqlite3_bind_int64(statement, 1, gid);
        return readRow(statement, failed, [](sqlite3_stmt* row) {
            return RecordedRound{sqlite3_column_int64(row, 0), columnText(row, 1),
                                 columnText(row, 2)};
        });
    }

    // Keeps a single round for each player: a later one replaces the earlier, including its
    // recording time.
    bool storeRecordedRound(std::int64_t gid, const RecordedRound& round,
                            std::int64_t recordedAt) override {
        sqlite3_stmt* statement = bound(kStoreRound);
        sqlite3_bind_int64(statement, 1, gid);
        sqlite3_bind_int64(statement, 2, round.cupSeq);
        bindText(statement, 3, round.heights);
        bindText(statement, 4, round.times);
        sqlite3_bind_int64(statement, 5, recordedAt);
        return finish(statement) == SQLITE_DONE;
    }

    // EXISTS yields one row with 0 or 1 even on an empty table, so an empty result here can only
    // mean a failure.
    std::optional<bool> anyRecordedRound() override {
        bool failed = false;
        const auto any = readRow(bound(kAnyRound), failed,
                                 [](sqlite3_stmt* row) { return sqlite3_column_int(row, 0) != 0; });
        return failed ? std::nullopt : any;
    }

    // Appends the nearest players at or above the pivot place, going up, then the nearest below
    // it, going down. The limit holds for each half, so up to twice as many can be added. With
    // pivot (50, 7), the places (50, 7), (50, 9) and (60, 2) fall in the first half, (50, 3) and
    // (40, 8) in the second. Only players whose recorded round has a cup_seq below cupSequences
    // count.
    bool playersNear(int month, std::int64_t points, std::int64_t pivotGid,
                     std::int64_t excludedGid, std::int64_t cupSequences, int limit,
                     std::vector<std::int64_t>& out) override {
        for (const Query query : {kNearAbove, kNearBelow}) {
            sqlite3_stmt* statement = bound(query);
            sqlite3_bind_int(statement, 1, month);
            sqlite3_bind_int64(statement, 2, points);
            sqlite3_bind_int64(statement, 3, pivotGid);
            sqlite3_bind_int64(statement, 4, excludedGid);
            sqlite3_bind_int64(statement, 5, cupSequences);
            sqlite3_bind_int(statement, 6, limit);
            if (!readGids(statement, out))
                return false;
        }
        return true;
    }

    // Appends owners of the newest rounds first, without regard to points, under the same cup_seq
    // bound as playersNear.
    bool recentRoundOwners(std::int64_t excludedGid, std::int64_t cupSequences, int limit,
                           std::vector<std::int64_t>& out) override {
        sqlite3_stmt* statement = bound(kRecentRounds);
        sqlite3_bind_int64(statement, 1, excludedGid);
        sqlite3_bind_int64(statement, 2, cupSequences);
        sqlite3_bind_int(statement, 3, limit);
        return readGids(statement, out);
    }

    // The answered field of the match passed in is not used; the query stores a handed match as
    // unanswered.
    bool handMatch(std::int64_t gid, const HandedMatch& match) override {
        sqlite3_stmt* statement = bound(kHandMatch);
        sqlite3_bind_int64(statement, 1, gid);
        sqlite3_bind_int64(statement, 2, match.opponentGid);
        sqlite3_bind_int64(statement, 3, match.cupSeq);
        sqlite3_bind_int64(statement, 4, match.opponentScore);
        sqlite3_bind_int(statement, 5, match.ranked ? 1 : 0);
        sqlite3_bind_int64(statement, 6, match.handedAt);
        return finish(statement) == SQLITE_DONE;
    }

    std::optional<HandedMatch> handedMatch(std::int64_t gid, bool& failed) override {
        sqlite3_stmt* statement = bound(kFindMatch);
        sqlite3_bind_int64(statement, 1, gid);
        return readRow(statement, failed, [](sqlite3_stmt* row) {
            return HandedMatch{sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
                               sqlite3_column_int64(row, 2), sqlite3_column_int(row, 3) != 0,
                               sqlite3_column_int64(row, 4), sqlite3_column_int(row, 5) != 0};
        });
    }

    // Returns true to one caller only: the update demands answered = 0, so a repeat changes no row
    // and gets false. Matching the opponent and handedAt too keeps an answer to an old match from
    // closing a newer one that has replaced it. An empty result means the statement failed.
    std::optional<bool> markMatchAnswered(std::int64_t gid, const HandedMatch& match) override {
        sqlite3_stmt* statement = bound(kAnswerMatch);
        sqlite3_bind_int64(statement, 1, gid);
        sqlite3_bind_int64(statement, 2, match.opponentGid);
        sqlite3_bind_int64(statement, 3, match.handedAt);
        if (finish(statement) != SQLITE_DONE)
            return std::nullopt;
        return sqlite3_changes(db_.get()) == 1;
    }

    std::optional<Standing> standing(int month, std::int64_t gid, bool& failed) override {
        sqlite3_stmt* statement = bound(kFindStanding);
        sqlite3_bind_int(statement, 1, month);
        sqlite3_bind_int64(statement, 2, gid);
        return readRow(statement, failed, [](sqlite3_stmt* row) {
            return Standing{sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
                            sqlite3_column_int64(row, 2)};
        });
    }

    // Leaves points_counts alone. When the points change, the caller has to move the player there
    // with addToPointsCount, best within the same transaction, or playersAbove drifts away from
    // the table.
    bool storeStanding(int month, std::int64_t gid, const Standing& standing,
                       std::int64_t reachedMs) override {
        sqlite3_stmt* statement = bound(kStoreStanding);
        sqlite3_bind_int(statement, 1, month);
        sqlite3_bind_int64(statement, 2, gid);
        sqlite3_bind_int64(statement, 3, standing.points);
        sqlite3_bind_int64(statement, 4, standing.wins);
        sqlite3_bind_int64(statement, 5, reachedMs);
        return finish(statement) == SQLITE_DONE;
    }

    // Sums the per-points counters instead of counting players. With 2 players at 100 and 3 at 90,
    // the answer is 2 for 90 and 5 for 80. No matching counter gives 0, so an empty result means a
    // failure.
    std::optional<std::int64_t> playersAbove(int month, std::int64_t points) override {
        sqlite3_stmt* statement = bound(kPlayersAbove);
        sqlite3_bind_int(statement, 1, month);
        sqlite3_bind_int64(statement, 2, points);
        bool failed = false;
        return readRow(statement, failed,
                       [](sqlite3_stmt* row) { return sqlite3_column_int64(row, 0); });
    }

    // The delta may be negative: a player going from 90 to 100 points is -1 at 90 and +1 at 100. A
    // counter that falls to 0 stays as a row and adds nothing to the sum.
    bool addToPointsCount(int month, std::int64_t points, std::int64_t delta) override {
        sqlite3_stmt* statement = bound(kAddToCount);
        sqlite3_bind_int(statement, 1, month);
        sqlite3_bind_int64(statement, 2, points);
        sqlite3_bind_int64(statement, 3, delta);
        return finish(statement) == SQLITE_DONE;
    }

    bool storeChallengeRecord(const ChallengeRecord& record, std::int64_t unixSeconds,
                              std::int64_t decRank) override {
        sqlite3_stmt* statement = bound(kStoreRecord);
        sqlite3_bind_int64(statement, 1, record.ownerGid);
        sqlite3_bind_int64(statement, 2, record.challengerGid);
        sqlite3_bind_int64(statement, 3, unixSeconds);
        sqlite3_bind_int64(statement, 4, decRank);
        return finish(statement) == SQLITE_DONE;
    }

    std::optional<ChallengeRecord> challengeRecord(std::int64_t id, bool& failed) override {
        sqlite3_stmt* statement = bound(kFindRecord);
        sqlite3_bind_int64(statement, 1, id);
        return readRow(statement, failed, [](sqlite3_stmt* row) {
            return ChallengeRecord{sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1)};
        });
    }

    // Appends the places that follow the given one, which is itself left out: first those with
    // equal points reached later, then those with fewer points. If the limit is 10 and the first
    // query adds 4 rows, the second may add 6.
    bool rowsAfter(int month, const MonthPlace& place, int limit,
                   std::vector<TableRow>& out) override {
        // Rows that were in out before the call must not use up the limit. The && also matters: it
        // makes the first query finish before the rest of the limit is worked out.
        const std::size_t before = out.size();
        return tableRows(kGroupAfter, month, place, limit, out) &&
               tableRows(kLowerPoints, month, place, limit - rowsSince(out, before), out);
    }

    // The mirror of rowsAfter, walking away from the place: the nearest row comes first, so the
    // rows arrive in the reverse of the table's order.
    bool rowsBefore(int month, const MonthPlace& place, int limit,
                    std::vector<TableRow>& out) override {
        const std::size_t before = out.size();
        return tableRows(kGroupBefore, month, place, limit, out) &&
               tableRows(kHigherPoints, month, place, limit - rowsSince(out, before), out);
    }

    // Newest first by id. Rows read before a failure remain in out, so the result has to be
    // checked before they are used.
    bool challengeRecords(std::int64_t ownerGid, int limit, std::vector<RecordRow>& out) override {
        sqlite3_stmt* statement = bound(kOwnerRecords);
        sqlite3_bind_int64(statement, 1, ownerGid);
        sqlite3_bind_int(statement, 2, limit);
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            out.push_back(RecordRow{sqlite3_column_int64(statement, 0), columnText(statement, 1),
                                    sqlite3_column_int64(statement, 2),
                                    sqlite3_column_int64(statement, 3),
                                    sqlite3_column_int(statement, 4) != 0});
        }
        return stepsDone(statement, result);
    }

    // Marks the owner's records from fromId upwards, fromId included; older unread ones stay
    // unread.
    bool markRecordsRead(std::int64_t ownerGid, std::int64_t fromId) override {
        sqlite3_stmt* statement = bound(kMarkRead);
        sqlite3_bind_int64(statement, 1, ownerGid);
        sqlite3_bind_int64(statement, 2, fromId);
        return finish(statement) == SQLITE_DONE;
    }

    bool checkpoint() override {
        int logFrames = 0;
        int copied = 0;
        // A passive checkpoint copies what it can without waiting for readers or writers, and
        // succeeds even when it could not copy everything. logFrames receives the size of the log,
        // not what is left to copy.
        if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                      &copied) != SQLITE_OK) {
            return false;
        }
        // Under steady writes a passive checkpoint never catches up, and the log only starts
        // over once one has: past a bound, hold the writers back for one that does.
        if (logFrames < kMaxLogFrames)
            return true;
        // This one waits through the busy timeout, and gives false when readers or a writer do not
        // let go in time.
        return sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                         nullptr) == SQLITE_OK;
    }
    // Automatic checkpoints are switched off when the connection is set up, so without regular
    // calls to checkpoint() the log would keep growing.
    bool needsCheckpoints() const override { return true; }

    // Prepares its own statement because migrate() calls it before the shared ones exist. A table
    // without a row reads as 0, so on a new database every migration above 0 runs.
    int schemaVersion() override {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), "SELECT version FROM schema_version", -1, &raw,
                               nullptr) != SQLITE_OK) {
            return 0;
        }
        const Statement statement(raw);
        return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : 0;
    }

  private:
    bool exec(const std::string& sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        // The message belongs to SQLite, so it is copied before being freed. On success error is
        // not touched.
        error = message ? message : "unknown SQLite error";
        sqlite3_free(message);
        return false;
    }

    // The reset must come first, since SQLite refuses to bind to a statement in mid-run. A reset
    // alone keeps the old values; clearing them turns a parameter left unbound into NULL instead
    // of the previous call's value.
    sqlite3_stmt* bound(Query query) {
        sqlite3_stmt* statement = statements_[query].get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return statement;
    }

    // The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT
    // makes SQLite copy the text, so the view need not outlive the call.
    static void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

    // Runs a statement from which no rows are wanted. Callers compare the result with SQLITE_DONE.
    int finish(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            logLine(std::string("SQLite: ") + sqlite3_errmsg(db_.get()));
        }
        // A statement left unreset can hold its transaction open, which in WAL mode keeps
        // checkpoints from starting the log over.
        sqlite3_reset(statement);
        return result;
    }

    int run(Query query) { return finish(bound(query)); }

    std::optional<PlayerRecord> findByUid(std::string_view uid, bool& failed) {
        sqlite3_stmt* statement = bound(kFindByUid);
        bindText(statement, 1, uid);
        return readPlayer(statement, failed);
    }

    // The first row read by `read`; empty when there is none or on a failure (`failed`).
    template <typename Read>
    auto readRow(sqlite3_stmt* statement, bool& failed, Read read)
        -> std::optional<decltype(read(statement))> {
        const int result = sqlite3_step(statement);
        std::optional<decltype(read(statement))> value;
        if (result == SQLITE_ROW) {
            // Has to happen before the reset, which invalidates the column data; read must
            // therefore return copies, as columnText does.
            value = read(statement);
        } else if (result != SQLITE_DONE) {
            logLine(std::string("SQLite: ") + sqlite3_errmsg(db_.get()));
            failed = true;
        }
        sqlite3_reset(statement);
        return value;
    }

    // Appends as it goes, so after a failure out holds the rows read up to then.
    bool readGids(sqlite3_stmt* statement, std::vector<std::int64_t>& out) {
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW)
            out.push_back(sqlite3_column_int64(statement, 0));
        return stepsDone(statement, result);
    }

    // Ends a walk over a statement's rows: true when it ran to the end.
    bool stepsDone(sqlite3_stmt* statement, int lastStep) {
        // The message is fetched before the reset, while it still describes the failed step.
        if (lastStep != SQLITE_DONE)
            logLine(std::string("SQLite: ") + sqlite3_errmsg(db_.get()));
        sqlite3_reset(statement);
        return lastStep == SQLITE_DONE;
    }

    // Adds the rows of one table query, as many as `limit` leaves room for.
    bool tableRows(Query query, int month, const MonthPlace& place, int limit,
                   std::vector<TableRow>& out) {
        // More than a shortcut: SQLite takes a negative LIMIT as no limit at all and would return
        // the whole rest of the table.
        if (limit <= 0)
            return true;
        sqlite3_stmt* statement = bound(query);
        sqlite3_bind_int(statement, 1, month);
        sqlite3_bind_int64(statement, 2, place.points);
        sqlite3_bind_int64(statement, 3, place.reachedMs);
        sqlite3_bind_int64(statement, 4, place.gid);
        sqlite3_bind_int(statement, 5, limit);
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            out.push_back(TableRow{
                MonthPlace{sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                           sqlite3_column_int64(statement, 2)},
                columnText(statement, 3), columnText(statement, 4), columnText(statement, 5)});
        }
        return stepsDone(statement, result);
    }

    // Expects the column order shared by the two player queries: gid, uid, name, nationality,
    // icon, rank, cup_seq. No row gives an empty result with failed untouched, which is how
    // callers tell an unknown player from an error.
    std::optional<PlayerRecord> readPlayer(sqlite3_stmt* statement, bool& failed) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE) {
            sqlite3_reset(statement);
            return std::nullopt;
        }
        if (result != SQLITE_ROW) {
            logLine(std::string("SQLite: ") + sqlite3_errmsg(db_.get()));
            sqlite3_reset(statement);
            failed = true;
            return std::nullopt;
        }
        PlayerRecord player;
        player.gid = sqlite3_column_int64(statement, 0);
        player.uid = columnText(statement, 1);
        player.name = columnText(statement, 2);
        player.nationality = columnText(statement, 3);
        player.icon = columnText(statement, 4);
        player.rank = sqlite3_column_int64(statement, 5);
        player.cupSeq = sqlite3_column_int64(statement, 6);
        sqlite3_reset(statement);
        return player;
    }

    // The text is fetched before its size, because fetching may convert the value and the size
    // must describe the converted form. NULL becomes an empty string, and using the size keeps
    // zero bytes inside the text.
    static std::string columnText(sqlite3_stmt* statement, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text,
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }

    // Declared before the statements so that it is destroyed after them: members go in reverse
    // order, and the statements are finalised while the connection is still open.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    std::array<Statement, kQueryCount> statements_;
};

}  // namespace

// Returns null with error filled in on any failure; the storage object then closes the handle on
// the way out.
std::unique_ptr<StorageConnection> openSqliteStorage(const std::string& path, std::string& error) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Wrapped before the result is checked, since SQLite usually hands back a handle even when
    // opening fails, and that one needs closing too. It is null only when there was no memory for
    // it.
    auto storage = std::make_unique<SqliteStorage>(raw);
    if (opened != SQLITE_OK) {
        error = "cannot open the SQLite database " + path + ": " +
                (raw ? sqlite3_errmsg(raw) : "out of memory");
        return nullptr;
    }
    // Other server processes may share the file: wait for their write lock instead of failing.
    sqlite3_busy_timeout(raw, 5000);
    // WAL lets readers run beside the writer; NORMAL syncs at checkpoints, not at every commit.
    // Checkpoints are the server's checkpoint thread's (checkpoint()), so that their syncs never
    // hold up a commit; the page cache holds the hot part of the nonce index.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
        "PRAGMA wal_autocheckpoint=0; PRAGMA cache_size=-65536";
    // Switching to WAL takes a lock that the busy handler does not wait for: another process
    // opening the same new file at the same moment makes it fail for a short while.
    int result = SQLITE_BUSY;
    for (int attempt = 0;
         attempt < kSetupAttempts && (result == SQLITE_BUSY || result == SQLITE_LOCKED);
         ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        result = sqlite3_exec(raw, setup, nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        error = std::string("cannot set up the SQLite database: ") + sqlite3_errmsg(raw);
        return nullptr;
    }
    if (!storage->migrate(error) || !storage->prepare(error))
        return nullptr;
    return storage;
}

}  // namespace zubrel::server
