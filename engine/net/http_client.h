// The shared HTTP client: GET transfers on a worker, answers on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/base/ref.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace engine {

class ProcessState;

class CurlWorker;
struct HttpOutcome;

// Sends requests in the background and delivers every answer through the main-thread queue,
// never inside send(). Main thread only.
class HttpClient {
  public:
    // The process-wide client; its worker stops when the process exits.
    static HttpClient* getInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Starts the transfer; the client keeps the request (and its target) until the answer
    // has been delivered. A request without a URL is answered as failed.
    void send(HttpRequest* request);

    // Default seconds a transfer may take (10 unless changed).
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }

    // Requests sent whose answer has not been delivered yet.
    std::size_t pendingCount() const { return inFlight_.size(); }

  private:
    friend class engine::ProcessState;
    HttpClient();

    void deliver(HttpOutcome& outcome);

    std::unique_ptr<CurlWorker> worker_;
    std::map<std::uint64_t, RefPtr<HttpRequest>> inFlight_;
    std::uint64_t nextId_ = 1;
    double timeout_ = 10.0;
};

}  // namespace engine
