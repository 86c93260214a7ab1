/*
 * Turns a device language tag into one of the interface codes. The tag is first brought to lower
 * case with hyphens, then its leading part is looked up in a table, except for Chinese, which is
 * split in two by script or region.
 */
#include "app/device_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace zubrel {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

bool isTraditionalChinese(const std::string& tag) {
    // The marks rely on the form lower() produces: "zh_TW" arrives as "zh-tw" and matches "-tw".
    for (const char* mark : {"-hant", "-tw", "-hk", "-mo"}) {
        if (tag.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string interfaceLanguageForDevice(std::string_view tag) {
    const std::string normal = lower(tag);
    // Without a hyphen, find gives npos and the whole tag is kept; "pt-BR" yields "pt".
    const std::string language = normal.substr(0, normal.find('-'));
    if (language == "zh") {
        return isTraditionalChinese(normal) ? "tzh" : "zh";
    }
    static constexpr std::array<std::pair<const char*, const char*>, 13> kTable{{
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
    for (const auto& [device, code] : kTable) {
        if (language == device) {
            return code;
        }
    }
    return "en";
}

}  // namespace zubrel
