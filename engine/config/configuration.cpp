/*
 * Keeps a fixed set of named strings, filled from a JSON object laid over built-in defaults. Each
 * load starts from the defaults again, so nothing of an earlier load survives, and both ways of
 * loading end in the same read step. The outcome has two levels: the return value turns false on
 * any irregularity, while fault_ is set only for those that keep the build from working.
 */
#include "engine/config/configuration.h"

#include "engine/app/process_state.h"

#include <algorithm>
#include <array>

#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace engine {
namespace {

struct KeyInfo {
    std::string_view name;
    bool secret;
    // Defaults exist only for public values; secrets come from the file alone.
    std::string_view fallback;
};

// Defaults, secrecy, name lookup and the check for keys left out all work from this table. The
// array size must match the entries: too small does not compile, too large adds a key with an
// empty name.
constexpr std::array<KeyInfo, 12> kKeys{{
    {"database_key", true, ""},
    {"server_base_url", false, "https://gameserver.zubrel.example"},
    {"app_id", false, "1000000001"},
    {"app_key", true, ""},
    {"nonce_salt", true, ""},
    {"kit_app_id", false, "1000000001"},
    {"kit_app_key", true, ""},
    {"kit_region", false, "us"},
    {"store_url", false, "https://store.zubrel.example/app/zubrel"},
    {"fanpage_url", false, "https://social.zubrel.example/zubrel"},
    {"share_picture_url", false, "https://cdn.zubrel.example/share/vs_share.png"},
    {"social_graph_url", false, "https://graph.social.zubrel.example"},
}};

const KeyInfo* findKey(std::string_view name) {
    const auto* it = std::find_if(kKeys.begin(), kKeys.end(),
                                  [name](const KeyInfo& info) { return info.name == name; });
    return it == kKeys.end() ? nullptr : it;
}

}  // namespace

Configuration* Configuration::getInstance() {
    return ProcessState::getInstance()->configuration();
}

Configuration::Configuration() {
    resetToDefaults();
}

// Leaves one entry in values_ for each key of the table, which read relies on when it assigns
// without testing its lookup.
void Configuration::resetToDefaults() {
    values_.clear();
    for (const KeyInfo& info : kKeys) {
        values_.emplace(info.name, info.fallback);
    }
}

bool Configuration::load(const std::string& path) {
    resetToDefaults();
    fault_.clear();
    FileUtils& files = *FileUtils::getInstance();
    // Tested before parsing so that a missing file and a malformed one give different faults.
    if (!files.isFileExist(path)) {
        fault_ = "the configuration " + path + " is missing";
        log("Configuration: %s not found; using defaults", path.c_str());
        return false;
    }
    return read(path, files.getStringFromFile(path));
}

bool Configuration::loadText(std::string_view text) {
    resetToDefaults();
    fault_.clear();
    return read("configuration text", text);
}

bool Configuration::read(const std::string& path, std::string_view text) {
    rapidjson::Document document;
    std::string error;
    // Only the position is reported: the text around it may hold a secret.
    if (!json_text::parse(text, document, error)) {
        fault_ = "the configuration " + path + " is malformed (" + error + ")";
        log("Configuration: %s is malformed (%s); using defaults", path.c_str(), error.c_str());
        return false;
    }
    // Valid JSON such as an array or a bare number ends here, with the defaults still in place.
    if (!document.IsObject()) {
        fault_ = "the configuration " + path + " is not a JSON object";
        log("Configuration: %s is not a JSON object; using defaults", path.c_str());
        return false;
    }
    bool clean = true;
    std::vector<std::string_view> seen;
    for (const auto& member : document.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        // A name may be a secret typed into the wrong place: only its length is told.
        if (findKey(name) == nullptr) {
            log("Configuration: %s: an unknown key (%zu characters) ignored", path.c_str(),
                name.size());
            // An unknown key makes the load return false but sets no fault, since the known keys
            // can still be complete.
            clean = false;
        } else if (!member.value.IsString()) {
            // Each wrong type overwrites the fault, so with several of them the last one is
            // reported.
            fault_ = "the configuration " + path + " gives \"" + std::string(name) +
                     "\" a value that is not a string";
            log("Configuration: %s: \"%.*s\" must be a string; default kept", path.c_str(),
                static_cast<int>(name.size()), name.data());
            clean = false;
        } else {
            // The lookup cannot miss, because findKey has accepted the name. A member that appears
            // twice keeps its last string value.
            values_.find(name)->second.assign(member.value.GetString(),
                                              member.value.GetStringLength());
            // These views point into document, which is declared earlier and so outlives them.
            seen.push_back(name);
        }
    }
    // A key whose value had the wrong type was not added to seen, so it is logged here too as
    // using its default.
    for (const KeyInfo& info : kKeys) {
        if (std::find(seen.begin(), seen.end(), info.name) != seen.end()) {
            continue;
        }
        log("Configuration: %s sets no \"%.*s\"; using the default", path.c_str(),
            static_cast<int>(info.name.size()), info.name.data());
        clean = false;
        // Secrets have no defaults: without one the build cannot work.
        if (info.secret && fault_.empty()) {
            // Reached only while no fault is set, so a wrong type found above is kept, and of
            // several absent secrets the first in table order is named.
            fault_ = "the configuration " + path + " sets no \"" + std::string(info.name) + "\"";
        }
    }
    return clean;
}

std::string Configuration::getString(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool Configuration::isSecret(std::string_view key) {
    const KeyInfo* info = findKey(key);
    // An unknown name gives false just as a public key does, so the answer does not tell whether
    // the key exists.
    return info != nullptr && info->secret;
}

std::vector<std::string> Configuration::knownKeys() {
    std::vector<std::string> keys;
    keys.reserve(kKeys.size());
    for (const KeyInfo& info : kKeys) {
        keys.emplace_back(info.name);
    }
    return keys;
}

}  // namespace engine
