/*
 * Prepares a SQLite connection for an encrypted database file. A page format is mapped to a cipher
 * name and its legacy settings, these are applied to the connection, and only then is the key set,
 * because keying uses the cipher configured at that moment. Any refused step stops the sequence
 * and returns false.
 */
#include "content/db/cipher.h"

#include "engine/base/log.h"

namespace zubrel {

namespace {

struct CipherSettings {
    const char* cipher;
    int legacy;
    // 0 leaves the cipher's own default.
    int legacyPageSize;
};

CipherSettings settingsOf(PageFormat format) {
    switch (format) {
        case PageFormat::aes128Legacy1024:
            return {"aes128cbc", 1, 1024};
        case PageFormat::sqlcipherBuild:
            return {"sqlcipher", 3, 1024};
        case PageFormat::aes128:
            break;
    }
    // Shared by aes128 and any value outside the enumerators, so the result is defined for every
    // input.
    return {"aes128cbc", 0, 0};
}

bool chooseCipher(sqlite3* db, const CipherSettings& settings) {
    // These calls report a refused name or value with a negative number.
    if (sqlite3mc_config(db, "cipher", sqlite3mc_cipher_index(settings.cipher)) < 0 ||
        sqlite3mc_config_cipher(db, settings.cipher, "legacy", settings.legacy) < 0) {
        return false;
    }
    return settings.legacyPageSize == 0 ||
           sqlite3mc_config_cipher(db, settings.cipher, "legacy_page_size",
                                   settings.legacyPageSize) >= 0;
}

}  // namespace

bool keyConnection(sqlite3* db, std::string_view key, PageFormat format) {
    if (db == nullptr) {
        return false;
    }
    // An empty key would silently leave the file in plain text.
    if (key.empty()) {
        engine::log("database key is not configured");
        return false;
    }
    const CipherSettings settings = settingsOf(format);
    if (!chooseCipher(db, settings)) {
        engine::log("cipher settings failed:%s", settings.cipher);
        return false;
    }
    // Success here does not prove the key is right: a wrong one shows up when the database is
    // first read.
    if (sqlite3_key(db, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
        engine::log("database keying failed");
        return false;
    }
    return true;
}

}  // namespace zubrel
