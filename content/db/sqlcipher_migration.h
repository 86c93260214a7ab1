// Converts a file written by the SQLCipher build of this game into the AES-128 format.
#pragma once

#include <string>
#include <string_view>

namespace zubrel {

// What a conversion attempt came to.
enum class MigrationResult {
    // The file is not in the SQLCipher build's format (or not with this key); left untouched.
    notSqlcipher,
    // Converted: the file at the path is now the AES-128 copy.
    converted,
    // The file is an SQLCipher one but the copy failed or did not match; the original stays.
    failed,
};

// Opens the original read-write in its own format, so that a hot journal left by a killed
// write is rolled back first; writes an AES-128 copy beside it, checks the copy (integrity,
// every row of both tables equal) and renames it over the original. A kill at any moment
// leaves one readable database at the path. Logs one line; never the key.
MigrationResult migrateFromSqlcipher(const std::string& path, std::string_view key);

}  // namespace zubrel
