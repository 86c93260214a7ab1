// Avatars on screens whose sprites show one player after another (reused list cells, a
// panel given a new opponent): placeholders and downloaded pictures that never mix.
#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace zubrel {

class NetImage;

// The name of the loader child a holder keeps.
inline constexpr const char* kNetAvatarLoader = "netimage";

// Shows `icon` on `sprite`. A picture URL goes through the NetImage child of `holder` named
// kNetAvatarLoader (made on first use), whose completion is tied to its URL. Any other icon
// clears that loader's URL (a download still running is dropped), removes a downloaded
// picture from the sprite and shows placeholder "1"-"12" (exactly those texts); any other
// icon shows placeholder `otherNumber` (1-12), or keeps the layout's picture when it is 0.
// Returns the loader when one was used.
NetImage* showNetAvatar(engine::Node* holder, engine::Sprite* sprite, const std::string& icon,
                        int otherNumber);
// Drops what a URL avatar left: the loader's URL (a download still running is dropped) and the
// downloaded picture on the sprite.
void forgetNetAvatar(engine::Node* holder, engine::Sprite* sprite);

}  // namespace zubrel
