// Schema version 1: the old layout, written only to exercise the upgrade.
#pragma once

#include "content/db/sqlite.h"

namespace zubrel {

// Holds the version-1 creation script.
class DBWorker1 {
  public:
    // The process-wide worker, created on first use.
    static DBWorker1* getInstance();
    virtual ~DBWorker1();

    // Writes the version-1 tables and rows in one transaction; the SQLite result code.
    int createDatabase(sqlite3* db);

  private:
    DBWorker1() = default;
};

}  // namespace zubrel
