// The request handler: checks every request, refuses what fails, and queues the work of the
// rest for the next group commit, answering after it.
#pragma once

#include <cstdint>
#include <functional>

#include "server/commit_queue.h"
#include "server/http_server.h"
#include "server/methods.h"
#include "server/server_settings.h"

namespace zubrel::server {

class GameServer final : public RequestHandler {
  public:
    using Clock = std::function<std::int64_t()>;  // Unix time in seconds

    GameServer(ServerSettings settings, MethodContext context, CommitQueue& queue, Clock clock);

    void handle(std::string_view target, Responder respond) override;

  private:
    ServerSettings settings_;
    MethodContext context_;
    CommitQueue& queue_;
    Clock clock_;
};

// The system clock's Unix time in seconds.
std::int64_t systemUnixSeconds();

}  // namespace zubrel::server
