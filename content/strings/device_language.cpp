/*
 * Reduces a device language tag to one of the game's codes. The tag is lower-cased and its
 * separators unified before anything is compared, then the part before the first '-' is looked up.
 * Chinese is settled ahead of the table because its script depends on the rest of the tag.
 */
#include "content/strings/device_language.h"

#include <array>
#include <cctype>
#include <utility>

namespace zubrel {

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // std::tolower is undefined for negative values, which a plain char may hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Traditional script: named outright, or implied by the regions that write it.
bool isTraditionalChinese(const std::string& tag) {
    for (const char* marker : {"hant", "-tw", "-hk", "-mo"}) {
        if (tag.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kByIsoCode{{
    {"fr", "fr"},
    {"it", "it"},
    {"de", "ge"},
    {"es", "sp"},
    {"ru", "ru"},
    {"ko", "ko"},
    {"ja", "ja"},
    {"pt", "po"},
    {"ar", "ar"},
    {"th", "th"},
    {"pl", "pl"},
    {"tr", "tr"},
    {"en", "en"},
}};

}  // namespace

std::string interfaceLanguageFor(std::string_view deviceLanguageTag) {
    std::string tag = lowerCase(deviceLanguageTag);
    for (char& c : tag) {
        if (c == '_') {
            c = '-';
        }
    }
    // "pt_BR" has become "pt-br" and gives "pt", then "po"; without a '-' the whole tag is kept.
    const std::string language = tag.substr(0, tag.find('-'));
    if (language == "zh") {
        return isTraditionalChinese(tag) ? "tzh" : "zh";
    }
    for (const auto& [iso, code] : kByIsoCode) {
        if (language == iso) {
            return std::string(code);
        }
    }
    return "en";
}

}  // namespace zubrel
