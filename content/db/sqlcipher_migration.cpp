#include "content/db/sqlcipher_migration.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "content/db/database_files.h"
#include "content/db/keyed_connection.h"
#include "content/db/statement.h"
#include "engine/base/log.h"

namespace zubrel {

namespace {

constexpr const char* kCopySuffix = "-converting";
constexpr const char* kTables[] = {"game_state", "drink"};

// Closes the connection when the scope ends.
class Connection {
  public:
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_;
};

// A URI for the copy that attaches it in the AES-128 format with the key; the key goes in
// hex, so no byte of it needs escaping, and the URI is only ever bound, never logged.
std::string copyUri(const std::string& path, std::string_view key) {
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    uri += "?cipher=aes128cbc&legacy=0&reserve=0&hexkey=";
    for (const char c : key) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        uri += hex;
    }
    return uri;
}

// Every row of the table in id order, each column as text.
std::vector<std::vector<std::string>> tableRows(sqlite3* db, const char* table) {
    std::vector<std::vector<std::string>> rows;
    Statement query(db, std::string("SELECT * FROM ") + table + " ORDER BY id;");
    while (query.step() == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < query.columnCount(); ++column) {
            row.push_back(query.columnText(column));
        }
    }
    return rows;
}

std::string integrity(sqlite3* db) {
    Statement check(db, "PRAGMA integrity_check;");
    return check.step() == SQLITE_ROW ? check.columnText(0) : std::string();
}

bool writeCopy(sqlite3* original, const std::string& copyPath, std::string_view key) {
    Statement vacuum(original, "VACUUM INTO ?;");
    return vacuum.bind(1, copyUri(copyPath, key)) && vacuum.run();
}

// The copy opens in the game's own format and holds exactly the original's rows.
bool copyMatches(sqlite3* original, const std::string& copyPath, std::string_view key) {
    const KeyedConnection opened = openKeyed(copyPath, SQLITE_OPEN_READONLY, key);
    const Connection copy(opened.db);
    if (copy.get() == nullptr || opened.firstRead != SQLITE_OK || integrity(copy.get()) != "ok") {
        return false;
    }
    for (const char* table : kTables) {
        const auto rows = tableRows(original, table);
        if (rows.empty() || tableRows(copy.get(), table) != rows) {
            return false;
        }
    }
    return true;
}

}  // namespace

MigrationResult migrateFromSqlcipher(const std::string& path, std::string_view key) {
    const std::string copyPath = path + kCopySuffix;
    // A copy left by a killed attempt is ours and incomplete.
    removeDatabaseFiles(copyPath);
    bool converted = false;
    {
        const KeyedConnection opened = openKeyed(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, key,
                                                 PageFormat::sqlcipherBuild);
        const Connection original(opened.db);
        if (original.get() == nullptr || opened.firstRead != SQLITE_OK) {
            return MigrationResult::notSqlcipher;
        }
        converted =
            writeCopy(original.get(), copyPath, key) && copyMatches(original.get(), copyPath, key);
    }
    if (converted && replaceDatabaseFile(copyPath, path)) {
        engine::log("database converted from the SQLCipher format to AES-128");
        return MigrationResult::converted;
    }
    removeDatabaseFiles(copyPath);
    engine::log("database in the SQLCipher format could not be converted; it is kept as it was");
    return MigrationResult::failed;
}

}  // namespace zubrel
