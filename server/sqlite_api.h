// The one place the server names SQLite's header: the project links a single SQLite build
// (the zubrel_sqlite target), used here without a key.
#pragma once

#include <sqlite3.h>
