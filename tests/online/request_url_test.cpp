/*
 * Checks the request addresses built by the game state, mostly by reading them back with the
 * protocol's own parser, nonce check and signature function. The fixture supplies a known device
 * id, key and salt, and a game clock that stands far from the real time. Further tests cover which
 * server addresses are accepted and what a refusal writes to the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "engine/base/log.h"
#include "protocol/nonce.h"
#include "protocol/signature.h"
#include "protocol/url_encoding.h"
#include "protocol/url_layout.h"
#include "tests/online/online_fixture.h"

namespace online_testing {
namespace {

using zubrel::GameState;
namespace protocol = zubrel::protocol;

// Strips the server's address and parses the rest. The checks are EXPECT and not ASSERT because a
// function that returns a value cannot use ASSERT, so after a failure the caller still gets a
// path.
protocol::RequestPath parsedUrl(const std::string& url, const std::string& base = kBaseUrl) {
    EXPECT_EQ(url.substr(0, base.size()), base) << url;
    protocol::RequestPath path;
    EXPECT_EQ(protocol::parseRequestPath(url.substr(base.size()), path), protocol::PathError::None)
        << url;
    return path;
}

using RequestUrlTest = OnlineTest;

TEST_F(RequestUrlTest, CarriesTheIdentityEncodedAndASignatureOverTheRawUid) {
    GameState* state = GameState::getInstance();
    state->setRVid("rv/9");
    // The caller encodes the name itself. It appears below as A%2FB, so getUrl() does not encode
    // it a second time.
    const std::string url =
        state->getUrl("update_user", {{"nationality", "AT"}, {"name", protocol::UrlEncode("A/B")}});
    // In the device id the slash becomes %2F, the space becomes + and the two bytes of the last
    // letter become %C3%A9.
    EXPECT_NE(url.find("/gameapi/update_user/uid/dev%2F1+%C3%A9/nonce/"), std::string::npos);
    // The name comes before the nationality, the reverse of the order in which they were passed.
    EXPECT_NE(url.find("/jmid/rv%2F9/gid/00000001/name/A%2FB/nationality/AT"), std::string::npos)
        << url;
    const protocol::RequestPath path = parsedUrl(url);
    EXPECT_EQ(path.method, "update_user");
    EXPECT_EQ(path.uid, kDeviceId);
    EXPECT_EQ(path.appid, kAppId);
    EXPECT_EQ(path.os, "1");
    EXPECT_EQ(path.jmid, "rv/9");
    EXPECT_EQ(path.gid, "00000001");
    // The signature is computed over the raw device id, not over its encoded form in the address.
    EXPECT_EQ(path.sig, protocol::requestSignature(kDeviceId, "update_user", path.nonce, kAppKey));
    EXPECT_EQ(path.sig, state->getSig("update_user", path.nonce));
    EXPECT_EQ(path.parameters.at("name"), "A/B");
    EXPECT_EQ(url.find(kAppKey), std::string::npos);
    EXPECT_EQ(url.find(kNonceSalt), std::string::npos);
}

TEST_F(RequestUrlTest, NoncesCarryTheRealTimeAndDifferWithinOneSecond) {
    GameState* state = GameState::getInstance();
    const std::string first = state->getNonce();
    const std::string second = state->getNonce();
    EXPECT_NE(first, second);
    const int64_t realNow = engine::clock().realTime().seconds;
    // Makes sure that the two clocks are far apart; otherwise the checks below could not tell
    // which of them a nonce was made from.
    ASSERT_GT(realNow, kGameTime + 1000000);
    for (const std::string& nonce : {first, second}) {
        EXPECT_EQ(protocol::checkNonce(nonce, kNonceSalt, realNow), protocol::NonceVerdict::Valid)
            << nonce;
        EXPECT_EQ(protocol::checkNonce(nonce, kNonceSalt, kGameTime),
                  protocol::NonceVerdict::OutsideWindow);
    }
    // Moving the game clock, as the harness and the bot do, moves no nonce.
    clock_.advance(3600);
    // `realNow` was read a moment earlier, and the nonce still has to fall within the window
    // around it.
    EXPECT_EQ(protocol::checkNonce(state->getNonce(), kNonceSalt, realNow),
              protocol::NonceVerdict::Valid);
    const std::string url = state->getUrl("get_user");
    EXPECT_NE(parsedUrl(url).nonce, parsedUrl(state->getUrl("get_user")).nonce);
}

TEST_F(RequestUrlTest, ServerAddressMustBeHttpsExceptOnThisMachine) {
    struct Case {
        const char* base;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},     {"http://localhost:9", true},
        {"https://other.example", true},     {"http://other.example", false},
        {"http://192.168.1.20:8080", false}, {"https://other.example/", false},
    };
    for (const Case& c : cases) {
        zubrel::overrideGameServerBaseUrl(c.base);
        // The override is stored as given, even when it is not acceptable. The refusal comes in
        // getUrl(), which returns an empty string and logs the reason.
        EXPECT_EQ(zubrel::gameServerBaseUrl(), c.base);
        // Emptied for each case, so that the message found below belongs to this address and not
        // to an earlier one.
        log_.clear();
        const std::string url = GameState::getInstance()->getUrl("get_user");
        EXPECT_EQ(!url.empty(), c.accepted) << c.base;
        if (c.accepted) {
            parsedUrl(url, c.base);
        } else {
            EXPECT_TRUE(log_.contains("must be https")) << c.base << "\n" << log_.text();
        }
    }
    // An empty override brings back the address from the configuration.
    zubrel::overrideGameServerBaseUrl({});
    EXPECT_EQ(zubrel::gameServerBaseUrl(), kBaseUrl);
    EXPECT_EQ(zubrel::gameServerConfig().appKey, kAppKey);
}

TEST_F(RequestUrlTest, SecretsStayOutOfTheLogEvenAtTheDebugLevel) {
    // Debug lines have to be switched on, or a secret written only at that level would go
    // unnoticed. The first request is refused for its address and the second is built, so both
    // paths get to log.
    engine::setDebugLogging(true);
    zubrel::overrideGameServerBaseUrl("http://remote.example");
    GameState* state = GameState::getInstance();
    (void)state->getUrl("get_user");
    zubrel::overrideGameServerBaseUrl({});
    (void)state->getUrl("get_user", {{"name", "x"}});
    // The level is a global setting, so it is switched off again for later tests.
    engine::setDebugLogging(false);
    EXPECT_FALSE(log_.contains(kAppKey));
    EXPECT_FALSE(log_.contains(kNonceSalt));
}

}  // namespace
}  // namespace online_testing
