/*
 * Wraps one prepared statement from preparation to finalization. A failed preparation or a null
 * connection leaves stmt_ null, and the other methods then return failure values or empty ones, so
 * callers may check late.
 */
#include "content/db/statement.h"

namespace zubrel {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed along because a string_view need not end in a null character.
    if (db_ != nullptr && sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_,
                                             nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive this call. Parameters
    // count from 1, columns from 0.
    return ok() && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
}

bool Statement::bind(int index, int value) {
    return ok() && sqlite3_bind_int(stmt_, index, value) == SQLITE_OK;
}

int Statement::step() {
    // SQLITE_MISUSE is neither a row nor the end, so row loops stop and run returns false.
    return ok() ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

bool Statement::run() {
    // Rows are stepped over unread; success means the statement reached its end.
    int rc = step();
    while (rc == SQLITE_ROW) {
        rc = step();
    }
    return rc == SQLITE_DONE;
}

int Statement::columnCount() const {
    return ok() ? sqlite3_column_count(stmt_) : 0;
}

int Statement::columnInt(int column) const {
    return column < columnCount() ? sqlite3_column_int(stmt_, column) : 0;
}

std::string Statement::columnText(int column) const {
    if (column >= columnCount()) {
        return {};
    }
    const auto* text = sqlite3_column_text(stmt_, column);
    // An SQL NULL comes out as an empty string, like a column out of range.
    if (text == nullptr) {
        return {};
    }
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string Statement::errorText() const {
    // The message belongs to the connection, so a later call on it can replace the text.
    return db_ != nullptr ? sqlite3_errmsg(db_) : "no database connection";
}

}  // namespace zubrel
