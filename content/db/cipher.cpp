#include "content/db/cipher.h"

#include "engine/base/log.h"

namespace zubrel {

namespace {

// Page size, key derivation and HMAC as SQLCipher 3.4 writes them. Libraries of the 3.x line
// know only the first three and already use SHA1 for the last two; 4.x needs all five, and
// any SQLite ignores a pragma it does not know.
constexpr const char* kPinnedSettings =
    "PRAGMA cipher_page_size = 1024;"
    "PRAGMA kdf_iter = 64000;"
    "PRAGMA cipher_use_hmac = ON;"
    "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
    "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;";

}  // namespace

bool keyConnection(sqlite3* db, std::string_view key) {
    if (db == nullptr) {
        return false;
    }
    // An empty key would silently leave the file in plain text.
    if (key.empty()) {
        engine::log("database key is not configured");
        return false;
    }
    if (sqlite3_key(db, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
        engine::log("database keying failed");
        return false;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, kPinnedSettings, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::log("cipher settings failed:%s", error != nullptr ? error : "");
        sqlite3_free(error);
        return false;
    }
    return true;
}

}  // namespace zubrel
