// Group commit against a recording stand-in for the database.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

#include "server/commit_queue.h"

namespace zubrel::server {
namespace {

// Records the transaction calls; a commit can be held back to let work pile up behind it.
class RecordingConnection final : public StorageConnection {
  public:
    bool begin() override { return log("begin"); }
    bool commit() override {
        // Blocks until the gate opens and logs only after that, so a held commit is missing from
        // the call list while the begin and the work before it can already be seen.
        std::unique_lock lock(gateMutex_);
        gate_.wait(lock, [this] { return open_; });
        // log returns true, so commitSucceeds alone decides the result; a commit that fails is
        // still listed.
        return log("commit") && commitSucceeds;
    }
    void rollback() override { log("rollback"); }
    // From here to schemaVersion the methods answer fixed values and log nothing, which keeps the
    // call list down to the transaction calls and work lines the tests compare.
    NonceClaim claimNonce(std::string_view, std::string_view, std::int64_t) override {
        return NonceClaim::Fresh;
    }
    bool purgeNoncesBefore(std::int64_t) override { return true; }
    std::optional<PlayerRecord> findOrCreatePlayer(std::string_view) override {
        return std::nullopt;
    }
    std::optional<PlayerRecord> findPlayerByGid(std::int64_t, bool&) override {
        return std::nullopt;
    }
    bool updateProfile(std::string_view, const ProfileUpdate&) override { return true; }
    bool setJmid(std::int64_t, std::string_view) override { return true; }
    std::optional<std::int64_t> gidByJmid(std::string_view, bool&) override { return std::nullopt; }
    std::optional<RecordedRound> recordedRound(std::int64_t, bool&) override {
        return std::nullopt;
    }
    bool storeRecordedRound(std::int64_t, const RecordedRound&, std::int64_t) override {
        return true;
    }
    std::optional<bool> anyRecordedRound() override { return false; }
    bool playersNear(int, std::int64_t, std::int64_t, std::int64_t, std::int64_t, int,
                     std::vector<std::int64_t>&) override {
        return true;
    }
    bool recentRoundOwners(std::int64_t, std::int64_t, int, std::vector<std::int64_t>&) override {
        return true;
    }
    bool handMatch(std::int64_t, const HandedMatch&) override { return true; }
    std::optional<HandedMatch> handedMatch(std::int64_t, bool&) override { return std::nullopt; }
    std::optional<bool> markMatchAnswered(std::int64_t, const HandedMatch&) override {
        return true;
    }
    std::optional<Standing> standing(int, std::int64_t, bool&) override { return std::nullopt; }
    bool storeStanding(int, std::int64_t, const Standing&, std::int64_t) override { return true; }
    std::optional<std::int64_t> playersAbove(int, std::int64_t) override { return 0; }
    bool addToPointsCount(int, std::int64_t, std::int64_t) override { return true; }
    bool storeChallengeRecord(const ChallengeRecord&, std::int64_t, std::int64_t) override {
        return true;
    }
    std::optional<ChallengeRecord> challengeRecord(std::int64_t, bool&) override {
        return std::nullopt;
    }
    bool rowsAfter(int, const MonthPlace&, int, std::vector<TableRow>&) override { return true; }
    bool rowsBefore(int, const MonthPlace&, int, std::vector<TableRow>&) override { return true; }
    bool challengeRecords(std::int64_t, int, std::vector<RecordRow>&) override { return true; }
    bool markRecordsRead(std::int64_t, std::int64_t) override { return true; }
    int schemaVersion() override { return 1; }

    // The flag changes under gateMutex_, so a commit that is just checking it cannot miss the
    // change and sleep on. The notify comes after the lock is released, so the woken thread need
    // not wait for it.
    void holdCommits(bool held) {
        {
            const std::lock_guard lock(gateMutex_);
            open_ = !held;
        }
        gate_.notify_all();
    }
    // Hands out a copy made under the lock, because tests poll the list while the queue is still
    // adding to it.
    std::vector<std::string> calls() {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    bool log(const std::string& call) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(call);
        return true;
    }

    // Atomic because a test sets it while the queue may read it from another thread.
    std::atomic<bool> commitSucceeds{true};

  private:
    std::mutex mutex_;
    std::vector<std::string> calls_;
    // Kept apart from mutex_ because commit still holds this one when it calls log, which locks
    // mutex_; a single non-recursive mutex would block itself there.
    std::mutex gateMutex_;
    std::condition_variable gate_;
    bool open_ = true;
};

struct Harness {
    Harness() {
        auto owned = std::make_unique<RecordingConnection>();
        // The raw pointer is taken before ownership moves to the queue. Tests use it even after
        // stop(), so it relies on the queue keeping the connection until the queue is destroyed.
        db = owned.get();
        std::vector<std::unique_ptr<StorageConnection>> connections;
        connections.push_back(std::move(owned));
        queue =
            std::make_unique<CommitQueue>(std::move(connections), nullptr, std::chrono::hours(1));
    }

    // Submits work that logs its key and answers with it.
    std::future<std::optional<std::string>> submit(const std::string& key, bool ok = true) {
        // A promise can be moved but not copied; the shared pointer keeps the callback copyable
        // and the promise alive until the answer comes.
        auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
        auto answer = promise->get_future();
        queue->submit(
            key,
            [this, key, ok](StorageConnection&) {
                db->log("work " + key);
                // The body is filled in even when ok is false, so an empty answer in a test comes
                // from the queue refusing the work, not from the work itself.
                return JobOutcome{"answer " + key, ok};
            },
            [promise](std::optional<std::string> body) { promise->set_value(std::move(body)); });
        return answer;
    }

    RecordingConnection* db = nullptr;
    std::unique_ptr<CommitQueue> queue;
};

TEST(CommitQueue, WorkArrivingDuringACommitIsCommittedTogetherInDeviceOrderAndAnsweredAfterIt) {
    Harness h;
    h.db->holdCommits(true);
    auto first = h.submit("m");
    // Two calls mean that m has run in the first batch. Without this wait z and a could join that
    // batch, and the expected call list would not hold.
    while (h.db->calls().size() < 2)
        std::this_thread::yield();  // begin, work m; commit held
    // z goes in before a, so finding "work a" ahead of "work z" shows sorting by key rather than
    // by arrival.
    auto late1 = h.submit("z");
    auto late2 = h.submit("a");
    EXPECT_EQ(first.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "answered before its commit";
    h.db->holdCommits(false);
    EXPECT_EQ(first.get(), "answer m");
    EXPECT_EQ(late1.get(), "answer z");
    EXPECT_EQ(late2.get(), "answer a");
    h.queue->stop();
    EXPECT_EQ(h.db->calls(), (std::vector<std::string>{"begin", "work m", "commit", "begin",
                                                       "work a", "work z", "commit"}));
}

TEST(CommitQueue, AFailureRefusesTheWholeBatchAndRollsItBack) {
    Harness h;
    h.db->holdCommits(true);
    auto blocker = h.submit("0");
    while (h.db->calls().size() < 2)
        std::this_thread::yield();
    // These three pile up behind the held commit and form one batch: a runs, b fails, c is not
    // started, and the three of them get no answer body.
    auto good = h.submit("a");
    auto bad = h.submit("b", false);
    auto after = h.submit("c");
    h.db->holdCommits(false);
    EXPECT_EQ(blocker.get(), "answer 0");
    EXPECT_EQ(good.get(), std::nullopt);
    EXPECT_EQ(bad.get(), std::nullopt);
    EXPECT_EQ(after.get(), std::nullopt)
        << "work after the failure does not run in the broken transaction";
    h.queue->stop();
    const auto calls = h.db->calls();
    // Skips the three calls of the blocker's own batch: begin, work 0 and commit.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.end()),
              (std::vector<std::string>{"begin", "work a", "work b", "rollback"}));

    Harness failingCommit;
    // Set before the submit, so the commit of x sees it. Here the work succeeds and the commit is
    // what fails, which must also leave the caller without an answer.
    failingCommit.db->commitSucceeds = false;
    EXPECT_EQ(failingCommit.submit("x").get(), std::nullopt);
}

TEST(CommitQueue, StoppingFinishesTheQueuedWork) {
    Harness h;
    std::vector<std::future<std::optional<std::string>>> answers;
    for (int i = 0; i < 100; ++i)
        answers.push_back(h.submit("k" + std::to_string(i)));
    h.queue->stop();
    for (auto& answer : answers) {
        // A zero wait checks that the answer was there when stop() returned; the assert also keeps
        // get() below from blocking on one that was not.
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_TRUE(answer.get().has_value());
    }
    EXPECT_EQ(h.queue->jobs(), 100u);
    // How many jobs share a commit depends on timing, so there is just an upper bound: one commit
    // for each of the 100 jobs.
    EXPECT_LE(h.queue->commits(), 100u);
}

}  // namespace
}  // namespace zubrel::server
