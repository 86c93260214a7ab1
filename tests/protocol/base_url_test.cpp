/*
 * Runs tables of URLs through the checks for a server's base URL and for a picture's URL. Both
 * take https, and plain http just for loopback hosts. A base URL may have a path but no trailing
 * slash or query, while a picture URL may have both.
 */
#include "protocol/base_url.h"

#include <gtest/gtest.h>

namespace zubrel::protocol {
namespace {

TEST(BaseUrl, HttpsEverywhereAndPlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://game.example", true},
        {"https://game.example:8443", true},
        {"https://game.example/api", true},
        {"https://203.0.113.9", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.1.2.3", true},
        {"http://localhost:5000", true},
        {"http://[::1]:5000", true},
        {"http://game.example", false},
        {"http://10.0.0.1:8080", false},
        {"http://127.0.0.1.game.example", false},
        {"http://127.0.0.256", false},
        {"http://127.0.0", false},
        {"http://localhost.game.example", false},
        {"http://127.0.0.1@game.example", false},
        {"http://[::2]", false},
        {"https://game.example/", false},
        {"https://", false},
        {"https://:443", false},
        {"https://game.example:", false},
        {"https://game.example:x", false},
        {"https://game.example?x", false},
        {"https://game example", false},
        {"ftp://game.example", false},
        {"HTTP://127.0.0.1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAcceptedBaseUrl(c.url), c.accepted) << c.url;
    }
}

}  // namespace
}  // namespace zubrel::protocol

namespace zubrel::protocol {
namespace {

TEST(PictureUrl, HttpsOrLoopbackWithAnyPathAndQueryButNoFragmentOrUserInformation) {
    // Some URL parsers treat a backslash as a slash, which would move the end of the host, so it
    // is refused.
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://graph.social.example/12/picture?width=250&height=250", true},
        {"https://cdn.example/", true},
        {"https://cdn.example/a/b.png", true},
        {"http://127.0.0.1:8080/pictures/avatar_01.png", true},
        {"http://127.0.0.1:8080/graph/5/picture?width=250&height=250", true},
        {"http://cdn.example/a.png", false},
        {"https://cdn.example/a.png#top", false},
        {"https://user@cdn.example/a.png", false},
        {"https://cdn.example/a b.png", false},
        {"https://cdn.example/\xC3\xA9.png", false},
        {"https://cdn.example\\a.png", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:///a.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAcceptedPictureUrl(c.url), c.accepted) << c.url;
    }
    // The prefix has 20 characters, so this URL of 1120 fails on length alone.
    EXPECT_FALSE(isAcceptedPictureUrl("https://cdn.example/" + std::string(1100, 'a')));
}

}  // namespace
}  // namespace zubrel::protocol
