// Which game server base URLs requests may go to.
#pragma once

#include <string_view>

namespace zubrel::protocol {

// "https://" and a host (an optional port and path, no trailing "/"), or "http://" for a
// loopback host only (127.0.0.0/8, "localhost", "[::1]"): player data never travels in clear
// text beyond the machine. No user information, query, fragment, blank or control byte.
bool isAcceptedBaseUrl(std::string_view url);

// Whether a picture or page URL from a server or another player may be fetched or opened: the
// scheme and host as for a base URL (https, or http on loopback), then any path and query of
// printable ASCII, no fragment, at most 1024 bytes.
bool isAcceptedPictureUrl(std::string_view url);

}  // namespace zubrel::protocol
