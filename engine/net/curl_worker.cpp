/*
 * Runs HTTP GET transfers on one background thread around a single curl multi handle. submit()
 * puts jobs in a queue and wakes the thread; run() takes the queue over, starts each job, lets
 * curl make progress and passes finished transfers to the Done callback. The mutex guards only the
 * queue and the stopping flag. The transfer map has no lock because the worker thread alone
 * touches it until the destructor has joined that thread.
 */
#include "engine/net/curl_worker.h"

#include <curl/curl.h>

#include <map>
#include <mutex>

#include "engine/base/log.h"

namespace engine {
namespace {

// A transfer in progress: the job, the bytes so far and curl's error text.
struct Transfer {
    HttpJob job;
    std::vector<char> body;
    // Zeroed so that report() can tell from the first character whether curl wrote a text of its
    // own.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Connections to one host at a time; further transfers wait inside curl.
constexpr long kMaxHostConnections = 8;
// Redirects followed, for picture services that answer with one.
constexpr long kMaxRedirects = 5;

// Curl takes a return value other than the number of bytes offered as a failure. With a bound of
// 100 and 90 bytes held, a chunk of 20 would make 110, so nothing is appended and the transfer
// fails; a chunk of 10 reaches the bound exactly and is accepted.
size_t appendBody(char* data, size_t size, size_t count, void* transfer) {
    Transfer& into = *static_cast<Transfer*>(transfer);
    const std::size_t bound = into.job.maxBodyBytes;
    if (bound != 0 && into.body.size() + size * count > bound) {
        return 0;  // curl ends the transfer with a write error
    }
    into.body.insert(into.body.end(), data, data + size * count);
    return size * count;
}

}  // namespace

struct CurlWorker::State {
    Done done;
    std::mutex mutex;
    std::vector<HttpJob> queue;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    void start(HttpJob job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->job = std::move(job);
        CURL* easy = curl_easy_init();
        // Without a handle there is nothing to clean up, but the job still gets its outcome, here
        // from inside start().
        if (easy == nullptr) {
            report(*transfer, CURLE_OUT_OF_MEMORY, nullptr);
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->job.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer->job.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, transfer->job.followRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // URLs can come from server answers: never let them reach files or other schemes.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         transfer->job.secureRedirectsOnly ? "https" : "http,https");
        // https only with a verified certificate for the very host asked for.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        // Curl keeps this raw pointer and the one to the error buffer, so the Transfer must not
        // change its address while the transfer runs.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        const CURLMcode added = curl_multi_add_handle(multi, easy);
        // A handle that was refused is in neither the multi handle nor the map, so finishDone()
        // would never see it: it is reported and released here.
        if (added != CURLM_OK) {
            log("HttpClient: cannot start a transfer: %s", curl_multi_strerror(added));
            report(*transfer, CURLE_FAILED_INIT, easy);
            curl_easy_cleanup(easy);
            return;
        }
        // Moving the unique_ptr leaves the Transfer itself in place, so the pointers given to curl
        // stay valid.
        transfers.emplace(easy, std::move(transfer));
    }

    void finishDone() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Both values are copied out first because the message does not survive
            // curl_multi_remove_handle().
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            const auto it = transfers.find(easy);
            if (it != transfers.end()) {
                // Reporting comes before the cleanup, since report() reads the status code from
                // the handle.
                report(*it->second, result, easy);
                transfers.erase(it);
            }
            curl_easy_cleanup(easy);
        }
    }

    // Finished means only that curl succeeded: a 404 is finished with status 404, while a timeout
    // leaves the status 0 and fills in the error. Bytes received before a failure are still handed
    // over. The mutex is not held here, so the callback may call submit().
    void report(Transfer& transfer, CURLcode result, CURL* easy) {
        HttpOutcome outcome;
        outcome.id = transfer.job.id;
        if (result == CURLE_OK && easy != nullptr) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.statusCode);
            outcome.finished = true;
        } else {
            outcome.error =
                transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
        }
        outcome.body = std::move(transfer.body);
        done(std::move(outcome));
    }

    // Needs the worker thread to have ended, and must run before curl_multi_cleanup() so that each
    // easy handle is detached from a live multi handle.
    void abandonAll() {
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        transfers.clear();
    }
};

CurlWorker::CurlWorker(Done done) : state_(std::make_unique<State>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    state_->done = std::move(done);
    state_->multi = curl_multi_init();
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    // The thread starts last because run() uses the callback and the multi handle at once.
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    // Cuts short a poll that could otherwise delay the join by up to a second. Jobs still queued
    // are dropped without an outcome, because run() checks the flag before it takes the queue.
    curl_multi_wakeup(state_->multi);
    thread_.join();
    state_->abandonAll();
    curl_multi_cleanup(state_->multi);
    curl_global_cleanup();
}

void CurlWorker::submit(HttpJob job) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(job));
    }
    // A wakeup sent while the worker is not polling is kept for its next poll, so a job queued
    // between the swap and the poll does not wait out the timeout.
    curl_multi_wakeup(state_->multi);
}

void CurlWorker::run() {
    State& state = *state_;
    std::vector<HttpJob> incoming;
    while (true) {
        {
            const std::lock_guard lock(state.mutex);
            if (state.stopping) {
                return;
            }
            // Swapping keeps the lock short: the queue receives the empty vector, and the jobs
            // start with the mutex free.
            incoming.swap(state.queue);
        }
        for (HttpJob& job : incoming) {
            state.start(std::move(job));
        }
        incoming.clear();
        int running = 0;
        curl_multi_perform(state.multi, &running);
        state.finishDone();
        // Sleeps until there is socket activity, a curl timer is due or a wakeup comes, for at
        // most 1000 ms.
        curl_multi_poll(state.multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace engine
