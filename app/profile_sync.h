// The profile requests a login starts: the game server's profile and announcement, and the
// kit's current user.
#pragma once

#include <memory>

namespace zubrel {

// The calls the account handlers make; GameState carries them.
class ProfileSync {
  public:
    virtual ~ProfileSync() = default;

    // Uploads the player's name, nationality and icon.
    virtual void updateUserInfo() = 0;
    // Asks the kit for the current user (the social picture).
    virtual void getRAnvoUserInfo() = 0;
    // Fetches the player's profile from the game server.
    virtual void getUserInfoFromServer() = 0;
    // Fetches the announcement to show.
    virtual void getAppAnnouncement() = 0;
};

// The game state's requests.
std::unique_ptr<ProfileSync> makeGameStateProfileSync();

// The process's profile requests (the game state's unless replaced).
ProfileSync& profileSync();
// Replaces them; null puts the game state's back.
void setProfileSync(std::unique_ptr<ProfileSync> sync);

}  // namespace zubrel
