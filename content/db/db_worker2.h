// Schema version 2, the current one: creation and the upgrade from version 1.
#pragma once

#include "content/db/sqlite.h"

namespace zubrel {

// Holds the version-2 scripts.
class DBWorker2 {
  public:
    // The process-wide worker, created on first use.
    static DBWorker2* getInstance();
    virtual ~DBWorker2();

    // Writes the version-2 tables and seed rows in one transaction; the SQLite result code.
    int createDatabase(sqlite3* db);
    // Brings a version-1 file to version 2 in one transaction; the SQLite result code.
    int updateDatabase(sqlite3* db);

  private:
    DBWorker2() = default;
};

}  // namespace zubrel
