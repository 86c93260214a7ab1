/*
 * Checks the request path as a contract between the side that builds it and the side that reads
 * it. buildRequestUrl writes the method, the fixed segments in a set order with the signature
 * among them, and then the free parameters as name and value pairs. parseRequestPath takes the
 * same path apart, decodes it and reports the kind of error if the shape differs. The tests
 * compare a literal URL, make round trips and then go through refused shapes.
 */
#include "protocol/url_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/nonce.h"
#include "protocol/signature.h"
#include "protocol/url_encoding.h"
#include "tests/protocol/protocol_values.h"

namespace zubrel::protocol {
namespace {

using testing::testCaller;
using testing::testServer;

// The signatures expected below cover this text, so a change here changes them too.
constexpr const char* kNonce = "0000421480000000000_8f6e272b59608fe6161f81fbbd08cd521fdee515";

// parseRequestPath expects the part after the host, beginning with the slash before gameapi.
std::string pathOf(const std::string& url) {
    return url.substr(testServer().baseUrl.size());
}

TEST(UrlLayout, WorkedExampleMatchesTheContract) {
    // Parameter values must be passed in already encoded, which is why Ann B goes through
    // UrlEncode and appears as Ann+B. The empty jmid keeps its place and leaves a double slash in
    // the URL.
    const std::string url = buildRequestUrl(testServer(), testCaller(), "update_user", kNonce,
                                            {{"name", UrlEncode("Ann B")}, {"nationality", "AT"}});
    EXPECT_EQ(url,
              "https://game.example/gameapi/update_user/uid/a1b2c3d4e5f6/nonce/"
              "0000421480000000000_8f6e272b59608fe6161f81fbbd08cd521fdee515/appid/1000000001/"
              "os/1/sig/237aa3758e02bc425cb7b5640919ea6c/jmid//gid/00000001/name/Ann+B/"
              "nationality/AT");
}

TEST(UrlLayout, IdentitySegmentsAreEncodedAndSignedRaw) {
    // Unlike parameter values, the identity is passed raw and the builder encodes it; a raw slash
    // in the path would split one value into two segments. The signature covers the uid before
    // encoding.
    const CallerIdentity caller{"dev/ice 1", "jm/2", "00/42"};
    const std::string url = buildRequestUrl(testServer(), caller, "get_user", kNonce, {});
    EXPECT_NE(url.find("/uid/dev%2Fice+1/"), std::string::npos) << url;
    EXPECT_NE(url.find("/jmid/jm%2F2/gid/00%2F42"), std::string::npos) << url;
    RequestPath parsed;
    ASSERT_EQ(parseRequestPath(pathOf(url), parsed), PathError::None);
    EXPECT_EQ(parsed.uid, "dev/ice 1");
    EXPECT_EQ(parsed.jmid, "jm/2");
    EXPECT_EQ(parsed.gid, "00/42");
    EXPECT_EQ(parsed.sig, requestSignature("dev/ice 1", "get_user", kNonce, testServer().appKey));
}

TEST(UrlLayout, ParsedRequestGivesBackEveryValueOnce) {
    // The %41 is literal text: it travels as %2541 and must come back as %41. Decoding twice would
    // turn it into the letter A.
    const Parameters sent{{"name", UrlEncode("a/b %41 \xC3\xA9")},
                          {"icon", UrlEncode("https://pic.example/p?x=1&y=/2")},
                          {"nationality", "AT"},
                          {"read", ""}};
    const std::string url =
        buildRequestUrl(testServer(), testCaller(), "update_user", kNonce, sent);
    RequestPath parsed;
    ASSERT_EQ(parseRequestPath(pathOf(url), parsed), PathError::None);
    EXPECT_EQ(parsed.method, "update_user");
    EXPECT_EQ(parsed.uid, testCaller().uid);
    EXPECT_EQ(parsed.nonce, kNonce);
    EXPECT_EQ(parsed.appid, "1000000001");
    EXPECT_EQ(parsed.os, "1");
    EXPECT_EQ(parsed.jmid, "");
    EXPECT_EQ(parsed.gid, "00000001");
    // A parameter with an empty value, such as read, is kept and not dropped.
    const Parameters expected{{"name", "a/b %41 \xC3\xA9"},
                              {"icon", "https://pic.example/p?x=1&y=/2"},
                              {"nationality", "AT"},
                              {"read", ""}};
    EXPECT_EQ(parsed.parameters, expected);
}

TEST(UrlLayout, RefusesPathsOfAnyOtherShape) {
    // Seven name and value pairs, with an empty value for jmid. Where substr(1) removes the
    // leading slash, uid lands in the place of the method and leaves 13 segments, an odd number,
    // hence UnpairedSegment. With one more slash the method itself is empty, hence NoMethod.
    const std::string fixed = "/uid/u/nonce/n/appid/1000000001/os/1/sig/s/jmid//gid/00000001";
    struct Case {
        std::string path;
        PathError error;
    };
    // The last two rows show that the fixed names count as taken and that names are compared after
    // decoding, since u%69d is uid. A query or a fragment is refused as well, even after an
    // otherwise complete path.
    const Case cases[] = {
        {"", PathError::NotGameApi},
        {"/", PathError::NotGameApi},
        {"/gameapi", PathError::NotGameApi},
        {"/other/get_user" + fixed, PathError::NotGameApi},
        {"/gameapi/get_user" + fixed + "?x=1", PathError::NotGameApi},
        {"/gameapi/get_user" + fixed + "#x", PathError::NotGameApi},
        {"/gameapi/" + fixed.substr(1), PathError::UnpairedSegment},
        {"/gameapi//" + fixed.substr(1), PathError::NoMethod},
        {"/gameapi/get_user", PathError::FixedSegmentsOutOfOrder},
        {"/gameapi/get_user" + fixed + "/", PathError::UnpairedSegment},
        {"/gameapi/get_user" + fixed + "/name", PathError::UnpairedSegment},
        {"/gameapi/get_user/nonce/n/uid/u/appid/1/os/1/sig/s/jmid//gid/1",
         PathError::FixedSegmentsOutOfOrder},
        {"/gameapi/get_user/uid/u/nonce/n/appid/1/os/1/sig/s/jmid//name/x",
         PathError::FixedSegmentsOutOfOrder},
        {"/gameapi/get_user/uid/u%2/nonce/n/appid/1/os/1/sig/s/jmid//gid/1",
         PathError::BadEncoding},
        {"/gameapi/get%zz" + fixed, PathError::BadEncoding},
        {"/gameapi/get_user" + fixed + "//x", PathError::EmptyName},
        {"/gameapi/get_user" + fixed + "/name/a/name/b", PathError::RepeatedName},
        {"/gameapi/get_user" + fixed + "/uid/other", PathError::RepeatedName},
        {"/gameapi/get_user" + fixed + "/u%69d/other", PathError::RepeatedName},
    };
    for (const Case& c : cases) {
        RequestPath parsed;
        // A marker to show that a refused path leaves the caller's result as it was.
        parsed.method = "kept";
        EXPECT_EQ(parseRequestPath(c.path, parsed), c.error) << c.path;
        EXPECT_EQ(parsed.method, "kept") << c.path;
        EXPECT_FALSE(describePathError(c.error).empty());
    }
    // The fixed part alone is a complete request, so free parameters are optional.
    RequestPath parsed;
    EXPECT_EQ(parseRequestPath("/gameapi/get_user" + fixed, parsed), PathError::None);
    EXPECT_TRUE(parsed.parameters.empty());
}

}  // namespace
}  // namespace zubrel::protocol
