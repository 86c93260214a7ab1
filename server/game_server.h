// The request handler: checks every request, refuses what fails, and queues the work of the
// rest for the next group commit, answering after it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "server/commit_queue.h"
#include "server/http_server.h"
#include "server/methods.h"
#include "server/picture_folder.h"
#include "server/server_settings.h"

namespace zubrel::server {

class GameServer final : public RequestHandler {
  public:
    using Clock = std::function<std::int64_t()>;  // Unix time in seconds

    // `pictures` is served under /pictures/ and as the social graph's avatars.
    GameServer(ServerSettings settings, MethodContext context,
               std::shared_ptr<const PictureFolder> pictures, CommitQueue& queue, Clock clock);

    void handle(std::string_view target, Responder respond) override;
    // Pictures answered with their bytes so far.
    std::uint64_t picturesServed() const { return picturesServed_.load(); }

  private:
    ServerSettings settings_;
    MethodContext context_;
    std::shared_ptr<const PictureFolder> pictures_;
    CommitQueue& queue_;
    Clock clock_;
    std::atomic<std::uint64_t> picturesServed_{0};
};

// The system clock's Unix time in seconds.
std::int64_t systemUnixSeconds();

}  // namespace zubrel::server
