// The background thread that runs HTTP transfers with libcurl; used by HttpClient only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// One transfer to run: plain data only, so no reference-counted object crosses threads.
struct HttpJob {
    std::uint64_t id = 0;
    std::string url;
    long timeoutMs = 10000;
    bool followRedirects = true;
    bool secureRedirectsOnly = false;
    std::size_t maxBodyBytes = 0;  // 0: no bound
};

// What became of a job.
struct HttpOutcome {
    std::uint64_t id = 0;
    // The transfer completed and a status line arrived.
    bool finished = false;
    long statusCode = 0;
    std::vector<char> body;
    std::string error;
};

// Runs many transfers at once on one thread; reports each outcome from that thread.
class CurlWorker {
  public:
    // Called on the worker thread once per job.
    using Done = std::function<void(HttpOutcome&&)>;

    explicit CurlWorker(Done done);
    // Abandons unfinished transfers (their outcome is never reported) and joins the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Queues a job; callable from any thread.
    void submit(HttpJob job);

  private:
    struct State;
    void run();

    std::unique_ptr<State> state_;
    std::thread thread_;
};

}  // namespace engine
