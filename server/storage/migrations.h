// Versioned schema changes: each engine lists its scripts in order; a database records the
// last version applied and gets only the newer ones, each in its own transaction.
#pragma once

#include <span>
#include <string>

namespace zubrel::server {

struct Migration {
    int version;
    std::string sql;  // one or more statements
};

std::span<const Migration> sqliteMigrations();
std::span<const Migration> postgresMigrations();

}  // namespace zubrel::server
