/*
 * Sends requests through the real HTTP path to a server on the loopback address and checks how the
 * answer returns to the object that asked. Each test hands a fresh Receiver to sendServerRequest,
 * runs frames until its handler has been called, then looks at what the handler noted down. The
 * notes are static because the receiver is expected to be destroyed once it has answered.
 * Ownership is checked along the way by draining the autorelease pool and counting live receivers.
 */
#include "online/server_request.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "engine/base/autorelease_pool.h"
#include "online/server_answer.h"
#include "protocol/nonce.h"
#include "protocol/signature.h"
#include "protocol/url_encoding.h"
#include "protocol/url_layout.h"
#include "tests/online/online_fixture.h"
#include "tests/support/frame_pump.h"
#include "tests/support/loopback_server.h"

namespace online_testing {
namespace {

using zubrel::GameState;
namespace protocol = zubrel::protocol;

// An answer handler as the online screens have them, counting its live instances.
class Receiver : public engine::Ref {
  public:
    // Shared by all instances and therefore carried from test to test; SetUp resets the count and
    // the flag before a request is sent.
    static inline int alive = 0;
    static inline bool answered = false;
    static inline bool onMainThread = false;
    static inline std::string target;
    static inline zubrel::AnswerOutcome outcome = zubrel::AnswerOutcome::NoAnswer;
    static inline std::string errorBuffer;

    Receiver() { ++alive; }
    ~Receiver() override { --alive; }
    bool init() { return true; }

    void onRequestComplete(engine::HttpResponse& response) {
        const zubrel::ServerAnswer answer = zubrel::ServerAnswer::read(&response);
        answered = true;
        // The thread id alone would also match if the handler were called straight from inside
        // send, so the call has to come from queued work as well.
        onMainThread =
            testing_support::insideQueuedWork() && std::this_thread::get_id() == mainThread;
        outcome = answer.outcome();
        errorBuffer = answer.errorBuffer();
        // The loopback server puts the request target it received into its answer, which lets a
        // test take the sent URL apart again.
        target = answer.payload("data").text("target");
    }

    static inline std::thread::id mainThread;
};

class ServerRequestTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Receiver::alive = 0;
        Receiver::answered = false;
        Receiver::target.clear();
        // Noted on the thread that runs the test body, the same one that later runs the frames.
        Receiver::mainThread = std::this_thread::get_id();
    }

    // Sends a request to a fresh receiver that nothing but the request holds.
    void send(const std::string& url) {
        zubrel::sendServerRequest(url, engine::create<Receiver>(), &Receiver::onRequestComplete);
        // Even a request that fails at once has to answer later, so callers can finish their own
        // setup after sending.
        EXPECT_FALSE(Receiver::answered) << "answered inside send";
        // Draining drops the pool's reference to the new receiver. If the request held none of its
        // own, the count would fall to 0 here and the answer would reach a dead object.
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(Receiver::alive, 1) << "the request does not keep its receiver";
    }

    testing_support::LoopbackServer server_;
};

TEST_F(ServerRequestTest, ReachesTheServerSignedAndAnswersOnTheMainThread) {
    const std::string base = server_.url("");
    zubrel::overrideGameServerBaseUrl(base);
    // The name holds a slash, a literal %2F and a two-byte UTF-8 letter. It has to come back
    // unchanged below, which works only with exactly one decoding: a second one would turn the %2F
    // into another slash.
    send(GameState::getInstance()->getUrl(
        "update_user", {{"name", protocol::UrlEncode("a/b %2F \xC3\xA9")}, {"nationality", "AT"}}));
    ASSERT_TRUE(testing_support::runFramesUntil([] { return Receiver::answered; }));
    EXPECT_TRUE(Receiver::onMainThread);
    EXPECT_EQ(Receiver::outcome, zubrel::AnswerOutcome::Success);
    // After the answer the request has to let go of its receiver, or each request would leak one.
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Receiver::alive, 0) << "the receiver outlives its answer";

    protocol::RequestPath path;
    ASSERT_EQ(protocol::parseRequestPath(Receiver::target, path), protocol::PathError::None)
        << Receiver::target;
    EXPECT_EQ(path.uid, kDeviceId);
    EXPECT_EQ(path.parameters.at("name"), "a/b %2F \xC3\xA9");
    // The signature is computed again from the nonce found in the URL, so this holds only if the
    // signed nonce and the sent one are the same.
    EXPECT_EQ(path.sig, protocol::requestSignature(kDeviceId, "update_user", path.nonce, kAppKey));
    EXPECT_EQ(protocol::checkNonce(path.nonce, kNonceSalt, engine::clock().realTime().seconds),
              protocol::NonceVerdict::Valid);
}

TEST_F(ServerRequestTest, ARefusedServerAddressFailsWithoutSendingAnything) {
    zubrel::overrideGameServerBaseUrl("http://remote.example");
    send(GameState::getInstance()->getUrl("get_user"));
    ASSERT_TRUE(testing_support::runFramesUntil([] { return Receiver::answered; }));
    EXPECT_EQ(Receiver::outcome, zubrel::AnswerOutcome::NoAnswer);
    // The refusal comes back through the normal answer path with its own error text, and the
    // receiver is released just as after a real answer.
    EXPECT_EQ(Receiver::errorBuffer, "no URL");
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Receiver::alive, 0);
}

TEST_F(ServerRequestTest, ARedirectIsNotFollowed) {
    // The full URL is passed directly, without the game's base address. The 302 itself is the
    // result: it counts as no answer, and its status ends up in the error text.
    send(server_.url("/redirect"));
    ASSERT_TRUE(testing_support::runFramesUntil([] { return Receiver::answered; }));
    EXPECT_EQ(Receiver::outcome, zubrel::AnswerOutcome::NoAnswer);
    EXPECT_EQ(Receiver::errorBuffer, "HTTP status 302");
}

TEST_F(ServerRequestTest, AnUnreachableServerIsNoAnswer) {
    zubrel::overrideGameServerBaseUrl(
        "http://127.0.0.1:" + std::to_string(testing_support::LoopbackServer::closedPort()));
    send(GameState::getInstance()->getUrl("get_user"));
    ASSERT_TRUE(testing_support::runFramesUntil([] { return Receiver::answered; }));
    EXPECT_EQ(Receiver::outcome, zubrel::AnswerOutcome::NoAnswer);
    // The wording for a refused connection is not fixed here; there only has to be some text for
    // the log.
    EXPECT_FALSE(Receiver::errorBuffer.empty());
}

}  // namespace
}  // namespace online_testing
