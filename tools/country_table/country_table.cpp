/*
 * Reads a JSON list of countries into sorted rows and writes such rows as a property list.
 * readCountries parses and checks the document entry by entry, stops at the first fault, and has
 * flagPicture derive each picture name from the code. countryPlist needs only the rows and keeps
 * the order it is given.
 */
#include "tools/country_table/country_table.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "protocol/country_codes.h"

namespace tools {

namespace {

// Null stands for a missing member, one that is not a string and an empty string alike, so callers
// need a single test. The pointer leads into the parsed document and is valid only as long as that
// lives.
const rapidjson::Value* textMember(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString() ||
        member->value.GetStringLength() == 0) {
        return nullptr;
    }
    return &member->value;
}

std::string text(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

void addText(pugi::xml_node dict, const char* key, const std::string& value) {
    dict.append_child("key").text().set(key);
    dict.append_child("string").text().set(value.c_str());
}

}  // namespace

// Rows gather in a local list and replace `countries` only at the end, so a failure leaves the
// caller's list as it was.
bool readCountries(std::string_view json, std::vector<Country>& countries, std::string& error) {
    rapidjson::Document document;
    // The length is passed along because a string_view need not end in a null character. The flag
    // makes badly encoded text a parse error.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) +
                " at offset " + std::to_string(document.GetErrorOffset());
        return false;
    }
    // The order matters: HasMember may only be asked of an object, and the lookup by name needs
    // the member to exist.
    if (!document.IsObject() || !document.HasMember("3166-1") || !document["3166-1"].IsArray()) {
        error = "no \"3166-1\" array at the top level";
        return false;
    }
    std::vector<Country> found;
    std::set<std::string> codes;
    for (const auto& entry : document["3166-1"].GetArray()) {
        // Each earlier entry was either added or ended the function, so the size of `found` is
        // this entry's index, counted from 0.
        const std::string where = "entry " + std::to_string(found.size());
        if (!entry.IsObject()) {
            error = where + " is not an object";
            return false;
        }
        const rapidjson::Value* code = textMember(entry, "alpha_2");
        if (code == nullptr || !zubrel::isCountryCodeForm(text(*code))) {
            error = where + " has no upper-case two-letter \"alpha_2\"";
            return false;
        }
        const rapidjson::Value* common = textMember(entry, "common_name");
        // An empty "common_name" counts as absent, so the entry then falls back to "name".
        const rapidjson::Value* name = common != nullptr ? common : textMember(entry, "name");
        if (name == nullptr) {
            error = where + " (" + text(*code) + ") has no \"name\"";
            return false;
        }
        // insert reports false in `second` when the code is already in the set.
        if (!codes.insert(text(*code)).second) {
            error = where + " repeats the code " + text(*code);
            return false;
        }
        found.push_back({text(*code), text(*name), flagPicture(text(*code))});
    }
    std::sort(found.begin(), found.end(),
              [](const Country& a, const Country& b) { return a.code < b.code; });
    countries = std::move(found);
    return true;
}

// "FI" becomes "flag/fi.png". Only A to Z change, whatever the locale.
std::string flagPicture(std::string_view code) {
    std::string lower(code);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return "flag/" + lower + ".png";
}

std::string countryPlist(const std::vector<Country>& countries) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto table = plist.append_child("dict");
    for (const Country& country : countries) {
        table.append_child("key").text().set(country.code.c_str());
        auto entry = table.append_child("dict");
        addText(entry, "name", country.name);
        addText(entry, "nationalFlag", country.flag);
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

}  // namespace tools
