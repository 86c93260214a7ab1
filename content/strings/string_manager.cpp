#include "content/strings/string_manager.h"

#include <algorithm>
#include <utility>

#include <rapidjson/document.h>

#include "content/game_state/settings_keys.h"
#include "content/strings/device_language.h"
#include "content/strings/languages.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace zubrel {

namespace {

StringManager* instance = nullptr;

bool isStringMember(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString();
}

std::string text(const rapidjson::Value& object, const char* name) {
    const auto& value = object[name];
    return {value.GetString(), value.GetStringLength()};
}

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
    if (instance == nullptr) {
        instance = new StringManager();
    }
    return instance;
}

void StringManager::destroyInstance() {
    delete instance;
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

StringManager::~StringManager() {
    instance = nullptr;
}

void StringManager::saveLanguage() {
    settings::write(settings::kLanguage, language_);
    settings::flush();
}

void StringManager::chooseFirstLanguage(std::string_view deviceLanguageTag) {
    if (language_ == kNoLanguage) {
        setLanguage(interfaceLanguageFor(deviceLanguageTag));
        saveLanguage();
    }
}

bool StringManager::loadStrings() {
    const std::string fileName = "string/string_" + language_ + ".json";
    engine::log("json file name=%s", fileName.c_str());
    // The code ends up in a path: only the game's own codes may name a file.
    if (std::find(languages_.begin(), languages_.end(), language_) == languages_.end()) {
        return false;
    }
    auto& files = engine::FileUtils::instance();
    if (!files.isFileExist(fileName)) {
        return false;
    }
    strings_.clear();
    const std::string content = files.getStringFromFile(fileName);
    rapidjson::Document document;
    document.Parse(content.data(), content.size());
    if (document.HasParseError() || !document.IsArray()) {
        return false;
    }
    for (const auto& entry : document.GetArray()) {
        if (entry.IsObject() && isStringMember(entry, "key") && isStringMember(entry, "value")) {
            strings_[text(entry, "key")] = text(entry, "value");
        }
    }
    return true;
}

std::string StringManager::getString(const std::string& key) const {
    const auto found = strings_.find(key);
    return found != strings_.end() ? found->second : std::string();
}

}  // namespace zubrel
