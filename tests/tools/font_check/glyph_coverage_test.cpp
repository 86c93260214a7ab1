/*
 * Checks the two steps of the font check: charactersToCover turns game texts into the set of
 * characters to draw, and findMissingGlyphs looks such a set up in a font file. The cover helper
 * joins the two for the tests with the Latin font.
 */
#include "tools/font_check/glyph_coverage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;

std::set<char32_t> cover(const std::vector<std::string>& texts) {
    std::set<char32_t> characters;
    EXPECT_TRUE(tools::charactersToCover(texts, characters));
    return characters;
}

std::set<char32_t> codePoints(const std::u32string& text) {
    return {text.begin(), text.end()};
}

TEST(FontCheck, CharactersComeFromTheShownTextNotFromPlaceholders) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // %s and %c add nothing, %d stands for the characters a number may print, and %% is one
    // percent sign, so %%s gives % and s. Line breaks, tabs, U+200B and U+FEFF need no glyph.
    const Case cases[] = {
        {"ab", U"ab"},         {"%s!", U"!"},      {"%d", U"0123456789-."},
        {"x%%d", U"x%d"},      {"%%s %c", U"%s "}, {"a\nb\t\u200b\ufeffc", U"abc"},
        {"Привет", U"Привет"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cover({c.text}), codePoints(c.expected)) << c.text;
    }
    std::set<char32_t> characters;
    // C3 opens a two-byte UTF-8 sequence, but 28 cannot continue it.
    EXPECT_FALSE(tools::charactersToCover({"\xC3\x28"}, characters));
}

TEST(FontCheck, ReportsExactlyTheCharactersTheFontLacks) {
    std::vector<char32_t> missing;
    std::string error;
    ASSERT_TRUE(tools::findMissingGlyphs(TEST_LATIN_FONT, cover({"Score %d", "Привет", "日本 ไทย"}),
                                         missing, error))
        << error;
    // The result is in code point order, Thai before Japanese, not in the order of the texts.
    EXPECT_EQ(missing, (std::vector<char32_t>{U'ท', U'ย', U'ไ', U'日', U'本'}));
    const std::string described = tools::describeCharacters(missing);
    EXPECT_THAT(described, HasSubstr("U+0E44 ไ"));
    EXPECT_THAT(described, HasSubstr("U+65E5 日"));
}

TEST(FontCheck, CoveredTextHasNothingMissing) {
    std::vector<char32_t> missing;
    std::string error;
    ASSERT_TRUE(tools::findMissingGlyphs(TEST_LATIN_FONT, cover({"Ça va? 100% — ąęłśż ğış İ"}),
                                         missing, error))
        << error;
    EXPECT_TRUE(missing.empty()) << tools::describeCharacters(missing);
}

TEST(FontCheck, AFileThatIsNoFontIsAnError) {
    testing_support::TempDir dir;
    std::vector<char32_t> missing;
    std::string error;
    EXPECT_FALSE(
        tools::findMissingGlyphs(dir.write("fake.ttf", "not a font"), {U'a'}, missing, error));
    EXPECT_THAT(error, HasSubstr("fake.ttf"));
}

}  // namespace
