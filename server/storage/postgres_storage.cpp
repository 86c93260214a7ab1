#include "server/storage/postgres_storage.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <string_view>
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

constexpr Query kClaimNonce{"claim_nonce",
                            "INSERT INTO used_nonces (uid, nonce, time_ms) VALUES ($1, $2, $3::bigint) "
                            "ON CONFLICT DO NOTHING"};
constexpr Query kPurgeNonces{"purge_nonces", "DELETE FROM used_nonces WHERE time_ms < $1::bigint"};
constexpr Query kFindByUid{"find_by_uid",
                           "SELECT gid, uid, name, nationality, icon, rank, cup_seq FROM players WHERE uid = $1"};
constexpr Query kFindByGid{"find_by_gid",
                           "SELECT gid, uid, name, nationality, icon, rank, cup_seq FROM players WHERE gid = $1::bigint"};
// Looked up first and created only when missing: a conflicting insert would still use up a
// public id from the sequence.
constexpr Query kCreatePlayer{"create_player",
                              "INSERT INTO players (uid, name, nationality, icon) VALUES ($1, $2, $3, $4) "
                              "ON CONFLICT (uid) DO NOTHING"};
constexpr Query kUpdateProfile{"update_profile", "UPDATE players SET name = $2, nationality = $3 WHERE uid = $1"};
constexpr Query kUpdateProfileAndIcon{"update_profile_icon",
                                      "UPDATE players SET name = $2, nationality = $3, icon = $4 WHERE uid = $1"};

constexpr std::array kQueries{kClaimNonce, kPurgeNonces,   kFindByUid,           kFindByGid,
                              kCreatePlayer, kUpdateProfile, kUpdateProfileAndIcon};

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
                error = std::string("cannot prepare a statement: ") + PQerrorMessage(connection_.get());
                return false;
            }
        }
        return true;
    }

    bool migrate(std::string& error) {
        for (const Migration& migration : postgresMigrations()) {
            if (!exec("BEGIN", error)) return false;
            if (!exec(kMigrationLock, error) ||
                !exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)", error)) {
                rollback();
                return false;
            }
            if (schemaVersion() < migration.version) {
                if (!exec(migration.sql, error) || !exec("DELETE FROM schema_version", error) ||
                    !exec("INSERT INTO schema_version VALUES (" + std::to_string(migration.version) + ")", error)) {
                    rollback();
                    return false;
                }
            }
            if (!exec("COMMIT", error)) return false;
        }
        return true;
    }

    bool begin() override { return command("BEGIN"); }
    bool commit() override { return command("COMMIT"); }
    void rollback() override { command("ROLLBACK"); }

    NonceClaim claimNonce(std::string_view uid, std::string_view nonce, std::int64_t timeMs) override {
        const std::string time = std::to_string(timeMs);
        const Result result = run(kClaimNonce, {uid, nonce, time});
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) return fail(NonceClaim::Failed);
        return std::string_view(PQcmdTuples(result.get())) == "1" ? NonceClaim::Fresh : NonceClaim::AlreadyUsed;
    }

    bool purgeNoncesBefore(std::int64_t timeMs) override {
        const std::string time = std::to_string(timeMs);
        const Result result = run(kPurgeNonces, {time});
        return PQresultStatus(result.get()) == PGRES_COMMAND_OK || fail(false);
    }

    std::optional<PlayerRecord> findOrCreatePlayer(std::string_view uid) override {
        bool failed = false;
        if (auto player = readPlayer(run(kFindByUid, {uid}), failed); player || failed) return player;
        const Result created = run(kCreatePlayer, {uid, kDefaultName, kDefaultNationality, kDefaultIcon});
        if (PQresultStatus(created.get()) != PGRES_COMMAND_OK) return fail(std::optional<PlayerRecord>());
        return readPlayer(run(kFindByUid, {uid}), failed);
    }

    std::optional<PlayerRecord> findPlayerByGid(std::int64_t gid, bool& failed) override {
        const std::string text = std::to_string(gid);
        return readPlayer(run(kFindByGid, {text}), failed);
    }

    bool updateProfile(std::string_view uid, const ProfileUpdate& update) override {
        const Result result = update.icon ? run(kUpdateProfileAndIcon, {uid, update.name, update.nationality, *update.icon})
                                          : run(kUpdateProfile, {uid, update.name, update.nationality});
        return PQresultStatus(result.get()) == PGRES_COMMAND_OK || fail(false);
    }

    int schemaVersion() override {
        const Result result(PQexec(connection_.get(), "SELECT version FROM schema_version"));
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) == 0) return 0;
        return static_cast<int>(toInt(PQgetvalue(result.get(), 0, 0)));
    }

  private:
    bool exec(const std::string& sql, std::string& error) {
        const Result result(PQexec(connection_.get(), sql.c_str()));
        if (PQresultStatus(result.get()) == PGRES_COMMAND_OK || PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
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
        // libpq reads text parameters up to their NUL, whatever length it is given: pass copies
        // that end in one.
        const std::vector<std::string> owned(values.begin(), values.end());
        std::vector<const char*> pointers;
        for (const std::string& value : owned) pointers.push_back(value.c_str());
        return Result(PQexecPrepared(connection_.get(), query.name, static_cast<int>(owned.size()), pointers.data(),
                                     nullptr, nullptr, 0));
    }

    template <typename T>
    T fail(T value) {
        logLine(std::string("PostgreSQL: ") + PQerrorMessage(connection_.get()));
        return value;
    }

    std::optional<PlayerRecord> readPlayer(const Result& result, bool& failed) {
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
            failed = true;
            return fail(std::optional<PlayerRecord>());
        }
        if (PQntuples(result.get()) == 0) return std::nullopt;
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
};

}  // namespace

std::unique_ptr<StorageConnection> openPostgresStorage(const std::string& uri, std::string& error) {
    PGconn* raw = PQconnectdb(uri.c_str());
    auto storage = std::make_unique<PostgresStorage>(raw);
    if (!raw || PQstatus(raw) != CONNECTION_OK) {
        error = std::string("cannot connect to PostgreSQL: ") + (raw ? PQerrorMessage(raw) : "out of memory");
        return nullptr;
    }
    // Notices (for example "relation already exists, skipping") are not errors.
    PQsetNoticeProcessor(raw, [](void*, const char*) {}, nullptr);
    if (!storage->migrate(error) || !storage->prepare(error)) return nullptr;
    return storage;
}

}  // namespace zubrel::server
