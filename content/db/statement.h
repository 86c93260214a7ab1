// A prepared SQLite statement that finalises itself.
#pragma once

#include <string>
#include <string_view>

#include "content/db/sqlite.h"

namespace zubrel {

// One prepared statement on a connection; invalid when the connection is null or the SQL
// does not prepare.
class Statement {
  public:
    // Prepares the SQL; check ok() before use.
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True when the statement prepared.
    bool ok() const { return stmt_ != nullptr; }
    // Binds text to the 1-based parameter; the text is copied.
    bool bind(int index, std::string_view text);
    // Binds an integer to the 1-based parameter.
    bool bind(int index, int value);
    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Runs the statement to completion; true when it finished without error.
    bool run();

    // Columns of the current row; a missing column reads as 0 or the empty text.
    int columnCount() const;
    int columnInt(int column) const;
    std::string columnText(int column) const;

    // The connection's latest error text.
    std::string errorText() const;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace zubrel
