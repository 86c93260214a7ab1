// The one way into SQLite: the SQLite3 Multiple Ciphers build, whose header declares the
// keying and cipher configuration calls.
#pragma once

#include <sqlite3.h>
