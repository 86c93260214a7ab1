#include "content/strings/string_manager.h"

#include <algorithm>
#include <utility>

#include "content/game_state/settings_keys.h"
#include "content/strings/device_language.h"
#include "content/strings/languages.h"
#include "content/strings/string_table.h"
#include "engine/app/process_slot.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace zubrel {

using Slot = engine::ProcessSlot<StringManager>;

namespace {

constexpr std::string_view kEnglish = "en";

}  // namespace

engine::LineBreakStyle lineBreakStyleFor(std::string_view code) {
    // ICU 72 would break Korean between syllables; Korean is written with spaces.
    if (code == "ko") {
        return {"ko", true};
    }
    // Without the phrase keyword ICU breaks Japanese between any two characters.
    if (code == "ja") {
        return {"ja@lw=phrase", false};
    }
    static constexpr std::pair<std::string_view, const char*> kLocales[] = {
        {"zh", "zh"}, {"tzh", "zh_Hant"}, {"ge", "de"}, {"sp", "es"}, {"po", "pt"}};
    for (const auto& [game, locale] : kLocales) {
        if (code == game) {
            return {locale, false};
        }
    }
    return {std::string(code), false};
}

StringManager* StringManager::getInstance() {
    return Slot::getOrCreate([] { return new StringManager(); });
}

void StringManager::destroyInstance() {
    Slot::reset();
}

StringManager::StringManager()
    : languages_(kLanguageCodes.begin(), kLanguageCodes.end()),
      language_(settings::read(settings::kLanguage)) {
    engine::setLineBreakStyle(lineBreakStyleFor(language_));
}

void StringManager::setLanguage(const std::string& code) {
    language_ = code;
    engine::setLineBreakStyle(lineBreakStyleFor(language_));
}

StringManager::~StringManager() = default;

void StringManager::saveLanguage() {
    settings::write(settings::kLanguage, language_);
    settings::flush();
}

void StringManager::chooseFirstLanguage(std::string_view deviceLanguageTag) {
    if (isKnownLanguage(language_)) {
        return;
    }
    // An empty or foreign stored code (a damaged or edited settings file) is no choice at all.
    if (language_ != kNoLanguage) {
        engine::log("StringManager: stored language \"%s\" is unknown; choosing again",
                    language_.c_str());
    }
    setLanguage(interfaceLanguageFor(deviceLanguageTag));
    saveLanguage();
}

bool StringManager::isKnownLanguage(const std::string& code) const {
    return std::find(languages_.begin(), languages_.end(), code) != languages_.end();
}

bool StringManager::loadStrings() {
    const std::string fileName = fileNameFor(language_);
    engine::log("json file name=%s", fileName.c_str());
    // The code ends up in a path: only the game's own codes may name a file.
    if (!isKnownLanguage(language_) || !engine::FileUtils::getInstance()->isFileExist(fileName)) {
        return false;
    }
    strings_.clear();
    // English fills in whatever the language's own file lacks or cannot give.
    if (language_ != kEnglish) {
        readStringFile(fileNameFor(std::string(kEnglish)), strings_);
    }
    return readStringFile(fileName, strings_);
}

std::string StringManager::fileNameFor(const std::string& code) {
    return "string/string_" + code + ".json";
}

bool StringManager::readStringFile(const std::string& fileName,
                                   std::unordered_map<std::string, std::string>& table) {
    std::string error;
    if (!parseStringTable(engine::FileUtils::getInstance()->getStringFromFile(fileName), table,
                          error)) {
        engine::log("StringManager: %s is damaged (%s)", fileName.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::string StringManager::getString(const std::string& key) const {
    const auto found = strings_.find(key);
    return found != strings_.end() ? found->second : std::string();
}

}  // namespace zubrel
