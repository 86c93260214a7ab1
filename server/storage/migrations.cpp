#include "server/storage/migrations.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace zubrel::server {
namespace {

// The schema is written once; each engine spells these parts its own way.
struct Dialect {
    const char* integer;
    const char* text;
    // After a table keyed by its primary key alone.
    const char* keyedTable;
    // The column of numbered records.
    const char* serialKey;
    // How players get their public ids, which run from 2 (1 means "none" to the game) up to
    // eight digits: what comes before the players table, the id column, and what comes after.
    const char* playerIdsBefore;
    const char* playerIdColumn;
    const char* playerIdsAfter;
};

constexpr Dialect kSqlite{"INTEGER",
                          "TEXT",
                          " WITHOUT ROWID",
                          "INTEGER PRIMARY KEY AUTOINCREMENT",
                          "",
                          "INTEGER PRIMARY KEY CHECK (gid BETWEEN 2 AND 99999999)",
                          ""};

constexpr Dialect kPostgres{
    "bigint",
    "text",
    "",
    "bigserial PRIMARY KEY",
    "CREATE SEQUENCE player_gid AS bigint MINVALUE 2 MAXVALUE 99999999 START 2 NO CYCLE;\n"
    "        ",
    "bigint PRIMARY KEY DEFAULT nextval('player_gid')",
    "\n        ALTER SEQUENCE player_gid OWNED BY players.gid;"};

struct Script {
    int version;
    std::string_view sql;
};

// Version 2: duels (recorded rounds, handed matches, monthly points with a count per points
// value, so that a rank is a sum over the few values above; challenge records).
constexpr std::array kScripts{
    Script{1, R"sql(
        {playerIdsBefore}CREATE TABLE players (
            gid {playerIdColumn},
            uid {text} NOT NULL UNIQUE,
            name {text} NOT NULL,
            nationality {text} NOT NULL,
            icon {text} NOT NULL,
            rank {integer} NOT NULL DEFAULT 0,
            cup_seq {integer} NOT NULL DEFAULT 0
        );{playerIdsAfter}
        CREATE TABLE used_nonces (
            uid {text} NOT NULL,
            nonce {text} NOT NULL,
            time_ms {integer} NOT NULL,
            PRIMARY KEY (uid, nonce)
        ){keyedTable};
        CREATE INDEX used_nonces_by_time ON used_nonces (time_ms);
    )sql"},
    Script{2, R"sql(
        ALTER TABLE players ADD COLUMN jmid {text} NOT NULL DEFAULT '';
        CREATE INDEX players_by_jmid ON players (jmid) WHERE jmid <> '';
        CREATE TABLE recorded_rounds (
            gid {integer} PRIMARY KEY REFERENCES players (gid),
            cup_seq {integer} NOT NULL,
            heights {text} NOT NULL,
            times {text} NOT NULL,
            recorded_at {integer} NOT NULL
        );
        CREATE INDEX recorded_rounds_by_time ON recorded_rounds (recorded_at);
        CREATE TABLE handed_matches (
            gid {integer} PRIMARY KEY REFERENCES players (gid),
            opponent_gid {integer} NOT NULL,
            cup_seq {integer} NOT NULL,
            opponent_score {integer} NOT NULL,
            ranked {integer} NOT NULL,
            handed_at {integer} NOT NULL,
            answered {integer} NOT NULL
        );
        CREATE TABLE month_points (
            month {integer} NOT NULL,
            gid {integer} NOT NULL REFERENCES players (gid),
            points {integer} NOT NULL,
            wins {integer} NOT NULL,
            reached_ms {integer} NOT NULL,
            PRIMARY KEY (month, gid)
        ){keyedTable};
        CREATE INDEX month_points_by_points ON month_points (month, points, gid);
        CREATE INDEX month_points_by_order ON month_points (month, points DESC, reached_ms, gid);
        CREATE TABLE points_counts (
            month {integer} NOT NULL,
            points {integer} NOT NULL,
            players {integer} NOT NULL,
            PRIMARY KEY (month, points)
        ){keyedTable};
        CREATE TABLE challenge_records (
            id {serialKey},
            owner_gid {integer} NOT NULL REFERENCES players (gid),
            challenger_gid {integer} NOT NULL REFERENCES players (gid),
            vtime {integer} NOT NULL,
            dec_rank {integer} NOT NULL,
            is_read {integer} NOT NULL DEFAULT 0
        );
        CREATE INDEX challenge_records_by_owner ON challenge_records (owner_gid, id);
    )sql"},
};

// The script in the dialect's words.
std::string spelled(std::string_view script, const Dialect& dialect) {
    const std::pair<std::string_view, const char*> words[] = {
        {"{integer}", dialect.integer},
        {"{text}", dialect.text},
        {"{keyedTable}", dialect.keyedTable},
        {"{serialKey}", dialect.serialKey},
        {"{playerIdsBefore}", dialect.playerIdsBefore},
        {"{playerIdColumn}", dialect.playerIdColumn},
        {"{playerIdsAfter}", dialect.playerIdsAfter},
    };
    std::string sql;
    while (!script.empty()) {
        const std::size_t open = script.find('{');
        sql += script.substr(0, open);
        if (open == std::string_view::npos) {
            break;
        }
        script.remove_prefix(open);
        bool replaced = false;
        for (const auto& [word, spelling] : words) {
            if (script.starts_with(word)) {
                sql += spelling;
                script.remove_prefix(word.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            sql += script.front();
            script.remove_prefix(1);
        }
    }
    return sql;
}

std::vector<Migration> migrationsIn(const Dialect& dialect) {
    std::vector<Migration> migrations;
    for (const Script& script : kScripts) {
        migrations.push_back({script.version, spelled(script.sql, dialect)});
    }
    return migrations;
}

}  // namespace

std::span<const Migration> sqliteMigrations() {
    static const std::vector<Migration> migrations = migrationsIn(kSqlite);
    return migrations;
}
std::span<const Migration> postgresMigrations() {
    static const std::vector<Migration> migrations = migrationsIn(kPostgres);
    return migrations;
}

}  // namespace zubrel::server
