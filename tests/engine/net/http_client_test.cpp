/*
 * Sends requests through the shared HttpClient to a loopback server and checks what reaches each
 * callback: success flag, status, body, error text and thread. Callbacks are run by the
 * main-thread queue, so nothing arrives until a test pumps it; the tests send first and then loop
 * in pumpUntil(). That loop also drains the autorelease pool, so the tests also exercise requests
 * whose creator has let go of them. The last tests deal with ownership of a callback's target and
 * with leaving the process during a transfer.
 */
#include "engine/net/http_client.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/main_thread_queue.h"
#include "tests/support/loopback_server.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// True only while pumpUntil() is inside runPending(). The thread id alone could not tell a
// callback delivered by the queue from one called directly on the main thread.
bool insideRunPending = false;

// Runs frames (main-thread queue, then the autorelease pool) until `done` holds or time is up.
bool pumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
    // The steady clock keeps the limit right when the system time is changed during a run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so an answer delivered in the last turn still
    // counts, and a condition that already holds runs no frame at all.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        insideRunPending = true;
        engine::MainThreadQueue::getInstance()->runPending();
        insideRunPending = false;
        // Drained after the queue, so objects that callbacks put in the pool are released in the
        // same turn.
        engine::AutoreleasePool::getInstance()->drain();
        // Gives the transfer and server threads time to work instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// What a callback saw, copied out so it can be checked after the response is gone. "arrived"
// separates a request that failed from one not answered yet.
struct Answer {
    bool arrived = false;
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
    std::string tag;
    bool onMainThread = false;
};

// One server is shared by all tests of the suite, so a test must not rely on it being fresh.
class HttpClientTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = new testing_support::LoopbackServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // Sends a GET and returns where its answer will be written.
    std::shared_ptr<Answer> get(const std::string& url, double timeout = 0) {
        auto answer = std::make_shared<Answer>();
        HttpRequest* request = engine::create<HttpRequest>();
        request->setUrl(url);
        // The URL doubles as the tag, which lets a test check that the response leads back to its
        // own request.
        request->setTag(url);
        request->setTimeout(timeout);
        const auto mainThread = std::this_thread::get_id();
        // The callback holds the shared pointer by value, so the Answer stays valid even if the
        // test has returned before the callback runs.
        request->setCallback([answer, mainThread](HttpResponse& response) {
            answer->arrived = true;
            answer->succeeded = response.succeeded;
            answer->status = response.statusCode;
            // Copied by range, so zero bytes inside the body survive.
            answer->body.assign(response.body.begin(), response.body.end());
            answer->error = response.errorBuffer;
            answer->tag = response.request->tag();
            answer->onMainThread = insideRunPending && std::this_thread::get_id() == mainThread;
        });
        HttpClient::getInstance()->send(request);
        // Callers must be able to rely on send() returning before the callback runs, also for URLs
        // that fail at once.
        EXPECT_FALSE(answer->arrived) << "answered inside send()";
        return answer;
    }

    static testing_support::LoopbackServer* server_;
};

testing_support::LoopbackServer* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadWithStatusAndBody) {
    // A 404 counts as failed but still delivers its status and body. The redirect is followed, so
    // its row shows the final 200. The "/nul" row gives its length, 7, because a string built from
    // the bare literal would end at the first zero byte.
    const struct {
        const char* path;
        bool succeeded;
        long status;
        std::string body;
    } cases[] = {
        {"/text/hello", true, 200, "echo:hello"},
        {"/missing", false, 404, "not here"},
        {"/nul", true, 200, std::string("a\0b\0\0c\0", 7)},
        {"/redirect", true, 200, "echo:moved"},
    };
    for (const auto& c : cases) {
        const auto answer = get(server_->url(c.path));
        ASSERT_TRUE(pumpUntil([&] { return answer->arrived; })) << c.path;
        EXPECT_TRUE(answer->onMainThread) << c.path;
        EXPECT_EQ(answer->succeeded, c.succeeded) << c.path;
        EXPECT_EQ(answer->status, c.status) << c.path;
        EXPECT_EQ(answer->body, c.body) << c.path;
        // The error text is empty exactly when the request succeeded.
        EXPECT_EQ(answer->error.empty(), c.succeeded) << c.path << ": " << answer->error;
        EXPECT_EQ(answer->tag, server_->url(c.path));
    }
}

// Failures with no HTTP answer at all: status 0, no body, and an error text. They still come
// through the queue like any other answer.
TEST_F(HttpClientTest, TransportFailuresAreReportedWithAnErrorText) {
    const std::string refusedUrl =
        "http://127.0.0.1:" + std::to_string(testing_support::LoopbackServer::closedPort()) + "/x";
    // The "/slow" row needs its 0.3 s timeout to end early. The "file:" row shows that a URL of
    // another scheme is refused instead of being read from disk.
    const struct {
        std::string url;
        double timeout;
    } cases[] = {
        {refusedUrl, 0},
        {server_->url("/slow"), 0.3},
        {"file:///etc/passwd", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        const auto answer = get(c.url, c.timeout);
        ASSERT_TRUE(pumpUntil([&] { return answer->arrived; })) << c.url;
        // Stricter than the 5 s that pumpUntil() allows, so a timeout that is ignored fails here
        // even if the answer comes later.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.url;
        EXPECT_TRUE(answer->onMainThread) << c.url;
        EXPECT_FALSE(answer->succeeded) << c.url;
        EXPECT_EQ(answer->status, 0) << c.url;
        EXPECT_FALSE(answer->error.empty()) << c.url;
        EXPECT_TRUE(answer->body.empty()) << c.url;
    }
}

TEST_F(HttpClientTest, ARedirectCanBeRefused) {
    bool arrived = false;
    HttpResponse seen;
    HttpRequest* request = engine::create<HttpRequest>();
    request->setUrl(server_->url("/redirect"));
    // With following turned off the 302 itself becomes the answer. It counts as a failure, and the
    // error text is made from the status.
    request->setFollowRedirects(false);
    request->setCallback([&](HttpResponse& response) {
        arrived = true;
        seen.succeeded = response.succeeded;
        seen.statusCode = response.statusCode;
        seen.errorBuffer = response.errorBuffer;
    });
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(pumpUntil([&] { return arrived; }));
    EXPECT_FALSE(seen.succeeded);
    EXPECT_EQ(seen.statusCode, 302);
    EXPECT_EQ(seen.errorBuffer, "HTTP status 302");
}

// The body bound is inclusive: "/nul" sends 7 bytes, so a bound of 7 passes and 6 fails. A bound
// of 0 does not limit the body, as the third row succeeds with one. The last two rows differ only
// in the secure-redirect flag, so that flag alone decides the outcome.
TEST_F(HttpClientTest, ABodyOverItsBoundFailsAndASecureOnlyRedirectRefusesPlainHttp) {
    const struct {
        const char* path;
        std::size_t maxBody;
        bool secureRedirects;
        bool succeeded;
    } cases[] = {
        {"/nul", 7, false, true},
        {"/nul", 6, false, false},
        {"/redirect", 0, false, true},
        {"/redirect", 0, true, false},
    };
    for (const auto& c : cases) {
        bool arrived = false;
        bool succeeded = false;
        std::size_t bodySize = 0;
        HttpRequest* request = engine::create<HttpRequest>();
        request->setUrl(server_->url(c.path));
        request->setMaxBodyBytes(c.maxBody);
        request->setSecureRedirectsOnly(c.secureRedirects);
        request->setCallback([&](HttpResponse& response) {
            arrived = true;
            succeeded = response.succeeded;
            bodySize = response.body.size();
        });
        HttpClient::getInstance()->send(request);
        ASSERT_TRUE(pumpUntil([&] { return arrived; })) << c.path;
        EXPECT_EQ(succeeded, c.succeeded) << c.path << " " << c.maxBody;
        // Checked for the failing row too: even then, no more than the bound may be handed over.
        // Rows with 0 are left out because 0 is not a size limit.
        if (c.maxBody != 0) {
            EXPECT_LE(bodySize, c.maxBody);
        }
    }
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachGetTheirOwnAnswer) {
    std::vector<std::shared_ptr<Answer>> answers;
    for (int i = 0; i < 64; ++i) {
        answers.push_back(get(server_->url("/text/" + std::to_string(i))));
    }
    // Exact even if the server has already replied, because a request counts as pending until its
    // callback is delivered and nothing has pumped the queue yet.
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 64U);
    // Waiting for the count to reach 0 stands in for 64 separate waits; the checks below depend on
    // all callbacks having run by then.
    ASSERT_TRUE(pumpUntil([&] { return HttpClient::getInstance()->pendingCount() == 0; }, 15));
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(answers[i]->succeeded) << i << ": " << answers[i]->error;
        // Each URL carries its own number, so answers swapped between requests would be noticed.
        EXPECT_EQ(answers[i]->body, "echo:" + std::to_string(i));
        EXPECT_TRUE(answers[i]->onMainThread);
    }
}

// A receiver whose only owner, once sent, is the request.
class Receiver : public engine::Ref {
  public:
    // The counter belongs to the test, so it can still be read after the receiver has been
    // destroyed.
    bool init(int* calls) {
        calls_ = calls;
        return true;
    }
    void onAnswer(HttpResponse& response) {
        ++*calls_;
        body.assign(response.body.begin(), response.body.end());
    }
    std::string body;

  private:
    int* calls_ = nullptr;
};

// Hands over ownership step by step: the test gives the receiver to the request, then drops the
// request, so that only the client's hold on the request keeps both alive.
TEST_F(HttpClientTest, TheTargetLivesUntilItsCallbackHasRun) {
    int calls = 0;
    engine::WeakPtr<Receiver> watch;
    {
        engine::RefPtr<HttpRequest> request = new HttpRequest();
        request->release();  // the RefPtr holds the only reference
        auto* receiver = new Receiver();
        receiver->init(&calls);
        // A weak pointer sees whether the receiver is alive without keeping it so.
        watch = receiver;
        request->setUrl(server_->url("/text/kept"));
        request->setCallback(receiver, &Receiver::onAnswer);
        receiver->release();  // now only the request owns it
        HttpClient::getInstance()->send(request.get());
    }
    // The test's own references are gone at this point; the receiver must survive because the
    // callback is still due.
    ASSERT_TRUE(watch);
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    EXPECT_FALSE(watch) << "the target outlived its delivered request";
}

// Exits a child process while a transfer is running and measures how long that takes.
TEST_F(HttpClientTest, ExitDoesNotWaitForTransfersInFlight) {
    // This style starts the child by running the test program afresh instead of only forking,
    // which matters because the process already has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto started = std::chrono::steady_clock::now();
    // The drain drops the pool's hold on the request and the sleep lets the transfer get under
    // way. Exit then meets a request whose own timeout is 10 s, so waiting for it to time out
    // would break the 3 s limit below.
    EXPECT_EXIT(
        {
            get(server_->url("/slow"), 10);
            engine::AutoreleasePool::getInstance()->drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

}  // namespace
