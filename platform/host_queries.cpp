#include "platform/host_queries.h"

#include "content/game_state/settings_keys.h"
#include "engine/store/settings_store.h"
#include "platform/android_helper.h"
#include "platform/random_id.h"

namespace zubrel {

std::string deviceIdentity() {
    const std::string host = AndroidHelper::getInstance()->getDeviceId();
    if (!host.empty() && host != "none") {
        return host;
    }
    // Every device whose host lookup failed would share the identity "none": use an id of this
    // installation instead, made once and kept.
    auto& store = *engine::SettingsStore::getInstance();
    std::string id =
        store.getStringForKey(settings::kInstallId.name, settings::kInstallId.fallback);
    if (id.empty()) {
        id = newRandomId();
        store.setStringForKey(settings::kInstallId.name, id);
        store.flush();
    }
    return id;
}

HostQueries hostQueries() {
    return {[] { return deviceIdentity(); },
            [] { return AndroidHelper::getInstance()->getCurrentCountryCode(); }};
}

}  // namespace zubrel
