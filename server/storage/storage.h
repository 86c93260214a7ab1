// Where the server keeps everything a second server process would need: players and the
// nonces already used. One interface, one engine per database kind.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubrel::server {

// One player as stored. `gid` is the public id (the friend code); `uid` is the device id,
// a secret that only its owner is told.
struct PlayerRecord {
    std::int64_t gid = 0;
    std::string uid;
    std::string name;
    std::string nationality;
    std::string icon;
    std::int64_t rank = 0;
    std::int64_t cupSeq = 0;
};

// The profile fields update_user may change, already validated.
struct ProfileUpdate {
    std::string name;
    std::string nationality;
    std::optional<std::string> icon;  // unchanged when absent
};

// What a new player starts with.
inline constexpr std::string_view kDefaultName = "tovin";
inline constexpr std::string_view kDefaultNationality = "CN";
inline constexpr std::string_view kDefaultIcon = "0";

// A player's newest duel round: the glass sequence and its turns' verdicts and whole-second
// times, each joined by ",".
struct RecordedRound {
    std::int64_t cupSeq = 0;
    std::string heights;
    std::string times;
};

// The opponent the server handed a caller last, which the caller's next duel result must
// answer. Ranked unless the caller picked the opponent (friend code, social id).
struct HandedMatch {
    std::int64_t opponentGid = 0;
    std::int64_t cupSeq = 0;
    std::int64_t opponentScore = 0;
    bool ranked = false;
    std::int64_t handedAt = 0;  // Unix seconds
    bool answered = false;
};

// A player's duel points and wins in one month.
struct Standing {
    std::int64_t points = 0;
    std::int64_t wins = 0;
    std::int64_t reachedMs = 0;  // when the points were reached
};

// A place in the month's order: more points first, then who reached them first, then the
// public id.
struct MonthPlace {
    std::int64_t points = 0;
    std::int64_t reachedMs = 0;
    std::int64_t gid = 0;
};

// One player's row of the month's table, as the ranking lists show it.
struct TableRow {
    MonthPlace place;
    std::string name;
    std::string nationality;
    std::string icon;
};

// A challenge record as its owner's list shows it.
struct RecordRow {
    std::int64_t id = 0;
    std::string challengerName;
    std::int64_t vtime = 0;
    std::int64_t decRank = 0;
    bool read = false;
};

// Who beat whose round: kept for the beaten player, who may hit back.
struct ChallengeRecord {
    std::int64_t ownerGid = 0;       // the beaten player
    std::int64_t challengerGid = 0;  // who beat them
};

// Result of recording a nonce as used.
enum class NonceClaim { Fresh, AlreadyUsed, Failed };

// How many rows were added to `rows` since it held `before`, as a query limit.
inline int rowsSince(const std::vector<TableRow>& rows, std::size_t before) {
    return static_cast<int>(rows.size() - before);
}

// One connection to the database, used by one thread at a time. Every operation runs in the
// transaction opened by begin(); a failed operation leaves the transaction to be rolled back.
class StorageConnection {
  public:
    virtual ~StorageConnection() = default;

    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;

    // Records (uid, nonce) as used; AlreadyUsed when it was recorded before, by any process.
    virtual NonceClaim claimNonce(std::string_view uid, std::string_view nonce,
                                  std::int64_t timeMs) = 0;
    // Forgets nonces whose time is before `timeMs`; false on a database failure.
    virtual bool purgeNoncesBefore(std::int64_t timeMs) = 0;

    // The player with this device id, created with the defaults and a new public id when
    // there is none yet. Empty on a database failure or when no public id is left.
    virtual std::optional<PlayerRecord> findOrCreatePlayer(std::string_view uid) = 0;
    // The player with this public id; empty when there is none or on a failure (`failed`).
    virtual std::optional<PlayerRecord> findPlayerByGid(std::int64_t gid, bool& failed) = 0;
    // Stores a validated profile for an existing player; false on a failure.
    virtual bool updateProfile(std::string_view uid, const ProfileUpdate& update) = 0;

    // The caller's publisher-platform id, as its requests carry it; false on a failure.
    virtual bool setJmid(std::int64_t gid, std::string_view jmid) = 0;
    // The newest player seen with this publisher-platform id.
    virtual std::optional<std::int64_t> gidByJmid(std::string_view jmid, bool& failed) = 0;

    virtual std::optional<RecordedRound> recordedRound(std::int64_t gid, bool& failed) = 0;
    // Replaces the player's recorded round.
    virtual bool storeRecordedRound(std::int64_t gid, const RecordedRound& round,
                                    std::int64_t recordedAt) = 0;
    // Whether any player has a recorded round.
    virtual std::optional<bool> anyRecordedRound() = 0;
    // Players with a round on a sequence below `cupSequences`, other than `excludedGid`:
    // up to `limit` at or after (points, pivotGid) in the month's order, as many before it.
    virtual bool playersNear(int month, std::int64_t points, std::int64_t pivotGid,
                             std::int64_t excludedGid, std::int64_t cupSequences, int limit,
                             std::vector<std::int64_t>& out) = 0;
    // The `limit` players who recorded a round last, other than `excludedGid`.
    virtual bool recentRoundOwners(std::int64_t excludedGid, std::int64_t cupSequences, int limit,
                                   std::vector<std::int64_t>& out) = 0;

    // Replaces the caller's handed match (not yet answered).
    virtual bool handMatch(std::int64_t gid, const HandedMatch& match) = 0;
    virtual std::optional<HandedMatch> handedMatch(std::int64_t gid, bool& failed) = 0;
    // True when this call answered `match`, false when it was answered or replaced already (by
    // a transaction of another connection, say); empty on a failure.
    virtual std::optional<bool> markMatchAnswered(std::int64_t gid, const HandedMatch& match) = 0;

    // Makes a second process that seeds the same database wait for this transaction (engines
    // with one writer at a time need nothing more).
    virtual bool lockForSeeding() { return true; }
    virtual std::optional<Standing> standing(int month, std::int64_t gid, bool& failed) = 0;
    // Stores a standing; `reachedMs` counts only when the points changed (ties are ordered by
    // who reached the points first).
    virtual bool storeStanding(int month, std::int64_t gid, const Standing& standing,
                               std::int64_t reachedMs) = 0;
    // How many players of the month have more than `points`, from the per-points counts.
    virtual std::optional<std::int64_t> playersAbove(int month, std::int64_t points) = 0;
    // playersAbove() for each of `points`, appended to `out` in their order; an engine may ask
    // for all of them at once. False on a failure.
    virtual bool playersAboveEach(int month, const std::vector<std::int64_t>& points,
                                  std::vector<std::int64_t>& out);
    // Adds `delta` to the month's count of players with `points`. An engine may hold the
    // change until commit() to take its row locks in one order; playersAbove() counts it.
    virtual bool addToPointsCount(int month, std::int64_t points, std::int64_t delta) = 0;

    virtual bool storeChallengeRecord(const ChallengeRecord& record, std::int64_t unixSeconds,
                                      std::int64_t decRank) = 0;
    virtual std::optional<ChallengeRecord> challengeRecord(std::int64_t id, bool& failed) = 0;

    // Up to `limit` rows of the month's table after `place`, in order.
    virtual bool rowsAfter(int month, const MonthPlace& place, int limit,
                           std::vector<TableRow>& out) = 0;
    // Up to `limit` rows of the month's table before `place`, the nearest first.
    virtual bool rowsBefore(int month, const MonthPlace& place, int limit,
                            std::vector<TableRow>& out) = 0;
    // The owner's newest `limit` records, newest first.
    virtual bool challengeRecords(std::int64_t ownerGid, int limit,
                                  std::vector<RecordRow>& out) = 0;
    // Marks the owner's records from id `fromId` on as read.
    virtual bool markRecordsRead(std::int64_t ownerGid, std::int64_t fromId) = 0;

    // The schema version the database is at.
    virtual int schemaVersion() = 0;

    // Copies committed changes from the write-ahead log into the database, beside the writers
    // and outside any transaction. Only engines whose commits leave that work to the server
    // need it; false on a failure.
    virtual bool checkpoint() { return true; }
    virtual bool needsCheckpoints() const { return false; }
};

// Opens a connection and brings the schema to the newest version. `database` is either a
// PostgreSQL connection URI ("postgresql://..." or "postgres://...") or the path of an SQLite
// file (created when missing). Empty, with the reason in `error`, when that fails; the reason
// never carries a password.
std::unique_ptr<StorageConnection> openStorage(const std::string& database, std::string& error);

// True for a PostgreSQL connection URI.
bool isPostgresUri(std::string_view database);

// Public ids are at most eight digits; 1 means "not assigned" to the game.
inline constexpr std::int64_t kFirstGid = 2;
inline constexpr std::int64_t kLastGid = 99999999;

}  // namespace zubrel::server
