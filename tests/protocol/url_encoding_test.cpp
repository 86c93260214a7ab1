/*
 * Checks the encoding used for URL values in both directions. Each text is encoded, compared with
 * the expected form and decoded again; broken input is tried separately, because decoding can fail
 * while encoding cannot report an error.
 */
#include "protocol/url_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrel::protocol {
namespace {

TEST(UrlEncoding, KeepsUnreservedBytesAndEscapesTheRestInUpperCase) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // A space becomes a plus, so a real plus has to become %2B to survive decoding. The row that
    // starts with a NUL byte passes its length, as the string would otherwise end there.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a+b"},
        {"a/b", "a%2Fb"},
        {"100%", "100%25"},
        {"a+b", "a%2Bb"},
        {"\xC3\xA9", "%C3%A9"},
        {"\xE6\x97\xA5", "%E6%97%A5"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
        {"?#&=:", "%3F%23%26%3D%3A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
        std::string decoded;
        ASSERT_TRUE(formDecode(c.encoded, decoded)) << c.encoded;
        EXPECT_EQ(decoded, c.text) << c.encoded;
    }
}

TEST(UrlEncoding, HexDigitsAreUpperCaseOfTheLowFourBits) {
    EXPECT_EQ(ToHex(0), '0');
    EXPECT_EQ(ToHex(9), '9');
    EXPECT_EQ(ToHex(10), 'A');
    EXPECT_EQ(ToHex(15), 'F');
    // The high half is ignored: 0x3C is treated as 0xC.
    EXPECT_EQ(ToHex(0x3C), 'C');
}

TEST(FormDecoding, AcceptsEitherCaseAndRefusesBrokenEscapes) {
    std::string out = "kept";
    EXPECT_TRUE(formDecode("%c3%a9+x", out));
    EXPECT_EQ(out, "\xC3\xA9 x");
    for (const char* broken : {"%", "%4", "a%G0", "%%41", "ab%2"}) {
        // Set again for each input. Some inputs break after valid characters, as ab%2 does, so the
        // check below also shows that a failed decode leaves no partial result.
        out = "kept";
        EXPECT_FALSE(formDecode(broken, out)) << broken;
        EXPECT_EQ(out, "kept") << broken;
    }
}

}  // namespace
}  // namespace zubrel::protocol
