// Which interface language a device's language gets on first start.
#pragma once

#include <string>
#include <string_view>

namespace zubrel {

// The interface language code for a BCP 47 device language tag: "zh-Hans" gives "zh",
// "zh-Hant" (also zh-TW, zh-HK, zh-MO) gives "tzh", German "ge", Spanish "sp", Portuguese
// "po", and so on; any language without its own strings gives "en".
std::string interfaceLanguageForDevice(std::string_view tag);

}  // namespace zubrel
