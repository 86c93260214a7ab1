#include "content/game_state/server_endpoint.h"

#include "engine/app/process_slot.h"
#include "engine/config/configuration.h"

namespace zubrel {
namespace {

// The process reset forgets the override.
struct BaseUrlOverride {
    std::string url;
};

std::string& baseUrlOverride() {
    return engine::ProcessSlot<BaseUrlOverride>::getOrCreate([] { return new BaseUrlOverride(); })
        ->url;
}

}  // namespace

std::string gameServerBaseUrl() {
    const std::string& override = baseUrlOverride();
    return override.empty() ? engine::Configuration::getInstance()->getString("server_base_url")
                            : override;
}

void overrideGameServerBaseUrl(std::string url) {
    baseUrlOverride() = std::move(url);
}

protocol::ServerConfig gameServerConfig() {
    const engine::Configuration& configuration = *engine::Configuration::getInstance();
    return {gameServerBaseUrl(), configuration.getString("app_id"),
            configuration.getString("app_key"), configuration.getString("nonce_salt")};
}

}  // namespace zubrel
