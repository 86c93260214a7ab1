// Localised texts by key for the current interface language.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/line_breaks.h"

namespace zubrel {

// Holds the current language code and its loaded string table.
// How texts of a language break into lines: ICU's rules for its locale (Japanese by phrase,
// so words stay whole), Korean only at spaces.
engine::LineBreakStyle lineBreakStyleFor(std::string_view code);

class StringManager {
  public:
    // The process-wide manager; the first call reads the stored language ("no_lan" when none).
    static StringManager* getInstance();
    // Drops the manager so the next getInstance starts afresh.
    static void destroyInstance();
    virtual ~StringManager();
    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;

    // The current language code.
    const std::string& getLanguage() const { return language_; }
    // Sets the current code in memory, and the line breaking of texts laid out from now on.
    void setLanguage(const std::string& code);
    // Stores the current code in the settings and writes them at once.
    void saveLanguage();
    // When no known language is stored (the first start, or an empty or unknown code) picks
    // the device's language, else English, and stores it.
    void chooseFirstLanguage(std::string_view deviceLanguageTag);
    // Loads "string/string_<code>.json" into the table, over English's file for the keys it
    // lacks; false when it is missing (table kept) or damaged (logged; English's texts only).
    bool loadStrings();
    // The localised text; empty for a key not in the table.
    std::string getString(const std::string& key) const;

    // The 15 language codes in order.
    const std::vector<std::string>& getLanguages() const { return languages_; }

  private:
    StringManager();

    bool isKnownLanguage(const std::string& code) const;
    static std::string fileNameFor(const std::string& code);
    // Adds the file's entries to the table; false (logged) when it is not a list of strings.
    static bool readStringFile(const std::string& fileName,
                               std::unordered_map<std::string, std::string>& table);

    std::vector<std::string> languages_;
    std::string language_;
    std::unordered_map<std::string, std::string> strings_;
};

}  // namespace zubrel
