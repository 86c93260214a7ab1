// Maps the device's language to an interface language on the first start.
#pragma once

#include <string>
#include <string_view>

namespace zubrel {

// The interface language code for a device language tag such as "de", "de-AT", "pt_BR",
// "zh-Hant" or "zh-TW"; "en" for a language the game has no interface for.
std::string interfaceLanguageFor(std::string_view deviceLanguageTag);

}  // namespace zubrel
