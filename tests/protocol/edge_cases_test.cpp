// The request and answer cases every client and server of the protocol must agree on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/answer.h"
#include "protocol/nonce.h"
#include "protocol/url_encoding.h"
#include "protocol/url_layout.h"
#include "tests/protocol/protocol_values.h"

namespace zubrel::protocol {
namespace {

using testing::testCaller;
using testing::testServer;

// One fixed time for every nonce, so that two of them can differ just by their random number.
constexpr int64_t kSecond = 1700000000;

std::string freshUrl(const Parameters& parameters) {
    const std::string nonce = makeNonce(nonceRandomNumber(), kSecond, testServer().nonceSalt);
    return buildRequestUrl(testServer(), testCaller(), "get_user", nonce, parameters);
}

// Returns the text between "/name/" and the next slash, or up to the end of the URL for the last
// segment. The name must occur in the URL, because a failed find is not checked.
std::string segmentValue(const std::string& url, const std::string& name) {
    const std::string key = "/" + name + "/";
    const std::size_t start = url.find(key) + key.size();
    return url.substr(start, url.find('/', start) - start);
}

TEST(ProtocolEdgeCases, HoldForGameAndServerAlike) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"two URLs built within the same second differ in nonce and signature",
         [] {
             const std::string first = freshUrl({});
             const std::string second = freshUrl({});
             EXPECT_NE(segmentValue(first, "nonce"), segmentValue(second, "nonce"));
             EXPECT_NE(segmentValue(first, "sig"), segmentValue(second, "sig"));
             // The 13 characters from offset 6 stay the same for the same second, whatever the
             // random number is.
             EXPECT_EQ(segmentValue(first, "nonce").substr(6, 13),
                       segmentValue(second, "nonce").substr(6, 13));
         }},
        {"encoding examples",
         [] {
             // A space becomes a plus. The slash has to be encoded because slashes separate the
             // URL's segments, and a raw one would split the value in two.
             EXPECT_EQ(UrlEncode("a b-c"), "a+b-c");
             EXPECT_EQ(UrlEncode("\xC3\xA9"), "%C3%A9");
             EXPECT_EQ(UrlEncode("a/b"), "a%2Fb");
         }},
        {"\"fbname\" comes before \"uid2\"",
         [] {
             // Given in the opposite order, to show that the builder's order counts and not the
             // caller's.
             const std::string url = freshUrl({{"uid2", "00000042"}, {"fbname", "Ann"}});
             const std::size_t fbname = url.find("/fbname/Ann");
             ASSERT_NE(fbname, std::string::npos);
             EXPECT_LT(fbname, url.find("/uid2/00000042"));
             // "/uid2/00000042" is 14 characters long, so this says that the URL ends right after
             // the last parameter, with no trailing slash.
             EXPECT_EQ(url.find("/uid2/00000042") + 14, url.size());
         }},
        {"the signature does not change when only the parameters change",
         [] {
             // All URLs in this case share one nonce; with fresh ones the signatures would differ
             // anyway and the comparison would show nothing.
             const std::string nonce = makeNonce(7, kSecond, testServer().nonceSalt);
             const std::string bare =
                 buildRequestUrl(testServer(), testCaller(), "update_user", nonce, {});
             const std::string full = buildRequestUrl(testServer(), testCaller(), "update_user",
                                                      nonce, {{"name", "B"}, {"icon", "3"}});
             // Even the caller's jmid and gid must leave the signature as it is.
             CallerIdentity loggedIn = testCaller();
             loggedIn.jmid = "rv-1";
             loggedIn.gid = "00000042";
             const std::string other =
                 buildRequestUrl(testServer(), loggedIn, "update_user", nonce, {});
             EXPECT_EQ(segmentValue(bare, "sig"), segmentValue(full, "sig"));
             EXPECT_EQ(segmentValue(bare, "sig"), segmentValue(other, "sig"));
             // The method name does count: the same nonce with "get_user" signs differently.
             EXPECT_NE(
                 segmentValue(bare, "sig"),
                 segmentValue(buildRequestUrl(testServer(), testCaller(), "get_user", nonce, {}),
                              "sig"));
         }},
        {"an error envelope is a failure with its message; error 0 is read for its payload",
         [] {
             const Answer failure = Answer::read(R"({"error":1,"msg":"x"})");
             EXPECT_EQ(failure.status(), AnswerStatus::ServerError);
             EXPECT_EQ(failure.error(), 1);
             EXPECT_EQ(failure.msg(), "x");
             const Answer success = Answer::read(R"({"error":0,"data":{"id":"00000042"}})");
             ASSERT_TRUE(success.succeeded());
             EXPECT_EQ(success.payload("data").text("id"), "00000042");
             // The quotes in the message must survive being written and read back.
             const Answer written = Answer::read(errorEnvelope(17, "bad \"sig\""));
             EXPECT_EQ(written.error(), 17);
             EXPECT_EQ(written.msg(), "bad \"sig\"");
         }},
    };
    for (const Case& c : cases) {
        // Names the case in its failure messages. A failed ASSERT inside a check leaves just that
        // lambda, so the remaining cases still run.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

}  // namespace
}  // namespace zubrel::protocol
