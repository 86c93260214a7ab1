/*
 * Gathers submitted jobs into batches and runs each batch in one transaction. submit() queues a
 * job under the mutex and wakes a worker; the worker moves a batch out, runs it on its own
 * connection and calls every `done` once the result of the commit is known. Workers share the
 * queue and the counters but never a connection. Between batches each one also runs the periodic
 * housekeeping.
 */
#include "server/commit_queue.h"

#include <algorithm>

#include "server/log.h"

namespace zubrel::server {
namespace {

// Bounds one transaction, so a burst cannot hold the database lock for long.
constexpr std::size_t kMaxBatch = 1024;

}  // namespace

CommitQueue::CommitQueue(std::vector<std::unique_ptr<StorageConnection>> connections,
                         Housekeeping housekeeping, std::chrono::milliseconds housekeepingPeriod)
    : connections_(std::move(connections)),
      housekeeping_(std::move(housekeeping)),
      housekeepingPeriod_(housekeepingPeriod) {
    for (auto& connection : connections_) {
        workers_.emplace_back([this, raw = connection.get()] { workerLoop(*raw); });
    }
}

CommitQueue::~CommitQueue() {
    stop();
}

void CommitQueue::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Clearing the list after the joins lets the destructor call stop() again without harm.
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

void CommitQueue::submit(std::string order, Work work, Done done) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(order), std::move(work), std::move(done)});
    }
    wake_.notify_one();
}

void CommitQueue::workerLoop(StorageConnection& connection) {
    // Already due, so each worker runs housekeeping once before its first batch.
    auto nextHousekeeping = std::chrono::steady_clock::now();
    std::vector<Job> batch;
    for (;;) {
        if (std::chrono::steady_clock::now() >= nextHousekeeping) {
            runHousekeeping(connection);
            nextHousekeeping = std::chrono::steady_clock::now() + housekeepingPeriod_;
        }
        {
            std::unique_lock lock(mutex_);
            wake_.wait_until(lock, nextHousekeeping,
                             [this] { return stopping_ || !queue_.empty(); });
            // Checked before the stop flag, so queued work is finished before a worker leaves. An
            // empty queue without a stop means the wait ran out and housekeeping is due.
            if (queue_.empty()) {
                if (stopping_)
                    return;
                continue;
            }
            // With 2500 jobs waiting and one worker, the batches are 1024, 1024 and 452.
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        runBatch(connection, batch);
        batch.clear();
    }
}

void CommitQueue::runBatch(StorageConnection& connection, std::vector<Job>& batch) {
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Job& a, const Job& b) { return a.order < b.order; });
    std::vector<JobOutcome> outcomes;
    outcomes.reserve(batch.size());
    bool ok = connection.begin();
    // The first failed job ends the loop and rolls back the whole batch, including jobs that had
    // succeeded.
    for (Job& job : batch) {
        if (!ok)
            break;
        outcomes.push_back(job.work(connection));
        ok = outcomes.back().ok;
    }
    if (ok)
        ok = connection.commit();
    if (!ok) {
        connection.rollback();
        logLine("database transaction failed; " + std::to_string(batch.size()) +
                " requests refused");
    }
    commits_.fetch_add(1);
    jobs_.fetch_add(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // Sorting came before the work, so outcomes[i] belongs to batch[i]. After a failure
        // `outcomes` may be shorter than the batch, and it is then not read.
        batch[i].done(ok ? std::optional<std::string>(std::move(outcomes[i].body)) : std::nullopt);
    }
}

void CommitQueue::runHousekeeping(StorageConnection& connection) {
    if (!housekeeping_)
        return;
    // If no transaction can be opened, this round is skipped and the next comes a full period
    // later.
    if (!connection.begin())
        return;
    housekeeping_(connection);
    if (!connection.commit())
        connection.rollback();
}

}  // namespace zubrel::server
