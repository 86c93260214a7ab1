/*
 * Checks the tools that read the game's language files and compare them with English. Most tests
 * write a file to a temporary directory and read it with readStringTable; the entries then go to
 * compareWithReference, or are held against the ones the file was made from. Placeholder search is
 * also tested by itself, since a translation must keep the English placeholders.
 */
#include "tools/string_check/string_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using tools::StringEntry;

// The translations below are measured against these four keys. The %% in ratio is no placeholder,
// so a text with only %.2f matches it.
const char* const kEnglish = R"([
  {"key": "score", "value": "Score: %d"},
  {"key": "welcome", "value": "Hi %s, you have %d coins"},
  {"key": "ratio", "value": "%.2f%% full"},
  {"key": "ok", "value": "OK"}
])";

std::vector<StringEntry> readOrFail(const std::string& path) {
    std::vector<StringEntry> entries;
    std::string error;
    EXPECT_TRUE(tools::readStringTable(path, entries, error)) << error;
    return entries;
}

TEST(StringCheck, PlaceholdersAreFoundInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // %% is a percent sign and not a placeholder. In "50% de" the space after % could be taken as
    // a printf flag with d as the conversion, yet in running text it must not count; a lone % at
    // the end gives nothing either.
    const Case cases[] = {
        {"Score: %d", {"%d"}},
        {"%s has %d coins", {"%s", "%d"}},
        {"%.2f%% of %-5s %05d %lld %u", {"%.2f", "%-5s", "%05d", "%lld", "%u"}},
        {"50% de réduction, 100%", {}},
        {"%", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools::printfPlaceholders(c.text), c.expected) << c.text;
    }
}

TEST(StringCheck, TableOfLanguageFilesAgainstEnglish) {
    struct Case {
        const char* name;
        const char* content;
        std::vector<std::string> problems;  // expected substrings, one per problem, in order
    };
    // Order matters because printf takes its arguments by position: %d %s would use the text
    // argument as the number. Precision counts too, so %.1f does not match %.2f. An empty ok
    // passes, as the English OK holds no placeholder. With repeated keys the last value is the one
    // compared.
    const std::vector<Case> cases = {
        {"good array",
         R"([{"key":"ok","value":"D'accord"},{"key":"ratio","value":"%.2f%% plein"},
          {"key":"welcome","value":"Salut %s, tu as %d pièces"},{"key":"score","value":"Score : %d"}])",
         {}},
        {"good object",
         R"({"score":"Punkte: %d","welcome":"Hallo %s, %d Münzen","ratio":"%.2f%%",
          "ok":"OK"})",
         {}},
        {"missing key",
         R"({"score":"%d","welcome":"%s %d","ratio":"%.2f"})",
         {"key \"ok\": missing"}},
        {"extra key",
         R"({"score":"%d","welcome":"%s %d","ratio":"%.2f","ok":"","bonus":"x"})",
         {"key \"bonus\": not in English"}},
        {"lost placeholder",
         R"({"score":"Punkte","welcome":"%s %d","ratio":"%.2f","ok":""})",
         {"key \"score\": placeholders none differ from English %d"}},
        {"swapped order",
         R"({"score":"%d","welcome":"%d %s","ratio":"%.2f","ok":""})",
         {"key \"welcome\": placeholders %d %s differ from English %s %d"}},
        {"other precision",
         R"({"score":"%d","welcome":"%s %d","ratio":"%.1f","ok":""})",
         {"key \"ratio\""}},
        {"later duplicate wins",
         R"([{"key":"score","value":"x"},{"key":"score","value":"%d"},
          {"key":"welcome","value":"%s %d"},{"key":"ratio","value":"%.2f"},{"key":"ok","value":""}])",
         {}},
        {"later duplicate breaks",
         R"([{"key":"score","value":"%d"},{"key":"score","value":"x"},
          {"key":"welcome","value":"%s %d"},{"key":"ratio","value":"%.2f"},{"key":"ok","value":""}])",
         {"key \"score\": placeholders none"}},
        {"two problems",
         R"({"welcome":"%s","ratio":"%.2f","ok":""})",
         {"key \"score\": missing", "key \"welcome\": placeholders %s differ"}},
    };
    testing_support::TempDir dir;
    const auto english = readOrFail(dir.write("string_en.json", kEnglish));
    for (const Case& c : cases) {
        const std::string path = dir.write("string_xx.json", c.content);
        const auto problems = tools::compareWithReference(english, path, readOrFail(path));
        // Equal counts are needed before the loop may index c.problems, and they also show that no
        // extra problem was reported.
        ASSERT_EQ(problems.size(), c.problems.size()) << c.name;
        for (size_t i = 0; i < problems.size(); ++i) {
            EXPECT_THAT(problems[i], HasSubstr(c.problems[i])) << c.name;
            EXPECT_THAT(problems[i], HasSubstr("string_xx.json")) << c.name;
        }
    }
}

TEST(StringCheck, UnreadableFilesAreRejectedNamingThePlace) {
    struct Case {
        const char* content;
        const char* expected;
    };
    // In the first case oops stands on the third line after two spaces, hence 3:3. The last one
    // holds C3 28, which is not valid UTF-8; only its line is expected, not the column.
    const Case cases[] = {
        {"[\n  {\"key\": \"a\", \"value\": \"b\"},\n  oops\n]", "string_xx.json:3:3:"},
        {R"([{"key": "a"}])", "(key \"a\") has no text \"value\""},
        {R"([{"value": "a"}])", "entry 0 has no text \"key\""},
        {R"(["a"])", "entry 0 is not an object"},
        {R"({"a": 3})", "key \"a\" is not a text"},
        {R"("text")", "neither an array nor an object"},
        {"[{\"key\": \"a\", \"value\": \"\xC3\x28\"}]", "string_xx.json:1:"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        std::vector<StringEntry> entries;
        std::string error;
        EXPECT_FALSE(tools::readStringTable(dir.write("string_xx.json", c.content), entries, error))
            << c.content;
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.content;
    }
}

TEST(StringCheck, GameFileIsTheArrayFormAndKeepsOrderAndText) {
    // The repeated key b stays twice and before a, so writing and reading neither sorts nor
    // merges. The quote, the backslash and the line break come back only if they are escaped in
    // the file.
    const std::vector<StringEntry> entries = {
        {"b", "Quote \" and \\ and\nnew line"}, {"a", "日本語 ไทย العربية"}, {"b", "later"}};
    testing_support::TempDir dir;
    const std::string path = dir.write("string_ja.json", tools::gameStringFile(entries));
    const auto back = readOrFail(path);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].key, entries[i].key);
        EXPECT_EQ(back[i].value, entries[i].value);
    }
    // Both forms can be read back, so the file's text itself is checked for the array form's "key"
    // field.
    EXPECT_THAT(tools::gameStringFile({{"k", "v"}}), HasSubstr(R"("key": "k")"));
}

}  // namespace
