/*
 * Connects requests on the main thread with the background worker. send() files the request under
 * a new id and passes the worker a plain copy of its settings; the outcome comes back through the
 * main-thread queue, and deliver() uses the id to find the request again. The worker is created by
 * the first request that has a URL.
 */
#include "engine/net/http_client.h"

#include "engine/app/process_state.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/net/curl_worker.h"

namespace engine {

HttpClient* HttpClient::getInstance() {
    return ProcessState::getInstance()->http();
}

// The queue is made first so that it outlives the client at exit.
HttpClient::HttpClient() {
    MainThreadQueue::getInstance();
}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        log("HttpClient: send without a request");
        return;
    }
    const std::uint64_t id = nextId_++;
    inFlight_.emplace(id, request);
    const double seconds = request->timeout() > 0 ? request->timeout() : timeout_;
    HttpJob job{id,
                request->url(),
                std::lround(seconds * 1000.0),
                request->followsRedirects(),
                request->secureRedirectsOnly(),
                request->maxBodyBytes()};
    if (job.url.empty()) {
        // Posted rather than called directly, so that the callback does not run inside send().
        MainThreadQueue::getInstance()->post([this, id] {
            HttpOutcome outcome;
            outcome.id = id;
            outcome.error = "no URL";
            deliver(outcome);
        });
        return;
    }
    if (!worker_) {
        worker_ = std::make_unique<CurlWorker>([](HttpOutcome&& done) {
            // Copies of the posted function share this one outcome, so the body is not duplicated
            // with them.
            auto outcome = std::make_shared<HttpOutcome>(std::move(done));
            MainThreadQueue::getInstance()->post(
                [outcome] { HttpClient::getInstance()->deliver(*outcome); });
        });
    }
    worker_->submit(std::move(job));
}

void HttpClient::deliver(HttpOutcome& outcome) {
    const auto it = inFlight_.find(outcome.id);
    if (it == inFlight_.end()) {
        return;
    }
    HttpResponse response;
    response.request = std::move(it->second);
    // Removed before the callback runs, so the callback may send again and pendingCount() no
    // longer counts this request; the response now holds the reference.
    inFlight_.erase(it);
    response.statusCode = outcome.statusCode;
    response.succeeded = outcome.finished && outcome.statusCode >= 200 && outcome.statusCode <= 299;
    response.body = std::move(outcome.body);
    if (!outcome.finished) {
        response.errorBuffer = std::move(outcome.error);
    } else if (!response.succeeded) {
        // A redirect that was not followed ends up here, for example as "HTTP status 301".
        response.errorBuffer = formatString("HTTP status %ld", outcome.statusCode);
    }
    response.request->deliver(response);
}

}  // namespace engine
