// The country codes of the country table "texture/country.plist": what a nationality may be.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace zubrel {

// Two upper-case ASCII letters, the form of every code in the table.
bool isCountryCodeForm(std::string_view code);

// The codes (the keys of the top-level dict) of the table's XML property list. False, with
// `error` saying what is wrong, when the text is not such a table or a key is not a code.
bool readCountryCodes(std::string_view plist, std::set<std::string>& codes, std::string& error);

}  // namespace zubrel
