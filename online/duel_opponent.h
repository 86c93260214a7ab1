// Reading a matchmaking answer into the opponent, and choosing what an avatar shows.
#pragma once

#include <optional>
#include <string>

#include "content/game_state/person.h"
#include "online/server_answer.h"

namespace engine {
class Sprite;
}

namespace zubrel {

// The opponent of a successful challenge_user, challenge_user_uid or challenge_user_jmid
// answer, from its "user" object; nothing unless the answer succeeded with one. The target
// variants also carry the player's server id ("id").
std::optional<Person> opponentFromAnswer(const ServerAnswer& answer, bool withServerId);

// What an avatar sprite shows for an icon text.
struct AvatarPicture {
    enum class Kind {
        Download,      // a picture URL, fetched into the sprite
        File,          // a placeholder picture
        RandomFile,    // "0": a placeholder the caller picks (or remembered in "randNum")
        LayoutPicture  // anything else: the layout's picture stays
    };
    Kind kind = Kind::LayoutPicture;
    std::string file;  // the placeholder's path for File
};

inline constexpr int kPlaceholderAvatars = 12;

// The path of placeholder avatar n (1 to 12).
std::string placeholderAvatarFile(int number);

// An icon longer than 10 characters is a URL; "1" to "12" name a placeholder, whose path is
// built from the number so no other text can reach a file; "0" asks for a random one.
AvatarPicture avatarPicture(const std::string& icon);

// A placeholder number from 1 to 12, from the generator seeded with the current time.
int randomAvatarNumber();

// Shows an icon on an avatar sprite: a placeholder file, `numberForZero` for "0", or a picture
// URL downloaded through a NetImage the sprite keeps (any other icon drops that download).
void showAvatar(engine::Sprite* sprite, const std::string& icon, int numberForZero);

}  // namespace zubrel
