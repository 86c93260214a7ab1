// The signed URLs of game server requests.
#include <string>

#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "protocol/base_url.h"
#include "protocol/nonce.h"
#include "protocol/signature.h"

namespace zubrel {

// A negative number is the random source's failure mark. The empty nonce returned for it makes
// getUrl return an empty URL.
std::string GameState::getNonce() const {
    const int random = protocol::nonceRandomNumber();
    if (random < 0) {
        engine::log("GameState::getNonce: the system's random source cannot be read");
        return {};
    }
    // Real time, not the game's: the server checks the nonce against its own clock.
    return protocol::makeNonce(random, engine::clock().realTime().seconds,
                               gameServerConfig().nonceSalt);
}

// Covers the device id, method, nonce and app key, but not the request's parameters.
std::string GameState::getSig(const std::string& method, const std::string& nonce) const {
    return protocol::requestSignature(getUid(), method, nonce, gameServerConfig().appKey);
}

std::string GameState::getUrl(const std::string& method, const protocol::Parameters& params) const {
    // One copy of the configuration serves both the address check and the URL, so the address that
    // was checked is the one used. The check comes before the nonce, so a refused address draws no
    // random number.
    const protocol::ServerConfig config = gameServerConfig();
    if (!protocol::isAcceptedBaseUrl(config.baseUrl)) {
        engine::log(
            "GameState::getUrl: the server address \"%s\" is refused: it must be https "
            "(plain http only on this machine), without a trailing \"/\"",
            config.baseUrl.c_str());
        return {};
    }
    const std::string nonce = getNonce();
    if (nonce.empty()) {
        return {};
    }
    // Read at the moment of the call: gid is filled by loadGameState and rvid_ by setRVid, so a
    // URL built earlier lacks them.
    const protocol::CallerIdentity caller{getUid(), rvid_, currentUser_.gid};
    return protocol::buildRequestUrl(config, caller, method, nonce, params);
}

}  // namespace zubrel
