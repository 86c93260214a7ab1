#include "app/profile_sync.h"

#include "content/game_state/game_state.h"
#include "platform/vq_platform.h"

namespace zubrel {
namespace {

// The game state's profile requests, with the kit's account connected for the social picture.
class GameStateProfileSync final : public ProfileSync {
  public:
    void updateUserInfo() override { state()->updateUserInfo(); }
    void getRAnvoUserInfo() override { state()->getRAnvoUserInfo(); }
    void getUserInfoFromServer() override { state()->getUserInfoFromServer(); }
    void getAppAnnouncement() override { state()->getAppAnnouncement(); }

  private:
    // The state of this process (a new one after a reset), answering through the kit.
    static GameState* state() {
        GameState* current = GameState::getInstance();
        ProfileHooks& hooks = current->profileHooks();
        if (!hooks.requestCurrentUser) {
            hooks.kitSessionIsValid = [] { return VQPlatform::Session::isValid(); };
            hooks.requestCurrentUser = [](GameState& target) {
                VQPlatform::People::getCurrentUser(VQPlatform::GetUserCallback::on(
                    &target, &GameState::getCurrentUserOnComplete, &GameState::getCurrentUserOnError));
            };
        }
        return current;
    }
};

}  // namespace

std::unique_ptr<ProfileSync> makeGameStateProfileSync() {
    return std::make_unique<GameStateProfileSync>();
}

namespace {

std::unique_ptr<ProfileSync>& slot() {
    static std::unique_ptr<ProfileSync> sync = makeGameStateProfileSync();
    return sync;
}

}  // namespace

ProfileSync& profileSync() {
    return *slot();
}

void setProfileSync(std::unique_ptr<ProfileSync> sync) {
    slot() = sync ? std::move(sync) : makeGameStateProfileSync();
}

}  // namespace zubrel
