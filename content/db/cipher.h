// Keys a SQLCipher connection and pins the page format, so files stay readable across versions.
#pragma once

#include <string_view>

#include "content/db/sqlite.h"

namespace zubrel {

// Keys a freshly opened connection and fixes every cipher setting to the 3.4 format; false
// (logged, without the key) when the key is empty or the library refuses it.
bool keyConnection(sqlite3* db, std::string_view key);

}  // namespace zubrel
