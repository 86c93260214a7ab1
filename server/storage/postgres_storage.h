// The engine for several server processes sharing one database: PostgreSQL through libpq.
#pragma once

#include <memory>
#include <string>

#include "server/storage/storage.h"

namespace zubrel::server {

std::unique_ptr<StorageConnection> openPostgresStorage(const std::string& uri, std::string& error);

}  // namespace zubrel::server
