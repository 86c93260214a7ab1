// Where the game's server requests go, and the values that sign them.
#pragma once

#include <string>

#include "protocol/url_layout.h"

namespace zubrel {

// The game server's base URL: the configuration's "server_base_url" unless an override is
// set. Every request URL starts with it.
std::string gameServerBaseUrl();

// Points the game at another server (a local reference server, say) for this process; the
// empty text goes back to the configuration.
void overrideGameServerBaseUrl(std::string url);

// The social network's graph service, whose "<base>/<id>/picture?width=250&height=250" is a
// player's picture: the configuration's "social_graph_url" unless an override is set (a local
// reference server answers the same path under "/graph").
std::string socialGraphBaseUrl();
void overrideSocialGraphBaseUrl(std::string url);

// Whether either base URL is overridden in this process.
bool hasServerEndpointOverride();

// The base URL, application id, application key and nonce salt. The key and the salt are
// secrets: never log them or put them in a message.
protocol::ServerConfig gameServerConfig();

}  // namespace zubrel
