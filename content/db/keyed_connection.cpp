/*
 * Opens a database file, keys it and counts its schema entries, because a wrong key shows only
 * once a page is read. openKeyed wraps this single attempt in a retry with the older page format
 * and hands the open connection to the caller, who has to close it.
 */
#include "content/db/keyed_connection.h"

namespace zubrel {

namespace {

void readSchema(KeyedConnection& connection) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(connection.db, "SELECT count(*) FROM sqlite_master;", -1, &query,
                                nullptr);
    if (rc == SQLITE_OK) {
        // A step that works returns SQLITE_ROW, which is turned into SQLITE_OK so that firstRead
        // has one value for success.
        rc = sqlite3_step(query) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(connection.db);
    }
    if (rc == SQLITE_OK) {
        // The column can be read only until the statement is finalized.
        connection.schemaEntries = sqlite3_column_int(query, 0);
    }
    connection.firstRead = rc;
    sqlite3_finalize(query);
}

KeyedConnection openOnce(const std::string& path, int flags, std::string_view key,
                         PageFormat format) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK ||
        !keyConnection(db, key, format)) {
        // SQLite usually hands out a handle even when the open fails, and it must be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return {};
    }
    KeyedConnection connection{db};
    readSchema(connection);
    return connection;
}

}  // namespace

KeyedConnection openKeyed(const std::string& path, int flags, std::string_view key,
                          PageFormat format) {
    KeyedConnection connection = openOnce(path, flags, key, format);
    if (connection.firstRead != SQLITE_NOTADB || format != PageFormat::aes128) {
        return connection;
    }
    sqlite3_close(connection.db);
    KeyedConnection older = openOnce(path, flags, key, PageFormat::aes128Legacy1024);
    if (older.db == nullptr || older.firstRead == SQLITE_OK) {
        return older;
    }
    sqlite3_close(older.db);
    return openOnce(path, flags, key, format);
}

void useWriteAheadLog(sqlite3* db) {
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                 nullptr);
}

}  // namespace zubrel
