/*
 * Reads a property list's top-level keys into a set of country codes, building it aside so that a
 * failed read leaves the caller's set as it was.
 */
#include "protocol/country_codes.h"

#include <pugixml.hpp>

namespace zubrel {

bool isCountryCodeForm(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

bool readCountryCodes(std::string_view plist, std::set<std::string>& codes, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(plist.data(), plist.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at offset " +
                std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node table = document.child("plist").child("dict");
    if (!table) {
        error = "no <plist><dict> at the top level";
        return false;
    }
    std::set<std::string> found;
    for (const pugi::xml_node key : table.children("key")) {
        const std::string code = key.text().get();
        // In a property list a key's value is its next sibling, so a key at the end, or one
        // followed by a string, is refused; pugixml gives a null node the empty name.
        if (!isCountryCodeForm(code) ||
            std::string_view(key.next_sibling().name()) != std::string_view("dict")) {
            error = "the entry \"" + code + "\" is not a two-letter code with a dict";
            return false;
        }
        found.insert(code);
    }
    codes = std::move(found);
    return true;
}

}  // namespace zubrel
