// One running server: its database connections and commit workers, the request handler and
// the HTTP front, started and stopped together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/game_server.h"
#include "server/server_settings.h"

namespace zubrel::server {

class ServerApp {
  public:
    ServerApp();
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    // Opens the database (migrating it), reads the game's data from the resource root and
    // starts listening. False, with the reason, when any of it fails.
    bool start(const ServerSettings& settings, std::string& error,
               GameServer::Clock clock = systemUnixSeconds);
    void stop();

    std::uint16_t port() const;
    std::uint64_t commits() const;
    std::uint64_t requestsCommitted() const;
    // Pictures served (folder and social graph paths) while running.
    std::uint64_t picturesServed() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Device ids and nonces older than the window and a margin for clocks of other server
// processes are forgotten.
inline constexpr std::int64_t kNonceRetentionSeconds = 300 + 60;

}  // namespace zubrel::server
