// Which picture addresses and icons the game fetches, opens or uploads.
#pragma once

#include <string>
#include <string_view>

namespace zubrel {

// A built-in avatar number ("0" none, "1" to "12"), which the game shows from its own art.
bool isAvatarNumber(std::string_view icon);

// Whether an icon may be uploaded as the player's: an avatar number or a picture URL the
// game would fetch itself (https, or http on loopback for our local server).
bool isUploadableIcon(std::string_view icon);

// Whether an address from the server may be opened in the device's browser: http or https
// with a host, printable ASCII, at most 1024 bytes.
bool isOpenableAddress(std::string_view url);

// The social network's picture of a player, or the empty text unless the id is decimal digits.
std::string socialPictureUrl(std::string_view socialId);

}  // namespace zubrel
