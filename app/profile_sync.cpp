#include "app/profile_sync.h"

#include "engine/app/process_slot.h"
#include "engine/base/log.h"

namespace zubrel {
namespace {

// Until start-up installs the game state's requests (installGameStateProfileSync), each call
// is logged as not sent, so a login shows plainly what it would have asked for.
class GameStateProfileSync final : public ProfileSync {
  public:
    void updateUserInfo() override { notSent("updateUserInfo"); }
    void getRAnvoUserInfo() override { notSent("getRAnvoUserInfo"); }
    void getUserInfoFromServer() override { notSent("getUserInfoFromServer"); }
    void getAppAnnouncement() override { notSent("getAppAnnouncement"); }

  private:
    static void notSent(const char* request) {
        engine::log("ProfileSync: %s not sent, the game state has no profile requests yet",
                    request);
    }
};

}  // namespace

std::unique_ptr<ProfileSync> makeGameStateProfileSync() {
    return std::make_unique<GameStateProfileSync>();
}

namespace {

// The process reset puts the game state's requests back.
using Slot = engine::ProcessSlot<ProfileSync>;

}  // namespace

ProfileSync& profileSync() {
    return *Slot::getOrCreate([] { return makeGameStateProfileSync().release(); });
}

void setProfileSync(std::unique_ptr<ProfileSync> sync) {
    Slot::reset();
    if (sync) {
        Slot::getOrCreate([&sync] { return sync.release(); });
    }
}

}  // namespace zubrel
