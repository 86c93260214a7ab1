/*
 * Forwards typed reads and writes to the one settings store. The key's type picks the overload, so
 * an IntKey goes through the integer calls both ways, and a read passes the key's own fallback
 * along.
 */
#include "content/game_state/settings_keys.h"

#include "engine/store/settings_store.h"

namespace zubrel::settings {

namespace {

engine::SettingsStore& store() {
    return *engine::SettingsStore::getInstance();
}

}  // namespace

bool read(const BoolKey& key) {
    return store().getBoolForKey(key.name, key.fallback);
}

int read(const IntKey& key) {
    return store().getIntegerForKey(key.name, key.fallback);
}

std::string read(const TextKey& key) {
    return store().getStringForKey(key.name, key.fallback);
}

void write(const BoolKey& key, bool value) {
    store().setBoolForKey(key.name, value);
}

void write(const IntKey& key, int value) {
    store().setIntegerForKey(key.name, value);
}

void write(const TextKey& key, const std::string& value) {
    store().setStringForKey(key.name, value);
}

// No write above flushes, so several can share one call.
bool flush() {
    return store().flush();
}

}  // namespace zubrel::settings
