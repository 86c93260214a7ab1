// How the database's pages are encrypted: the pinned cipher settings, in one place.
#pragma once

#include <string_view>

#include "content/db/sqlite.h"

namespace zubrel {

// The page formats this build reads.
enum class PageFormat {
    // AES-128 in the page-1 scheme of the wxSQLite3 codec 3.1.0 and later (bytes 16-23 of
    // page 1 plain): what the game writes, and the older scheme too, except for:
    aes128,
    // the older scheme's tiny files with 1024-byte pages, which only read when asked for.
    aes128Legacy1024,
    // What the SQLCipher build of this game wrote (SQLCipher 3 defaults, 1024-byte pages);
    // read only to convert such a file.
    sqlcipherBuild,
};

// Chooses the format's cipher, then keys the freshly opened connection with the key's bytes
// (no terminator); false (logged, without the key) when the key is empty or refused.
bool keyConnection(sqlite3* db, std::string_view key, PageFormat format = PageFormat::aes128);

}  // namespace zubrel
