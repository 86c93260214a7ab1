/*
 * Pins down how text passes between UTF-8 bytes and code points, for valid and malformed input.
 * One table drives decode and length together, so a count that drifts from the decoded result
 * fails. Separate tests cover the way back through encode and the cutting of a string with
 * truncate.
 */
#include "engine/text/utf8.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::utf8::kReplacement;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string codePoints;
};

// googletest finds this by argument-dependent lookup and prints the name instead of dumping the
// object.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesAndCountsAlike) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(engine::utf8::decode(c.bytes), c.codePoints);
    EXPECT_EQ(engine::utf8::length(c.bytes), c.codePoints.size());
}

// Malformed input gives one replacement per byte, not per sequence: E6 97 cut off at the end gives
// two, the surrogate ED A0 80 three. The case names end up in the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8DecodeTest,
    ::testing::Values(
        DecodeCase{"ascii", "Hi!", U"Hi!"}, DecodeCase{"twoBytes", "caf\xC3\xA9", U"caf\u00E9"},
        DecodeCase{"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"\u041F\u0440\u0438"},
        DecodeCase{"cjk", "\xE6\x97\xA5\xE6\x9C\xAC", U"\u65E5\u672C"},
        DecodeCase{"fourBytes", "\xF0\x9F\x8D\xB9", U"\U0001F379"},
        DecodeCase{"loneContinuation", "a\x80z", std::u32string{U'a', kReplacement, U'z'}},
        DecodeCase{"truncatedAtEnd", "a\xE6\x97", std::u32string{U'a', kReplacement, kReplacement}},
        DecodeCase{"overlong", "\xC0\xAF", std::u32string{kReplacement, kReplacement}},
        DecodeCase{"surrogate", "\xED\xA0\x80",
                   std::u32string{kReplacement, kReplacement, kReplacement}},
        DecodeCase{"pastUnicode", "\xF4\x90\x80\x80", std::u32string(4, kReplacement)}),
    [](const auto& param) { return param.param.name; });

TEST(Utf8EncodeTest, RoundTripsEveryLengthAndReplacesInvalidCodePoints) {
    const std::u32string text = U"a\u00E9\u65E5\U0001F379";
    EXPECT_EQ(engine::utf8::decode(engine::utf8::encode(text)), text);
    EXPECT_EQ(engine::utf8::encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The limit counts code points, not bytes: with the accented letter, a limit of 4 keeps five
// bytes.
TEST(Utf8TruncateTest, KeepsWholeCharactersUpToTheLimit) {
    const struct {
        const char* text;
        std::size_t limit;
        const char* kept;
    } cases[] = {
        {"Hi!", 5, "Hi!"},
        {"Hi!", 3, "Hi!"},
        {"caf\xC3\xA9!", 4, "caf\xC3\xA9"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 1, "\xE6\x97\xA5"},
        {"ab", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::utf8::truncate(c.text, c.limit), c.kept) << c.text << " " << c.limit;
    }
}

}  // namespace
