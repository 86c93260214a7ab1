/*
 * Runs a script between BEGIN and COMMIT, logs each failing step and undoes a transaction that is
 * still open after a failure.
 */
#include "content/db/schema_script.h"

#include "engine/base/log.h"

namespace zubrel {

namespace {

int execLogged(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        engine::log("exec fail:%s", error != nullptr ? error : sqlite3_errstr(rc));
    }
    sqlite3_free(error);
    return rc;
}

}  // namespace

int runSchemaScript(sqlite3* db, const std::string& script) {
    if (db == nullptr) {
        return SQLITE_MISUSE;
    }
    if (const int rc = execLogged(db, "BEGIN;"); rc != SQLITE_OK) {
        return rc;
    }
    // sqlite3_exec stops at the first failing statement; what ran before it stays pending until
    // the rollback.
    int rc = execLogged(db, script.c_str());
    if (rc == SQLITE_OK) {
        rc = execLogged(db, "COMMIT;");
    }
    // A failed COMMIT may already have ended the transaction.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
        // The result is ignored, so the caller gets the error that caused the rollback.
        execLogged(db, "ROLLBACK;");
    }
    return rc;
}

}  // namespace zubrel
