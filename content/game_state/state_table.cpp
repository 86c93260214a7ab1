/*
 * Loads the key/value table into a map and stores single values through a connection the caller
 * passes in. storeStateValue runs its update in a transaction of its own and turns to
 * insertStateRow only when no row matched; insertStateRow opens no transaction itself.
 */
#include "content/game_state/state_table.h"

#include "content/db/statement.h"
#include "engine/base/log.h"

namespace zubrel {

namespace {

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns false so that a caller can log and give up in one expression.
bool failed(const Statement& statement) {
    engine::log("exec fail:%s", statement.errorText().c_str());
    return false;
}

}  // namespace

bool loadStateRows(sqlite3* db, std::map<std::string, std::string>& rows) {
    Statement query(db, "SELECT * FROM game_state;");
    if (!query.ok()) {
        return false;
    }
    // Filled as a copy, so a read that breaks off halfway leaves the caller's map unchanged.
    std::map<std::string, std::string> loaded = rows;
    int rc = query.step();
    for (; rc == SQLITE_ROW; rc = query.step()) {
        // Depends on the table's column order: counted from 0, the key is column 1 and the value
        // column 2.
        loaded[query.columnText(1)] = query.columnText(2);
    }
    if (rc != SQLITE_DONE) {
        return failed(query);
    }
    rows = std::move(loaded);
    return true;
}

bool storeStateValue(sqlite3* db, const std::string& key, const std::string& value) {
    // SQLite refuses BEGIN inside an open transaction, so callers must not hold one.
    if (db == nullptr || !exec(db, "BEGIN;")) {
        engine::log("exec fail:%s", db != nullptr ? sqlite3_errmsg(db) : "no database connection");
        return false;
    }
    bool stored = false;
    {
        Statement update(db, "UPDATE game_state SET gs_value=? WHERE gs_key=?;");
        if (update.bind(1, value) && update.bind(2, key) && update.run()) {
            // SQLite counts matched rows even when the value stays the same, so storing an equal
            // value adds no second row.
            stored = sqlite3_changes(db) > 0 || insertStateRow(db, key, value);
        } else {
            failed(update);
        }
    }
    if (stored && exec(db, "COMMIT;")) {
        return true;
    }
    if (stored) {
        engine::log("exec fail:%s", sqlite3_errmsg(db));
    }
    // SQLite ends the transaction itself after some errors; ROLLBACK is needed only while it is
    // still open.
    if (sqlite3_get_autocommit(db) == 0) {
        exec(db, "ROLLBACK;");
    }
    return false;
}

bool insertStateRow(sqlite3* db, const std::string& key, const std::string& value) {
    Statement insert(db, "INSERT INTO game_state(gs_key, gs_value) VALUES(?, ?);");
    return (insert.bind(1, key) && insert.bind(2, value) && insert.run()) || failed(insert);
}

int countStateRows(sqlite3* db, const std::string& key) {
    Statement count(db, "SELECT COUNT(*) FROM game_state WHERE gs_key=?;");
    if (!count.ok() || !count.bind(1, key) || count.step() != SQLITE_ROW) {
        failed(count);
        return -1;
    }
    return count.columnInt(0);
}

}  // namespace zubrel
