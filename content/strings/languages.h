// The 15 interface languages: their codes and their names in their own script.
#pragma once

#include <array>
#include <string_view>

namespace zubrel {

// The game's own language codes, in the string manager's order.
inline constexpr std::array<std::string_view, 15> kLanguageCodes{
    "en", "zh", "ja", "ar", "fr", "ge", "it", "ko", "po", "ru", "sp", "th", "tzh", "pl", "tr"};

// No language has been chosen yet.
inline constexpr std::string_view kNoLanguage = "no_lan";

// Each language's name in its own language, in the order the language list shows them.
inline constexpr std::array<std::string_view, 15> languageDisplayNames{
    "English",   "Deutsch", "Español",         "Français", "Italiano",
    "Português", "русский", "简体中文",        "繁体中文", "日本語",
    "ไทย",       "한국어",  "العربية العربية", "polski",   "Türk"};

// The code of each row of languageDisplayNames.
inline constexpr std::array<std::string_view, 15> languageDisplayCodes{
    "en", "ge", "sp", "fr", "it", "po", "ru", "zh", "tzh", "ja", "th", "ko", "ar", "pl", "tr"};

}  // namespace zubrel
