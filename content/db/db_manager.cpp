/*
 * Keeps one keyed connection to the game's database file and decides at start whether that file is
 * created, converted, upgraded or left alone. initDatabase looks at what lies at the path, takes
 * one of these ways, and then records why saving is impossible, if it is. A new file is written on
 * a connection of its own and renamed into place; other reads and upgrades go through the shared
 * connection, which getWritableDatabase opens when first needed. Directory and key feed each open,
 * so they have to be set before initDatabase.
 */
#include "content/db/db_manager.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "content/db/database_files.h"
#include "content/db/db_worker2.h"
#include "content/db/keyed_connection.h"
#include "content/db/sqlcipher_migration.h"
#include "content/db/statement.h"
#include "engine/app/process_slot.h"
#include "engine/base/log.h"
#include "engine/config/configuration.h"
#include "engine/resources/file_utils.h"
#include "protocol/decimal_text.h"

namespace zubrel {

using Slot = engine::ProcessSlot<DBManager>;

namespace {

constexpr const char* kCreationSuffix = "-creating";

// The error_code overload does not throw: a lookup that fails counts as no file.
bool holdsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

DBManager* DBManager::getInstance() {
    return Slot::getOrCreate([] { return new DBManager(); });
}

void DBManager::destroyInstance() {
    Slot::reset();
}

DBManager::~DBManager() {
    closeDatabase();
}

void DBManager::configureFromEngine() {
    setDirectory(engine::FileUtils::getInstance()->getWritablePath());
    setDatabaseKey(engine::Configuration::getInstance()->getString("database_key"));
}

void DBManager::setDirectory(std::string directory) {
    closeDatabase();
    directory_ = std::move(directory);
}

void DBManager::setDatabaseKey(std::string key) {
    // An open connection stays keyed with the old key; closing it lets the next
    // getWritableDatabase use the new one.
    closeDatabase();
    key_ = std::move(key);
}

std::string DBManager::getDatabasePath() const {
    // Plain concatenation: "/data/" gives "/data/zubrel.sqlite", but "/data" would give
    // "/datazubrel.sqlite".
    return directory_ + kFileName;
}

std::string DBManager::creationPath() const {
    return getDatabasePath() + kCreationSuffix;
}

void DBManager::initDatabase() {
    const std::string path = getDatabasePath();
    engine::log("db file filepath:%s", path.c_str());
    // A creation killed before its rename left only files of its own.
    removeDatabaseFiles(creationPath());
    // Stays 0 when creation fails, and findWhyUnusable takes any version below 1 as no readable
    // data.
    int version = 0;
    if (holdsFile(path) && !holdsNoDatabase(path)) {
        version = openExistingFile();
    } else if (createDatabase()) {
        // createDatabase has closed the shared connection, so this opens the renamed file and
        // reads back the seeded 2.
        version = getDatabaseVersion();
    } else {
        // Whatever the attempt left behind is removed so the next start begins from scratch.
        removeDatabaseFiles(creationPath());
    }
    cannotSave_ = findWhyUnusable(version);
    if (!cannotSave_.empty()) {
        engine::log("progress cannot be saved this time: %s", cannotSave_.c_str());
    }
}

int DBManager::openExistingFile() {
    getWritableDatabase();
    // The file opened but its first read failed, so it may be in the SQLCipher format. The
    // connection is closed first because a successful conversion puts another file at the path. If
    // nothing was converted, the reopen meets the same error and the version comes out as 0.
    if (db_ != nullptr && firstRead_ == SQLITE_NOTADB) {
        closeDatabase();
        migrateFromSqlcipher(getDatabasePath(), key_);
        getWritableDatabase();
    }
    int version = getDatabaseVersion();
    if (version == 1) {
        updateDatabase(1, kCurrentVersion);
        // updateDatabase returns nothing, so the outcome is read from the file: 2 after success,
        // still 1 after a script that was rolled back.
        version = getDatabaseVersion();
        if (version != kCurrentVersion) {
            engine::log("update database failed!");
        }
    }
    return version;
}

std::string DBManager::findWhyUnusable(int version) {
    // The first reason found is returned, so a missing key or folder is named before the open or
    // read errors it may lead to.
    if (key_.empty()) {
        return "the database key is not configured";
    }
    // With no directory the path is just the file name, which resolves against the working
    // directory.
    const std::string folder = directory_.empty() ? "." : directory_;
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "the data folder " + folder + " cannot be written";
    }
    // This call also sets firstRead_, so it has to come before the test below.
    if (getWritableDatabase() == nullptr) {
        return "the database file cannot be opened";
    }
    if (firstRead_ != SQLITE_OK) {
        return std::string("the database could not be read (") + sqlite3_errstr(firstRead_) +
               "): it has another key or is not a database";
    }
    if (version < 1) {
        return "the database holds no readable game data";
    }
    // SQLite falls back to read-only when a write-protected file is opened read-write, so a
    // successful open does not prove that it can be written.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return "the database file is read-only";
    }
    return {};
}

sqlite3* DBManager::getWritableDatabase() {
    if (db_ == nullptr) {
        // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database.
        const KeyedConnection opened = openKeyed(getDatabasePath(), SQLITE_OPEN_READWRITE, key_);
        db_ = opened.db;
        firstRead_ = opened.firstRead;
        if (db_ != nullptr && firstRead_ == SQLITE_OK && opened.schemaEntries > 0) {
            useWriteAheadLog(db_);
        }
    }
    return db_;
}

int DBManager::getDatabaseVersion() {
    Statement query(getWritableDatabase(),
                    "SELECT * FROM game_state WHERE gs_key LIKE 'db_version';");
    if (!query.ok() || query.step() != SQLITE_ROW) {
        return 0;
    }
    // Column 2 is gs_value, after id and gs_key; both schema versions lay the table out this way.
    return parseDecimal(query.columnText(2));
}

bool DBManager::createDatabase() {
    const std::string path = getDatabasePath();
    // The method is public, so it makes this test itself, before anything is written.
    if (holdsFile(path) && !holdsNoDatabase(path)) {
        engine::log("a database already lies at %s; it is not replaced", path.c_str());
        return false;
    }
    const std::string temporary = creationPath();
    removeDatabaseFiles(temporary);
    sqlite3* db = openKeyed(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key_).db;
    if (db == nullptr) {
        engine::log("open fail");
        return false;
    }
    useWriteAheadLog(db);
    const int rc = DBWorker2::getInstance()->createDatabase(db);
    // Closing checkpoints the log into the file, so the file alone is the whole database.
    if (sqlite3_close(db) != SQLITE_OK || rc != SQLITE_OK) {
        return false;
    }
    // The shared connection may hold the file that is replaced; journals beside a file without
    // a database belong to none, and replayed they would empty the new one.
    closeDatabase();
    removeCompanionFiles(path);
    return replaceDatabaseFile(temporary, path);
}

void DBManager::updateDatabase(int fromVersion, [[maybe_unused]] int toVersion) {
    int version = fromVersion;
    if (version == 1) {
        if (DBWorker2::getInstance()->updateDatabase(getWritableDatabase()) != SQLITE_OK) {
            // A failed step ends the chain, so no later step runs on a file still in the older
            // layout.
            return;
        }
        version = 2;
    }
    if (version == 2) {
        engine::log("update from v2 to v3");
    }
}

void DBManager::closeDatabase() {
    // sqlite3_close refuses while statements are still unfinalized; the pointer is then kept,
    // because the connection is still open.
    if (db_ != nullptr && sqlite3_close(db_) == SQLITE_OK) {
        db_ = nullptr;
        firstRead_ = SQLITE_OK;
    }
}

}  // namespace zubrel
