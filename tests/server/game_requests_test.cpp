// The game's own requests (GameState::getUrl, sending through the engine's HTTP client, the
// answer reader) against a running reference server on loopback, on both storage engines.
#include <gtest/gtest.h>

#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "engine/base/autorelease_pool.h"
#include "online/server_answer.h"
#include "online/server_request.h"
#include "protocol/request_parameters.h"
#include "server/error_codes.h"
#include "server/server_app.h"
#include "tests/online/online_fixture.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"
#include "tests/support/frame_pump.h"

namespace zubrel::server {
namespace {

using server_testing::Engine;

// What the answer handler saw, kept after the receiver is gone.
struct Received {
    bool answered = false;
    AnswerOutcome outcome = AnswerOutcome::NoAnswer;
    int error = 0;
    std::string msg;
    std::string id, uid, name, nationality, icon;
};

// The test holds no pointer to the receiver, so the handler leaves its result in the static last,
// which send() clears beforehand and then polls. This works for one request at a time: a second
// one in flight would overwrite the first one's result.
class Receiver : public engine::Ref {
  public:
    static inline Received last;
    bool init() { return true; }
    void onComplete(engine::HttpResponse& response) {
        const ServerAnswer answer = ServerAnswer::read(&response);
        const protocol::JsonObject data = answer.payload("data");
        // answered is set in the same assignment as the other fields, so a poll that sees it true
        // can read them all.
        last = Received{true,
                        answer.outcome(),
                        answer.error(),
                        answer.msg(),
                        data.text("id"),
                        data.text("uid"),
                        data.text("name"),
                        data.text("nationality"),
                        data.text("icon")};
    }
};

// Runs its tests once per storage engine, each time with a fresh database and a started server_
// that accepts the game's signatures.
class GameRequestsTest : public online_testing::OnlineTest,
                         public testing::WithParamInterface<Engine> {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The database has to exist before the server starts. An empty string means none could be
        // made, and the assertion then ends the set-up here.
        database_ = server_testing::freshDatabase(GetParam(), folder_);
        ASSERT_FALSE(database_.empty());
        ASSERT_TRUE(startServer(server_, signedLikeTheGame()));
    }

    void TearDown() override {
        server_.stop();
        OnlineTest::TearDown();
    }

    // Server settings with the game's application id, key and salt.
    ServerSettings signedLikeTheGame() const {
        ServerSettings settings = server_testing::testSettings(database_);
        settings.appId = online_testing::kAppId;
        settings.appKey = online_testing::kAppKey;
        settings.nonceSalt = online_testing::kNonceSalt;
        return settings;
    }

    // A gtest ASSERT cannot be used in a function that returns a value, so the error text is
    // reported by EXPECT and the result goes back for the caller to ASSERT on.
    static bool startServer(ServerApp& app, const ServerSettings& settings) {
        std::string error;
        const bool started = app.start(settings, error);
        EXPECT_TRUE(started) << error;
        return started;
    }

    // Call this after the server has started, because the port is read from it. URLs built earlier
    // are plain strings and keep the old address.
    static void pointGameAt(const ServerApp& app) {
        overrideGameServerBaseUrl("http://127.0.0.1:" + std::to_string(app.port()));
    }

    // Sends the URL as the game does and waits for the handler.
    static Received send(const std::string& url) {
        // Without this reset, the answer to an earlier request would end the wait below at once.
        Receiver::last = {};
        sendServerRequest(url, engine::create<Receiver>(), &Receiver::onComplete);
        // Emptying the pool before the wait means the receiver cannot live on the pool's
        // reference, so it reaches the answer only if the request itself holds it.
        engine::AutoreleasePool::getInstance()->drain();
        // If ten seconds pass with no answer, the cleared record is returned with NoAnswer, so the
        // caller's own checks on the outcome fail too.
        EXPECT_TRUE(testing_support::runFramesUntil([] { return Receiver::last.answered; }, 10.0));
        return Receiver::last;
    }

    // Two calls with the same arguments give two requests the server accepts, while one returned
    // string sent twice is refused as a replay.
    static std::string url(const std::string& method, const protocol::Parameters& parameters = {}) {
        return GameState::getInstance()->getUrl(method, parameters);
    }

    testing_support::TempDir folder_;
    std::string database_;
    ServerApp server_;
};

TEST_P(GameRequestsTest, GetUserCreatesThePlayerAndAnswersWithItsPublicIdAndDeviceId) {
    pointGameAt(server_);
    const Received first = send(url("get_user"));
    ASSERT_EQ(first.outcome, AnswerOutcome::Success) << first.msg;
    // "00000001" is the id the game holds before it has fetched one, so the server must hand out
    // something else.
    EXPECT_EQ(first.id.size(), 8u);
    EXPECT_NE(first.id, "00000001");
    EXPECT_EQ(first.uid, online_testing::kDeviceId)
        << "the device id with '/', a blank and 'é' is one value";
    EXPECT_EQ(first.name, kDefaultName);
    // The second request must find the stored player by its device id, not create another one.
    EXPECT_EQ(send(url("get_user")).id, first.id);
}

TEST_P(GameRequestsTest, UpdateUserStoresTheProfileAndTheNextGetUserReturnsIt) {
    pointGameAt(server_);
    // The values hold characters that mean something in a URL ('/', '%', and an icon with its own
    // '?', '&' and '=') or are multi-byte UTF-8. A slip in escaping would cut or split them.
    const struct {
        const char* name;
        const char* nationality;
        const char* icon;
    } profiles[] = {
        {"slash/name", "AT", ""},
        {"100% sure", "DE", "5"},
        {"Zo\xC3\xAB \xE6\x9D\x8E", "CN",
         "https://graph.social.example/77/picture?width=250&height=250"},
    };
    for (const auto& profile : profiles) {
        SCOPED_TRACE(profile.name);
        const Received stored =
            send(url("update_user", protocol::updateUserParameters(
                                        profile.name, profile.nationality, profile.icon)));
        ASSERT_EQ(stored.outcome, AnswerOutcome::Success) << stored.msg;
        // A request of its own reads the profile back, so the values come from storage and not
        // from an echo of the update.
        const Received read = send(url("get_user"));
        EXPECT_EQ(read.name, profile.name);
        EXPECT_EQ(read.nationality, profile.nationality);
        if (*profile.icon) {
            EXPECT_EQ(read.icon, profile.icon);
        }
    }
}

TEST_P(GameRequestsTest, AReplayedRequestIsRefusedByThisServerAndByASecondOneOnTheSameDatabase) {
    ServerApp second;
    ASSERT_TRUE(startServer(second, signedLikeTheGame()));
    pointGameAt(server_);
    // The finished URL is kept as text because another call to url() would build a new request and
    // not a replay.
    const std::string sent = url("get_user");
    ASSERT_EQ(send(sent).outcome, AnswerOutcome::Success);
    const Received replayed = send(sent);
    EXPECT_EQ(replayed.outcome, AnswerOutcome::ServerError);
    EXPECT_EQ(replayed.error, static_cast<int>(ErrorCode::NonceUsed));
    EXPECT_EQ(replayed.msg, errorMessage(ErrorCode::NonceUsed));

    const std::string prefix = "http://127.0.0.1:" + std::to_string(server_.port());
    // Swaps scheme, host and port and leaves the signed rest byte for byte the same. The cut is
    // made by the length of the first server's prefix, so ports with different numbers of digits
    // do no harm.
    const std::string toSecond =
        "http://127.0.0.1:" + std::to_string(second.port()) + sent.substr(prefix.size());
    EXPECT_EQ(send(toSecond).error, static_cast<int>(ErrorCode::NonceUsed));
}

TEST_P(GameRequestsTest, RequestsSignedOtherwiseOrWithoutADeviceIdAreRefused) {
    server_.stop();
    ServerSettings otherKey = signedLikeTheGame();
    // The application id still matches here, so the key alone causes the refusal.
    otherKey.appKey = "00000000000000000000000000000000";
    ServerApp keyed;
    ASSERT_TRUE(startServer(keyed, otherKey));
    pointGameAt(keyed);
    EXPECT_EQ(send(url("get_user")).error, static_cast<int>(ErrorCode::WrongSignature));

    ServerSettings otherId = signedLikeTheGame();
    // The reverse case: the key is right and the id is wrong, which has an error code of its own.
    otherId.appId = "1999999999";
    ServerApp identified;
    ASSERT_TRUE(startServer(identified, otherId));
    pointGameAt(identified);
    EXPECT_EQ(send(url("get_user")).error, static_cast<int>(ErrorCode::WrongAppId));

    ServerApp plain;
    ASSERT_TRUE(startServer(plain, signedLikeTheGame()));
    pointGameAt(plain);
    // The first host query supplies the device id. The request is signed as this server expects,
    // so the refusal comes from the uid "none".
    GameState::getInstance()->setHostQueries({[] { return std::string("none"); }, {}});
    EXPECT_EQ(send(url("get_user")).error, static_cast<int>(ErrorCode::MissingUid));
}

INSTANTIATE_TEST_SUITE_P(Engines, GameRequestsTest,
                         testing::Values(Engine::Sqlite, Engine::Postgres),
                         server_testing::engineName);

}  // namespace
}  // namespace zubrel::server
