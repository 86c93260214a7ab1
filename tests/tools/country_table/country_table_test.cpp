/*
 * Feeds JSON country lists to readCountries and checks the result after a trip through
 * countryPlist and the engine's property-list reader, so both the conversion and the file format
 * are covered. read and roundTrip are the two halves of that path. The refusals are checked on
 * readCountries alone, and the last test runs a full list from disk.
 */
#include "tools/country_table/country_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/plist_reader.h"

namespace {

using tools::Country;

std::vector<Country> read(const std::string& json) {
    std::vector<Country> countries;
    std::string error;
    EXPECT_TRUE(tools::readCountries(json, countries, error)) << error;
    return countries;
}

engine::ValueMap roundTrip(const std::vector<Country>& countries) {
    std::string error;
    const auto parsed = engine::parsePlist(tools::countryPlist(countries), error);
    EXPECT_TRUE(parsed.has_value()) << error;
    // A failed parse has already been reported, so an empty map is enough to let the caller go on.
    return parsed ? parsed->asMap() : engine::ValueMap{};
}

TEST(CountryTable, EntriesSurviveTheGamesPlistReader) {
    const auto countries = read(R"({"3166-1": [
        {"alpha_2": "US", "name": "United States"},
        {"alpha_2": "CI", "name": "C\u00f4te d'Ivoire"},
        {"alpha_2": "KR", "name": "Korea, Republic of", "common_name": "South Korea"},
        {"alpha_2": "BA", "name": "Bosnia & <Herzegovina>"}]})");
    ASSERT_EQ(countries.size(), 4u);
    EXPECT_EQ(countries.front().code, "BA");  // sorted by code

    const auto table = roundTrip(countries);
    ASSERT_EQ(table.size(), 4u);
    const struct {
        const char* code;
        const char* name;
        const char* flag;
    } expected[] = {
        {"US", "United States", "flag/us.png"},
        {"CI", "C\xc3\xb4te d'Ivoire", "flag/ci.png"},
        {"KR", "South Korea", "flag/kr.png"},
        {"BA", "Bosnia & <Herzegovina>", "flag/ba.png"},
    };
    for (const auto& row : expected) {
        ASSERT_EQ(table.count(row.code), 1u) << row.code;
        const auto entry = table.at(row.code).asMap();
        EXPECT_EQ(entry.at("name").asString(), row.name);
        EXPECT_EQ(entry.at("nationalFlag").asString(), row.flag);
    }
}

TEST(CountryTable, RejectsDocumentsOfAnotherShape) {
    // The text in reason needs only to occur in the error. Fr\xff is refused as bad UTF-8, where
    // the byte FF never occurs; a number or an empty text does not count as a name.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{\"3166-1\": [", "not JSON"},
        {"{\"3166-1\": [{\"alpha_2\": \"FR\", \"name\": \"Fr\xff\"}]}", "not JSON"},
        {"[]", "no \"3166-1\" array"},
        {"{\"3166-1\": {}}", "no \"3166-1\" array"},
        {"{\"3166-1\": [7]}", "entry 0 is not an object"},
        {"{\"3166-1\": [{\"name\": \"France\"}]}", "no upper-case two-letter"},
        {"{\"3166-1\": [{\"alpha_2\": \"fr\", \"name\": \"France\"}]}", "no upper-case two-letter"},
        {"{\"3166-1\": [{\"alpha_2\": \"FRA\", \"name\": \"France\"}]}",
         "no upper-case two-letter"},
        {"{\"3166-1\": [{\"alpha_2\": \"FR\", \"name\": 250}]}", "(FR) has no \"name\""},
        {"{\"3166-1\": [{\"alpha_2\": \"FR\", \"name\": \"\"}]}", "(FR) has no \"name\""},
        {"{\"3166-1\": [{\"alpha_2\": \"FR\", \"name\": \"France\"},"
         " {\"alpha_2\": \"FR\", \"name\": \"France\"}]}",
         "entry 1 repeats the code FR"},
    };
    for (const auto& test : cases) {
        // The list starts with one entry so that a reader that clears it before failing is caught.
        std::vector<Country> countries{{"XX", "kept", "flag/xx.png"}};
        std::string error;
        EXPECT_FALSE(tools::readCountries(test.json, countries, error)) << test.json;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.json << " gave " << error;
        EXPECT_EQ(countries.size(), 1u) << "a failed read must leave the list as it was";
    }
}

TEST(CountryTable, DebiansListGivesEveryCountryWithTheDefaults) {
    // The build's list unless the environment names another.
    const char* path = std::getenv("ZUBREL_ISO_3166_JSON");
    path = path ? path : ZUBREL_ISO_3166_JSON;
    std::ifstream in(path, std::ios::binary);
    // ASSERT ends the test here, so a missing list shows as its path and not as a JSON error.
    ASSERT_TRUE(in) << path << " (package iso-codes)";
    std::ostringstream json;
    json << in.rdbuf();
    const auto table = roundTrip(read(json.str()));
    // 249 is a lower bound, so a longer list passes too.
    EXPECT_GE(table.size(), 249u);
    // "US" is the fallback of every look-up and "CN" the first-start nationality.
    EXPECT_EQ(table.at("US").asMap().at("name").asString(), "United States");
    EXPECT_EQ(table.at("CN").asMap().at("name").asString(), "China");
    EXPECT_EQ(table.at("DE").asMap().at("nationalFlag").asString(), "flag/de.png");
}

}  // namespace
