// A throw-away PostgreSQL cluster for tests: created in a temporary folder on first use,
// reachable only through a Unix socket in that folder, stopped and removed at process exit.
#pragma once

#include <string>

namespace server_testing {

class PostgresCluster {
  public:
    // The process's cluster, started on first call; check running().
    static PostgresCluster& shared();

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool running() const { return running_; }
    // Why the cluster did not start.
    const std::string& error() const { return error_; }

    // Creates an empty database and returns its connection URI; empty on failure.
    std::string createDatabase();

  private:
    PostgresCluster();

    std::string uri(const std::string& database) const;

    std::string folder_;
    std::string binDir_;
    bool asPostgresUser_ = false;
    bool running_ = false;
    std::string error_;
    int databases_ = 0;
};

}  // namespace server_testing
