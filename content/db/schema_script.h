// Runs a whole schema script inside one transaction.
#pragma once

#include <string>

#include "content/db/sqlite.h"

namespace zubrel {

// BEGIN, the script in one exec, then COMMIT on success or ROLLBACK on failure, so a failed
// script leaves nothing behind. Returns the SQLite result code (SQLITE_OK on success); a
// commit that fails is rolled back and reported as the failure.
int runSchemaScript(sqlite3* db, const std::string& script);

}  // namespace zubrel
