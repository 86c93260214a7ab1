// A thread of its own that checkpoints the database now and then, so that the commit workers
// never wait for a checkpoint's syncs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/storage/storage.h"

namespace zubrel::server {

class Checkpointer {
  public:
    Checkpointer(std::unique_ptr<StorageConnection> connection, std::chrono::milliseconds period);
    // Runs a last checkpoint and stops.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

  private:
    void loop();

    std::unique_ptr<StorageConnection> connection_;
    std::chrono::milliseconds period_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zubrel::server
