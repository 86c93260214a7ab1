// The two storage engines as a test parameter: a fresh SQLite file or a fresh PostgreSQL
// database on the throw-away cluster.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/temp_dir.h"

namespace server_testing {

enum class Engine { Sqlite, Postgres };

std::string engineName(const testing::TestParamInfo<Engine>& info);
void PrintTo(Engine engine, std::ostream* out);

// A new, empty database of the engine; fails the test (empty result) when none can be made.
std::string freshDatabase(Engine engine, const testing_support::TempDir& folder);

}  // namespace server_testing
