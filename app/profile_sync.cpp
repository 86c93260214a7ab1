#include "app/profile_sync.h"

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
