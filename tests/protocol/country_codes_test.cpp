/*
 * Checks the form of a country code and the reading of codes from a property list, where the keys
 * of the outer dictionary are the codes.
 */
#include "protocol/country_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zubrel {
namespace {

TEST(CountryCodes, FormIsTwoUpperCaseLetters) {
    for (const char* good : {"US", "AT", "ZZ"}) {
        EXPECT_TRUE(isCountryCodeForm(good)) << good;
    }
    // "\xC3\x89U" is an accented capital and a U, three bytes in all; just A to Z count as
    // letters.
    for (const char* bad : {"", "U", "us", "USA", "U1", "\xC3\x89U", "U "}) {
        EXPECT_FALSE(isCountryCodeForm(bad)) << bad;
    }
}

TEST(CountryCodes, ReadsTheKeysOfTheTable) {
    const std::string table = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>AT</key><dict><key>name</key><string>Austria</string></dict>
  <key>US</key><dict><key>name</key><string>United States</string></dict>
</dict></plist>)";
    std::set<std::string> codes;
    std::string error;
    ASSERT_TRUE(readCountryCodes(table, codes, error)) << error;
    // The inner "name" keys are not collected.
    EXPECT_EQ(codes, (std::set<std::string>{"AT", "US"}));
}

TEST(CountryCodes, RefusesWhatIsNotATable) {
    const char* cases[] = {
        "",
        "<plist><dict>",
        "<plist><array/></plist>",
        "<plist><dict><key>usa</key><dict/></dict></plist>",
        "<plist><dict><key>US</key><string>x</string></dict></plist>",
    };
    for (const char* text : cases) {
        // Starts with an entry, to show that a refused table leaves the caller's set untouched.
        std::set<std::string> codes{"kept"};
        std::string error;
        EXPECT_FALSE(readCountryCodes(text, codes, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(codes, std::set<std::string>{"kept"}) << text;
    }
}

}  // namespace
}  // namespace zubrel
