// Turns Debian's ISO 3166-1 list into the game's country table (code -> name and flag picture).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One row of the country table.
struct Country {
    std::string code;  // upper-case alpha-2
    std::string name;  // English name as players know it
    std::string flag;  // picture name, found under texture/
};

// The countries of an iso-codes "iso_3166-1.json" document, sorted by code. The common name
// wins over the formal short name where the list gives one ("South Korea", not "Korea,
// Republic of"). False with `error` saying what is wrong when the document is not that shape.
bool readCountries(std::string_view json, std::vector<Country>& countries, std::string& error);

// The flag picture of an alpha-2 code: "flag/" + the code in lower case + ".png".
std::string flagPicture(std::string_view code);

// The XML property list the game loads: a dict keyed by code, each value a dict with "name"
// and "nationalFlag".
std::string countryPlist(const std::vector<Country>& countries);

}  // namespace tools
