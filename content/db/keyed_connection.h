// Opening an encrypted database file: open, choose the cipher, key, and read once.
#pragma once

#include <string>
#include <string_view>

#include "content/db/cipher.h"
#include "content/db/sqlite.h"

namespace zubrel {

// A connection and what its first read found.
struct KeyedConnection {
    // Null when the file could not be opened or keyed (nothing is left open then).
    sqlite3* db = nullptr;
    // SQLITE_OK, or the error of the first read (SQLITE_NOTADB: another key or not a
    // database at all).
    int firstRead = SQLITE_OK;
    // Tables and other schema entries the first read found; 0 for a new, empty file.
    int schemaEntries = 0;
};

// Opens the file with the flags, keys it in the format and reads the schema once, so that a
// hot journal is rolled back now and a wrong key or a foreign file shows at once. In the
// AES-128 format a first read that says SQLITE_NOTADB is tried again in the older scheme with
// 1024-byte pages; when that fails too, the AES-128 connection is returned with the error.
KeyedConnection openKeyed(const std::string& path, int flags, std::string_view key,
                          PageFormat format = PageFormat::aes128);

// Write-ahead log with syncs only at checkpoints: a commit costs no sync and survives a
// killed process. The mode is kept in the file (so this writes to a file still in another
// mode, and would give an empty file its first page); the sync level is per connection.
void useWriteAheadLog(sqlite3* db);

}  // namespace zubrel
