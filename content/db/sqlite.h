// The one way into SQLCipher's API: its header only declares the keying calls with the codec on.
#pragma once

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
