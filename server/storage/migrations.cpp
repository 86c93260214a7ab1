#include "server/storage/migrations.h"

#include <array>

namespace zubrel::server {
namespace {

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
};

}  // namespace

std::span<const Migration> sqliteMigrations() { return kSqlite; }
std::span<const Migration> postgresMigrations() { return kPostgres; }

}  // namespace zubrel::server
