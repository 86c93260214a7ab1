#include "content/strings/string_manager.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "content/game_state/settings_keys.h"
#include "content/strings/device_language.h"
#include "content/strings/languages.h"
#include "engine/app/process_slot.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace zubrel {

using Slot = engine::ProcessSlot<StringManager>;

namespace {

bool isStringMember(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString();
}

std::string text(const rapidjson::Value& object, const char* name) {
    const auto& value = object[name];
    return {value.GetString(), value.GetStringLength()};
}

}  // namespace

StringManager* StringManager::getInstance() {
    return Slot::getOrCreate([] { return new StringManager(); });
}

void StringManager::destroyInstance() {
    Slot::reset();
}

StringManager::StringManager()
    : languages_(kLanguageCodes.begin(), kLanguageCodes.end()),
      language_(settings::read(settings::kLanguage)) {}

StringManager::~StringManager() = default;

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
    auto& files = *engine::FileUtils::getInstance();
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
