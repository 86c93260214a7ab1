// Reads and writes the text key/value rows of the `game_state` table.
#pragma once

#include <map>
#include <string>

#include "content/db/sqlite.h"

namespace zubrel {

// Every row, key to value, later rows of a key winning; false when the table cannot be read
// (the map is then left as it was).
bool loadStateRows(sqlite3* db, std::map<std::string, std::string>& rows);

// Sets the value in every row of the key, or adds a row when the key has none, in one
// transaction with both texts bound; false (logged "exec fail:%s") when nothing was stored.
bool storeStateValue(sqlite3* db, const std::string& key, const std::string& value);

// Adds one row with both texts bound, whether or not the key has rows already; false (logged)
// on failure.
bool insertStateRow(sqlite3* db, const std::string& key, const std::string& value);

// How many rows the key has; -1 (logged) when the table cannot be read.
int countStateRows(sqlite3* db, const std::string& key);

}  // namespace zubrel
