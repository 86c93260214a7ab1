#include "tests/server/storage_engines.h"

#include "tests/server/postgres_cluster.h"

namespace server_testing {

std::string engineName(const testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(Engine engine, std::ostream* out) {
    *out << (engine == Engine::Sqlite ? "SQLite" : "PostgreSQL");
}

std::string freshDatabase(Engine engine, const testing_support::TempDir& folder) {
    if (engine == Engine::Sqlite)
        return folder.path() + "server.sqlite";
    PostgresCluster& cluster = PostgresCluster::shared();
    if (!cluster.running()) {
        ADD_FAILURE() << "no PostgreSQL cluster: " << cluster.error();
        return "";
    }
    std::string uri = cluster.createDatabase();
    if (uri.empty())
        ADD_FAILURE() << "cannot create a PostgreSQL database";
    return uri;
}

}  // namespace server_testing
