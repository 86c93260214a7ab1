/*
 * Runs a checkpoint on its own connection after each period, and a last one when the destructor
 * wakes the thread and joins it.
 */
#include "server/checkpointer.h"

#include "server/log.h"

namespace zubrel::server {

Checkpointer::Checkpointer(std::unique_ptr<StorageConnection> connection,
                           std::chrono::milliseconds period)
    : connection_(std::move(connection)), period_(period), thread_([this] { loop(); }) {}

Checkpointer::~Checkpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Checkpointer::loop() {
    bool reported = false;
    for (;;) {
        bool last = false;
        {
            // The lock covers only the wait, so the destructor can set the flag while a checkpoint
            // is running.
            std::unique_lock lock(mutex_);
            last = wake_.wait_for(lock, period_, [this] { return stopping_; });
        }
        const bool ok = connection_->checkpoint();
        if (!ok && !reported)
            logLine("database checkpoint failed; retrying");
        // A run of failures is logged once; a success arms the message again.
        reported = !ok;
        if (last)
            return;
    }
}

}  // namespace zubrel::server
