/*
 * Picks the storage engine from the form of the database string, and supplies the batch count for
 * engines without their own, at one query per value.
 */
#include "server/storage/storage.h"

#include "server/storage/postgres_storage.h"
#include "server/storage/sqlite_storage.h"

namespace zubrel::server {

bool StorageConnection::playersAboveEach(int month, const std::vector<std::int64_t>& points,
                                         std::vector<std::int64_t>& out) {
    for (const std::int64_t value : points) {
        const auto above = playersAbove(month, value);
        // Counts appended before the failure stay in `out`, so a false return leaves it partly
        // filled.
        if (!above)
            return false;
        out.push_back(*above);
    }
    return true;
}

bool isPostgresUri(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<StorageConnection> openStorage(const std::string& database, std::string& error) {
    return isPostgresUri(database) ? openPostgresStorage(database, error)
                                   : openSqliteStorage(database, error);
}

}  // namespace zubrel::server
