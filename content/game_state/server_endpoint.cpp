/*
 * Resolves the two base URLs and the values that sign requests. Each URL getter looks first at its
 * text in one process-wide EndpointOverrides object and falls back to the configuration when that
 * text is empty, so an override counts from the next call on. gameServerConfig takes its URL
 * through the same getter and therefore follows an override too.
 */
#include "content/game_state/server_endpoint.h"

#include "engine/app/process_slot.h"
#include "engine/config/configuration.h"

namespace zubrel {
namespace {

// Overrides belong to the process state, so a reset points the game back at its configuration.
struct EndpointOverrides {
    std::string gameServer;
    std::string socialGraph;
};

EndpointOverrides& overrides() {
    return *engine::ProcessSlot<EndpointOverrides>::getOrCreate(
        [] { return new EndpointOverrides(); });
}

}  // namespace

std::string socialGraphBaseUrl() {
    const std::string& override = overrides().socialGraph;
    return override.empty() ? engine::Configuration::getInstance()->getString("social_graph_url")
                            : override;
}

void overrideSocialGraphBaseUrl(std::string url) {
    overrides().socialGraph = std::move(url);
}

std::string gameServerBaseUrl() {
    const std::string& override = overrides().gameServer;
    return override.empty() ? engine::Configuration::getInstance()->getString("server_base_url")
                            : override;
}

void overrideGameServerBaseUrl(std::string url) {
    overrides().gameServer = std::move(url);
}

bool hasServerEndpointOverride() {
    // Looks the object up without creating it. Null counts as no override, and so does an object
    // whose texts were set and later emptied.
    const EndpointOverrides* set = engine::ProcessSlot<EndpointOverrides>::existing();
    return set && !(set->gameServer.empty() && set->socialGraph.empty());
}

protocol::ServerConfig gameServerConfig() {
    const engine::Configuration& configuration = *engine::Configuration::getInstance();
    // Matched by position, so this order must follow ServerConfig's.
    return {gameServerBaseUrl(), configuration.getString("app_id"),
            configuration.getString("app_key"), configuration.getString("nonce_salt")};
}

}  // namespace zubrel
