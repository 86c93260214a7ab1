// A fresh writable directory and a keyed database manager for each content test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/db/sqlite.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace content_testing {

// A whole file's bytes; empty when it cannot be read.
std::string fileBytes(const std::string& path);

// The key the tests encrypt with; the shipped key comes from configuration.
inline constexpr const char* kTestKey = "fixture-key-for-tests";

// Points the database manager at a fresh directory with the test key; drops it afterwards.
class DatabaseTest : public ::testing::Test {
  protected:
    DatabaseTest();
    ~DatabaseTest() override;

    // Drops the manager as a process end would, then configures a new one on the same file.
    void restartDatabase();
    std::string databasePath() const;
    // Writes a version-1 file the way an old build left it.
    void writeVersion1File() const;
    // A connection of its own on the database file, keyed like the manager's (or not).
    sqlite3* openSeparately(const char* key = kTestKey) const;
    // The single integer a query yields on a separate connection; -1 when it fails.
    int queryInt(const std::string& sql) const;
    // Copies a file of tests/content/fixtures/ to the database path, with its journal if it
    // has one; the fixtures themselves are never opened.
    void copyFixture(const std::string& name) const;
    // The key the game is configured with (the fixtures from players' files use it).
    static std::string gameKey();

    testing_support::TempDir dir_;
    testing_support::LogCapture log_;
};

}  // namespace content_testing
