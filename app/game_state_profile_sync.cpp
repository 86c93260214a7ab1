/*
 * Sends the login's profile requests to the current game state. Each request goes through state(),
 * which finds the instance and makes sure its kit hooks are in place before the call is forwarded.
 * Nothing here holds a GameState, so a new instance is picked up at the next request.
 */
#include "app/game_state_profile_sync.h"

#include <memory>

#include "app/profile_sync.h"
#include "content/game_state/game_state.h"
#include "platform/vq_platform.h"

namespace zubrel {
namespace {

class GameStateRequests final : public ProfileSync {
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
        // An empty requestCurrentUser marks a state not yet wired, and both hooks are then set
        // together. If it is already filled, neither hook is touched.
        if (!hooks.requestCurrentUser) {
            hooks.kitSessionIsValid = [] { return VQPlatform::Session::isValid(); };
            hooks.requestCurrentUser = [](GameState& target) {
                VQPlatform::People::getCurrentUser(
                    VQPlatform::GetUserCallback::on(&target, &GameState::getCurrentUserOnComplete,
                                                    &GameState::getCurrentUserOnError));
            };
        }
        return current;
    }
};

}  // namespace

void installGameStateProfileSync() {
    setProfileSync(std::make_unique<GameStateRequests>());
}

}  // namespace zubrel
