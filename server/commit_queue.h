// Group commit: the database work of every request that arrives while a commit is under way
// runs in the next single transaction, and each request is answered only after that commit.
// One worker thread per database connection.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/storage.h"

namespace zubrel::server {

// What one request's work produced: its answer body, or a database failure.
struct JobOutcome {
    std::string body;
    bool ok = true;
};

class CommitQueue {
  public:
    using Work = std::function<JobOutcome(StorageConnection&)>;
    // Called on a worker thread after the commit; empty when the transaction failed.
    using Done = std::function<void(std::optional<std::string> body)>;
    // Run by each worker in its own transaction every `housekeepingPeriod`.
    using Housekeeping = std::function<void(StorageConnection&)>;

    CommitQueue(std::vector<std::unique_ptr<StorageConnection>> connections,
                Housekeeping housekeeping, std::chrono::milliseconds housekeepingPeriod);
    // Calls stop().
    ~CommitQueue();
    CommitQueue(const CommitQueue&) = delete;
    CommitQueue& operator=(const CommitQueue&) = delete;

    // A batch runs its work sorted by `order` (the device id; submission order among equal
    // keys), so that concurrent transactions take their row locks in one order and never
    // deadlock each other.
    void submit(std::string order, Work work, Done done);
    // Finishes the queued work, then stops the workers; nothing may be submitted after.
    void stop();

    std::uint64_t commits() const { return commits_.load(); }
    std::uint64_t jobs() const { return jobs_.load(); }

  private:
    struct Job {
        std::string order;
        Work work;
        Done done;
    };

    void workerLoop(StorageConnection& connection);
    void runBatch(StorageConnection& connection, std::vector<Job>& batch);
    void runHousekeeping(StorageConnection& connection);

    std::vector<std::unique_ptr<StorageConnection>> connections_;
    Housekeeping housekeeping_;
    std::chrono::milliseconds housekeepingPeriod_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::atomic<std::uint64_t> commits_{0};
    std::atomic<std::uint64_t> jobs_{0};
    std::vector<std::thread> workers_;
};

}  // namespace zubrel::server
