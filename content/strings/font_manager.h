// The font file for the current interface language.
#pragma once

#include <string>
#include <string_view>

namespace zubrel {

// Holds the font file name every localised label uses.
class FontManager {
  public:
    // The process-wide manager.
    static FontManager* getInstance();
    // Drops the manager so the next getInstance starts afresh.
    static void destroyInstance();
    virtual ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Picks the font of StringManager's current language; any other code keeps the old one.
    void setFontName();
    // The font file name; empty until first set.
    const std::string& getFontName() const { return fontName_; }
    // The interface font of a language code; "" for a code the game does not have.
    static std::string fontNameOf(std::string_view language);

  private:
    FontManager() = default;

    std::string fontName_;
};

}  // namespace zubrel
