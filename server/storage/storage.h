// Where the server keeps everything a second server process would need: players and the
// nonces already used. One interface, one engine per database kind.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Result of recording a nonce as used.
enum class NonceClaim { Fresh, AlreadyUsed, Failed };

// One connection to the database, used by one thread at a time. Every operation runs in the
// transaction opened by begin(); a failed operation leaves the transaction to be rolled back.
class StorageConnection {
  public:
    virtual ~StorageConnection() = default;

    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;

    // Records (uid, nonce) as used; AlreadyUsed when it was recorded before, by any process.
    virtual NonceClaim claimNonce(std::string_view uid, std::string_view nonce, std::int64_t timeMs) = 0;
    // Forgets nonces whose time is before `timeMs`; false on a database failure.
    virtual bool purgeNoncesBefore(std::int64_t timeMs) = 0;

    // The player with this device id, created with the defaults and a new public id when
    // there is none yet. Empty on a database failure or when no public id is left.
    virtual std::optional<PlayerRecord> findOrCreatePlayer(std::string_view uid) = 0;
    // The player with this public id; empty when there is none or on a failure (`failed`).
    virtual std::optional<PlayerRecord> findPlayerByGid(std::int64_t gid, bool& failed) = 0;
    // Stores a validated profile for an existing player; false on a failure.
    virtual bool updateProfile(std::string_view uid, const ProfileUpdate& update) = 0;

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
