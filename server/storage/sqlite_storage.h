// The embedded engine: one SQLite file in WAL mode, unkeyed.
#pragma once

#include <memory>
#include <string>

#include "server/storage/storage.h"

namespace zubrel::server {

std::unique_ptr<StorageConnection> openSqliteStorage(const std::string& path, std::string& error);

}  // namespace zubrel::server
