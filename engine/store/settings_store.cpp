#include "engine/store/settings_store.h"

#include "engine/app/process_state.h"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/store/atomic_file.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";

bool isNumber(const Value& value) {
    return value.type() == Value::Type::Int || value.type() == Value::Type::Double ||
           value.type() == Value::Type::Bool;
}

// Reads the members of a settings document; false when a member has a type the store never writes.
bool readMembers(const rapidjson::Document& document, std::map<std::string, Value>& out) {
    for (const auto& member : document.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const auto& json = member.value;
        if (json.IsBool()) {
            out[key] = json.GetBool();
        } else if (json.IsInt()) {
            out[key] = json.GetInt();
        } else if (json.IsNumber()) {
            out[key] = json.GetDouble();
        } else if (json.IsString()) {
            out[key] = std::string(json.GetString(), json.GetStringLength());
        } else {
            return false;
        }
    }
    return true;
}

std::string serialise(const std::map<std::string, Value>& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        switch (value.type()) {
            case Value::Type::Bool:
                writer.Bool(value.asBool());
                break;
            case Value::Type::Int:
                writer.Int(value.asInt());
                break;
            case Value::Type::Double:
                writer.Double(value.asDouble());
                break;
            default: {
                const std::string text = value.asString();
                writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
                break;
            }
        }
    }
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    return ProcessState::getInstance()->settings();
}

void SettingsStore::ensureLoaded() {
    if (!loaded_) {
        reload();
    }
}

void SettingsStore::reload() {
    loaded_ = true;
    values_.clear();
    FileUtils& files = *FileUtils::getInstance();
    path_ = files.getWritablePath() + kFileName;
    if (!files.isFileExist(path_)) {
        return;
    }
    const std::string text = files.getStringFromFile(path_);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    std::map<std::string, Value> values;
    if (document.HasParseError()) {
        log("SettingsStore: %s is corrupt (%s at offset %zu); using defaults", path_.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return;
    }
    if (!document.IsObject() || !readMembers(document, values)) {
        log("SettingsStore: %s is not a settings object; using defaults", path_.c_str());
        return;
    }
    values_ = std::move(values);
}

const Value* SettingsStore::find(const std::string& key) {
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool def) {
    const Value* value = find(key);
    return value != nullptr && isNumber(*value) ? value->asBool() : def;
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) {
    const Value* value = find(key);
    return value != nullptr && isNumber(*value) ? value->asInt() : def;
}

float SettingsStore::getFloatForKey(const std::string& key, float def) {
    const Value* value = find(key);
    return value != nullptr && isNumber(*value) ? value->asFloat() : def;
}

double SettingsStore::getDoubleForKey(const std::string& key, double def) {
    const Value* value = find(key);
    return value != nullptr && isNumber(*value) ? value->asDouble() : def;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) {
    const Value* value = find(key);
    return value != nullptr && value->type() == Value::Type::String ? value->asString() : def;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    ensureLoaded();
    values_[key] = value;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    values_[key] = value;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, value);
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    if (!std::isfinite(value)) {
        log("SettingsStore: %s is not a finite number; not stored", key.c_str());
        return;
    }
    ensureLoaded();
    values_[key] = value;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    values_[key] = value;
}

bool SettingsStore::flush() {
    ensureLoaded();
    return writeFileAtomically(path_, serialise(values_));
}

}  // namespace engine
