#include "server/storage/migrations.h"

#include <array>

namespace zubrel::server {
namespace {

// Version 2: duels (recorded rounds, handed matches, monthly points with a count per points
// value, so that a rank is a sum over the few values above; challenge records).
// Public ids are assigned in order from 2 (1 means "none" to the game) up to eight digits.
constexpr std::array kSqlite{
    Migration{1, R"sql(
        CREATE TABLE players (
            gid INTEGER PRIMARY KEY CHECK (gid BETWEEN 2 AND 99999999),
            uid TEXT NOT NULL UNIQUE,
            name TEXT NOT NULL,
            nationality TEXT NOT NULL,
            icon TEXT NOT NULL,
            rank INTEGER NOT NULL DEFAULT 0,
            cup_seq INTEGER NOT NULL DEFAULT 0
        );
        CREATE TABLE used_nonces (
            uid TEXT NOT NULL,
            nonce TEXT NOT NULL,
            time_ms INTEGER NOT NULL,
            PRIMARY KEY (uid, nonce)
        ) WITHOUT ROWID;
        CREATE INDEX used_nonces_by_time ON used_nonces (time_ms);
    )sql"},
    Migration{2, R"sql(
        ALTER TABLE players ADD COLUMN jmid TEXT NOT NULL DEFAULT '';
        CREATE INDEX players_by_jmid ON players (jmid) WHERE jmid <> '';
        CREATE TABLE recorded_rounds (
            gid INTEGER PRIMARY KEY REFERENCES players (gid),
            cup_seq INTEGER NOT NULL,
            heights TEXT NOT NULL,
            times TEXT NOT NULL,
            recorded_at INTEGER NOT NULL
        );
        CREATE INDEX recorded_rounds_by_time ON recorded_rounds (recorded_at);
        CREATE TABLE handed_matches (
            gid INTEGER PRIMARY KEY REFERENCES players (gid),
            opponent_gid INTEGER NOT NULL,
            cup_seq INTEGER NOT NULL,
            opponent_score INTEGER NOT NULL,
            ranked INTEGER NOT NULL,
            handed_at INTEGER NOT NULL,
            answered INTEGER NOT NULL
        );
        CREATE TABLE month_points (
            month INTEGER NOT NULL,
            gid INTEGER NOT NULL REFERENCES players (gid),
            points INTEGER NOT NULL,
            wins INTEGER NOT NULL,
            reached_ms INTEGER NOT NULL,
            PRIMARY KEY (month, gid)
        ) WITHOUT ROWID;
        CREATE INDEX month_points_by_points ON month_points (month, points, gid);
        CREATE INDEX month_points_by_order ON month_points (month, points DESC, reached_ms, gid);
        CREATE TABLE points_counts (
            month INTEGER NOT NULL,
            points INTEGER NOT NULL,
            players INTEGER NOT NULL,
            PRIMARY KEY (month, points)
        ) WITHOUT ROWID;
        CREATE TABLE challenge_records (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            owner_gid INTEGER NOT NULL REFERENCES players (gid),
            challenger_gid INTEGER NOT NULL REFERENCES players (gid),
            vtime INTEGER NOT NULL,
            dec_rank INTEGER NOT NULL,
            is_read INTEGER NOT NULL DEFAULT 0
        );
        CREATE INDEX challenge_records_by_owner ON challenge_records (owner_gid, id);
    )sql"},
};

constexpr std::array kPostgres{
    Migration{1, R"sql(
        CREATE SEQUENCE player_gid AS bigint MINVALUE 2 MAXVALUE 99999999 START 2 NO CYCLE;
        CREATE TABLE players (
            gid bigint PRIMARY KEY DEFAULT nextval('player_gid'),
            uid text NOT NULL UNIQUE,
            name text NOT NULL,
            nationality text NOT NULL,
            icon text NOT NULL,
            rank bigint NOT NULL DEFAULT 0,
            cup_seq bigint NOT NULL DEFAULT 0
        );
        ALTER SEQUENCE player_gid OWNED BY players.gid;
        CREATE TABLE used_nonces (
            uid text NOT NULL,
            nonce text NOT NULL,
            time_ms bigint NOT NULL,
            PRIMARY KEY (uid, nonce)
        );
        CREATE INDEX used_nonces_by_time ON used_nonces (time_ms);
    )sql"},
    Migration{2, R"sql(
        ALTER TABLE players ADD COLUMN jmid text NOT NULL DEFAULT '';
        CREATE INDEX players_by_jmid ON players (jmid) WHERE jmid <> '';
        CREATE TABLE recorded_rounds (
            gid bigint PRIMARY KEY REFERENCES players (gid),
            cup_seq bigint NOT NULL,
            heights text NOT NULL,
            times text NOT NULL,
            recorded_at bigint NOT NULL
        );
        CREATE INDEX recorded_rounds_by_time ON recorded_rounds (recorded_at);
        CREATE TABLE handed_matches (
            gid bigint PRIMARY KEY REFERENCES players (gid),
            opponent_gid bigint NOT NULL,
            cup_seq bigint NOT NULL,
            opponent_score bigint NOT NULL,
            ranked bigint NOT NULL,
            handed_at bigint NOT NULL,
            answered bigint NOT NULL
        );
        CREATE TABLE month_points (
            month bigint NOT NULL,
            gid bigint NOT NULL REFERENCES players (gid),
            points bigint NOT NULL,
            wins bigint NOT NULL,
            reached_ms bigint NOT NULL,
            PRIMARY KEY (month, gid)
        );
        CREATE INDEX month_points_by_points ON month_points (month, points, gid);
        CREATE INDEX month_points_by_order ON month_points (month, points DESC, reached_ms, gid);
        CREATE TABLE points_counts (
            month bigint NOT NULL,
            points bigint NOT NULL,
            players bigint NOT NULL,
            PRIMARY KEY (month, points)
        );
        CREATE TABLE challenge_records (
            id bigserial PRIMARY KEY,
            owner_gid bigint NOT NULL REFERENCES players (gid),
            challenger_gid bigint NOT NULL REFERENCES players (gid),
            vtime bigint NOT NULL,
            dec_rank bigint NOT NULL,
            is_read bigint NOT NULL DEFAULT 0
        );
        CREATE INDEX challenge_records_by_owner ON challenge_records (owner_gid, id);
    )sql"},
};

}  // namespace

std::span<const Migration> sqliteMigrations() {
    return kSqlite;
}
std::span<const Migration> postgresMigrations() {
    return kPostgres;
}

}  // namespace zubrel::server
