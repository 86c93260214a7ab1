/*
 * Holds settings as a key-to-Value map in memory, read from a file on first use and written back
 * as a whole by flush. Getters go through find, which loads if needed, and return the caller's
 * default when the key is missing or its value has the wrong kind. Setters change the map alone,
 * so a change is lost unless flush follows. reload also sets path_, which flush depends on.
 */
#include "engine/store/settings_store.h"

#include "engine/app/process_state.h"

#include <cmath>
#include <filesystem>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/store/atomic_file.h"
#include "engine/store/settings_text.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";

// Bool, Int and Double read as one another through Value's conversions, so a stored integer
// satisfies getBoolForKey; strings do not.
bool isNumber(const Value& value) {
    return value.type() == Value::Type::Int || value.type() == Value::Type::Double ||
           value.type() == Value::Type::Bool;
}

// Moves a damaged file out of the way (never over an earlier one) so the next flush cannot
// overwrite what may still be recovered from it; the new name, or "" when it stayed.
std::string keepAside(const std::string& path) {
    const std::string stem = path + ".damaged-" + std::to_string(clock().unixSeconds());
    std::string target = stem;
    // The first name has no counter; a second file in the same second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = stem + "-" + std::to_string(n);
    }
    std::error_code failure;
    std::filesystem::rename(path, target, failure);
    return failure ? std::string() : target;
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
    // Set before reading, so a missing or damaged file counts as loaded and is not tried again on
    // each access. The clear below discards values not yet flushed.
    loaded_ = true;
    values_.clear();
    FileUtils& files = *FileUtils::getInstance();
    path_ = files.getWritablePath() + kFileName;
    if (!files.isFileExist(path_)) {
        return;
    }
    std::string error;
    // Parsed into a separate map, so a file that fails halfway leaves values_ empty rather than
    // partly filled.
    std::map<std::string, Value> values;
    if (settings_text::parse(files.getStringFromFile(path_), values, error)) {
        values_ = std::move(values);
        return;
    }
    const std::string aside = keepAside(path_);
    if (aside.empty()) {
        log("SettingsStore: %s is damaged (%s) and cannot be moved aside; starting from defaults",
            path_.c_str(), error.c_str());
    } else {
        log("SettingsStore: %s is damaged (%s); kept as %s, starting from defaults", path_.c_str(),
            error.c_str(), aside.c_str());
    }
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
    // Loading first matters: a load after the assignment would clear it.
    ensureLoaded();
    values_[key] = value;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    values_[key] = value;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    // Widened to double: 0.1F is kept as about 0.1000000015, and the finite check applies here
    // too.
    setDoubleForKey(key, value);
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    if (!std::isfinite(value)) {
        log("SettingsStore: %s is not a finite number; not stored", key.c_str());
        // The key keeps whatever value it had.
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
    // If nothing was read yet, path_ would be unset and the map empty, so the stored settings have
    // to be loaded before writing.
    ensureLoaded();
    return writeFileAtomically(path_, settings_text::serialise(values_));
}

}  // namespace engine
