// The encrypted local database: where it lies, how it is keyed, created and upgraded.
#pragma once

#include <string>

#include "content/db/sqlite.h"

namespace zubrel {

// Owns the one shared connection to "zubrel.sqlite" in the writable directory.
class DBManager {
  public:
    // The schema version this build creates.
    static constexpr int kCurrentVersion = 2;
    // The database file's name inside the writable directory.
    static constexpr const char* kFileName = "zubrel.sqlite";

    // The process-wide manager, created on first use.
    static DBManager* getInstance();
    // Closes the connection and drops the manager; the next getInstance starts afresh.
    static void destroyInstance();
    virtual ~DBManager();
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    // Takes the writable directory from the engine and the key from the configuration.
    void configureFromEngine();
    // The writable directory, ending with a separator; closes an open connection.
    void setDirectory(std::string directory);
    // The key every connection is keyed with (from configuration; never logged); closes an
    // open connection.
    void setDatabaseKey(std::string key);
    // The directory with the file name appended.
    std::string getDatabasePath() const;

    // Makes sure a current-version file exists: creates, converts, upgrades or leaves it.
    // A file holding no database header counts as absent; nothing else is ever deleted.
    void initDatabase();
    // Empty when progress can be saved in this run; otherwise why not, in a few words
    // (decided by initDatabase, logged once).
    const std::string& whyProgressCannotBeSaved() const { return cannotSave_; }
    // The shared connection, opened and keyed on first use; null when the file cannot be
    // opened (the next call tries again).
    sqlite3* getWritableDatabase();
    // The stored schema version; 0 when it cannot be read.
    int getDatabaseVersion();
    // Creates a new file at the current version on its own connection, under a temporary name
    // that is renamed into place once the script has committed; true on success. Never
    // replaces a file that holds a database.
    bool createDatabase();
    // Runs the upgrade chain from the stored version; the chain decides which steps run.
    void updateDatabase(int fromVersion, int toVersion);
    // Closes the shared connection so the next getWritableDatabase reopens and rekeys.
    void closeDatabase();

  private:
    DBManager() = default;

    // Where a new file is written before it is renamed into place.
    std::string creationPath() const;
    // Converts, upgrades or leaves the file found at start; the version it then has.
    int openExistingFile();
    // Why the database cannot take writes, given the version read at start; empty if it can.
    std::string findWhyUnusable(int version);

    sqlite3* db_ = nullptr;
    // The shared connection's first read: SQLITE_OK, or why the file cannot be read.
    int firstRead_ = SQLITE_OK;
    std::string cannotSave_;
    std::string directory_;
    std::string key_;
};

}  // namespace zubrel
