// The persistent key-value settings of the game: typed values in "settings.json".
#pragma once

#include <map>
#include <string>

#include "engine/base/value.h"

namespace engine {

class ProcessState;

// Typed key-value settings kept in memory and written to the writable directory on flush.
// Reads see writes at once. Main thread only.
class SettingsStore {
  public:
    // The process-wide store; loads its file on first use.
    static SettingsStore* getInstance();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored bool (numbers count as nonzero), or `def` when absent or not a bool or number.
    bool getBoolForKey(const std::string& key, bool def = false);
    // The stored integer (reals truncated, bools as 0/1), or `def` when absent or text.
    int getIntegerForKey(const std::string& key, int def = 0);
    // The stored number as float, or `def` when absent or text.
    float getFloatForKey(const std::string& key, float def = 0.0F);
    // The stored number, or `def` when absent or text.
    double getDoubleForKey(const std::string& key, double def = 0.0);
    // The stored text, or `def` when absent or not text.
    std::string getStringForKey(const std::string& key, const std::string& def = "");

    // Stores a bool.
    void setBoolForKey(const std::string& key, bool value);
    // Stores an integer.
    void setIntegerForKey(const std::string& key, int value);
    // Stores a float (kept as a real).
    void setFloatForKey(const std::string& key, float value);
    // Stores a real; NaN and infinities are refused because the file could not hold them.
    void setDoubleForKey(const std::string& key, double value);
    // Stores a text.
    void setStringForKey(const std::string& key, const std::string& value);

    // Replaces the file atomically with the current values; false (and logged) on failure.
    bool flush();
    // Drops the values in memory and reads the file of the current writable directory again.
    void reload();

  private:
    friend class engine::ProcessState;
    SettingsStore() = default;

    const Value* find(const std::string& key);
    void ensureLoaded();

    std::map<std::string, Value> values_;
    std::string path_;
    bool loaded_ = false;
};

}  // namespace engine
