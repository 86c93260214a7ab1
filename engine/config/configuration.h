// Build-time values (server, keys, URLs) read from one JSON configuration file at start-up.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProcessState;

// The configuration of this build. Secrets are never logged. Main thread only.
class Configuration {
  public:
    // The process-wide configuration.
    static Configuration* getInstance();

    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    // Resets every key to its default, then reads the JSON object in the file (found through
    // FileUtils). False, with a log line, when the file is missing or malformed or a member
    // is unknown or not a string; the valid members are still taken.
    bool load(const std::string& path);
    // The same for text that stands for the file's content.
    bool loadText(std::string_view text);
    // Why the last load left this build unable to work (file missing or malformed, a value not
    // a string, a secret not set), naming no secret value; "" when it can work. Unknown keys
    // and public keys left at their defaults are logged only.
    const std::string& fault() const { return fault_; }

    // The value of a known key ("" for unknown keys and unset secrets).
    std::string getString(const std::string& key) const;

    // True for keys whose values must never be logged or shown.
    static bool isSecret(std::string_view key);
    // Every key the configuration knows.
    static std::vector<std::string> knownKeys();

  private:
    friend class engine::ProcessState;
    Configuration();

    void resetToDefaults();
    bool read(const std::string& path, std::string_view text);

    std::map<std::string, std::string, std::less<>> values_;
    std::string fault_;
};

}  // namespace engine
