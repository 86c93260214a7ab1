/*
 * Checks the three predicates that decide whether a player's name, nationality and icon are
 * accepted. Each test feeds literal values straight to one predicate, with no server or database
 * behind it. The allowed countries and picture hosts are passed in as arguments, so the tests
 * choose their own small sets. Most cases sit on either side of a limit, so a rule that shifts by
 * one character or byte shows up.
 */
#include <gtest/gtest.h>

#include "server/profile_rules.h"

namespace zubrel::server {
namespace {

TEST(ProfileRules, Names) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"tovin", true},
        {"a", true},
        {" leading blank", true},
        {"\xE5\x90\x8D", true},  // one CJK character
        {std::string(32, 'x'), true},
        {"", false},
        {std::string(33, 'x'), false},
        {[] {
             // Each of the 32 characters takes two bytes, so this name is 64 bytes long and still
             // valid: the limit counts code points, not bytes.
             std::string s;
             for (int i = 0; i < 32; ++i)
                 s += "\xC3\xA9";
             return s;
         }(),
         true},  // 32 code points
        {[] {
             std::string s;
             for (int i = 0; i < 33; ++i)
                 s += "\xC3\xA9";
             return s;
         }(),
         false},
        {"   ", false},
        {"\xC2\xA0\xE3\x80\x80", false},  // no-break space and ideographic space only
        {"new\nline", false},
        {"del\x7F", false},
        {"c1\xC2\x85", false},  // NEXT LINE, a C1 control
        {std::string("nul\0x", 5), false},
        {"\xC3", false},              // truncated
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xFF", false},
    };
    // PrintToString escapes control and malformed bytes, which keeps the failing name readable in
    // the log.
    for (const auto& c : cases)
        EXPECT_EQ(isValidName(c.name), c.valid) << testing::PrintToString(c.name);
}

TEST(ProfileRules, Nationalities) {
    const std::set<std::string> countries{"CN", "DE", "US"};
    EXPECT_TRUE(isValidNationality("DE", countries));
    // Matching is exact: neither lower case, a prefix of DE nor a longer code starting with it
    // gets through.
    for (const char* code : {"de", "Us", "XX", "D", "DEU", ""})
        EXPECT_FALSE(isValidNationality(code, countries)) << code;
}

TEST(ProfileRules, Icons) {
    const std::vector<std::string> hosts{"graph.social.example", "127.0.0.1:8080"};
    const struct {
        std::string icon;
        bool valid;
    } cases[] = {
        {"0", true},
        {"1", true},
        {"12", true},
        {"13", false},
        {"00", false},
        {"-1", false},
        {"", false},
        {"https://graph.social.example/1/picture?width=250&height=250", true},
        {"http://GRAPH.social.example/a.png", true},
        {"http://127.0.0.1:8080/a.png", true},
        {"http://127.0.0.1:8081/a.png", false},
        {"http://127.0.0.1/a.png", false},
        {"https://graph.social.example", true},
        {"https://graph.social.example.evil.example/a.png", false},
        {"https://user@graph.social.example/a.png", false},
        {"https://graph.social.example@evil.example/a.png", false},
        {"https://graph.social.example/a b.png", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://graph.social.example/" + std::string(483, 'a'), true},   // 512 bytes
        {"https://graph.social.example/" + std::string(484, 'a'), false},  // 513 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidIcon(c.icon, hosts), c.valid) << c.icon;
}

}  // namespace
}  // namespace zubrel::server
