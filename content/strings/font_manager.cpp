/*
 * Keeps one process-wide font file name for the interface language. setFontName asks StringManager
 * for its current code and looks it up in kFonts. StringManager::setLanguage does not trigger
 * this, so setFontName has to be called after it.
 */
#include "content/strings/font_manager.h"

#include <array>
#include <string_view>
#include <utility>

#include "content/strings/string_manager.h"
#include "engine/app/process_slot.h"

namespace zubrel {

using Slot = engine::ProcessSlot<FontManager>;

namespace {

// Has a row for each of kLanguageCodes; a code added there needs one here too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kFonts{{
    {"en", "font/DINPro-Bold_0.otf"},
    {"ja", "font/GenShinGothicMonospace.ttf"},
    {"zh", "font/SimHei.ttf"},
    {"tzh", "font/SimHei.ttf"},
    {"ar", "font/BFantezy.ttf"},
    {"fr", "font/NotoSans-Bold.ttf"},
    {"ge", "font/NotoSans-Bold.ttf"},
    {"it", "font/NotoSans-Bold.ttf"},
    {"po", "font/NotoSans-Bold.ttf"},
    {"ru", "font/NotoSans-Bold.ttf"},
    {"sp", "font/NotoSans-Bold.ttf"},
    {"ko", "font/UnDinaru.ttf"},
    {"th", "font/Cloud-Bold.otf"},
    {"pl", "font/Antonio-Bold.ttf"},
    {"tr", "font/Antonio-Bold.ttf"},
}};

}  // namespace

FontManager* FontManager::getInstance() {
    // The lambda may use the private constructor because it stands inside a member function.
    return Slot::getOrCreate([] { return new FontManager(); });
}

void FontManager::destroyInstance() {
    Slot::reset();
}

FontManager::~FontManager() = default;

std::string FontManager::fontNameOf(std::string_view language) {
    for (const auto& [code, font] : kFonts) {
        if (language == code) {
            return std::string(font);
        }
    }
    return "";
}

void FontManager::setFontName() {
    std::string font = fontNameOf(StringManager::getInstance()->getLanguage());
    // "no_lan" has no row, so before a language is chosen the name stays as it was.
    if (!font.empty()) {
        fontName_ = std::move(font);
    }
}

}  // namespace zubrel
