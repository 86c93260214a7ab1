// The application's side of the publisher kit: its start-up and the account events.
#include <cstdlib>

#include "app/app_shell.h"
#include "app/profile_sync.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/game_state/state_keys.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/config/configuration.h"
#include "platform/facebook_controller.h"
#include "platform/vq_platform.h"

namespace zubrel {
namespace {

// Built-in avatars are numbered 1 to 12.
constexpr long kAvatarCount = 12;

// Serves as both the custom-service and the system-message callback, so the log line alone does
// not tell which of the two reported.
void logMessageCount(const engine::Value& payload) {
    // The kit reports the count as the payload's "count", or as the payload itself.
    const engine::Value& count =
        payload.type() == engine::Value::Type::Map ? payload["count"] : payload;
    engine::log("message count %d", count.asInt());
}

}  // namespace

// Relies on the configuration that installationIsUsable loaded in the first start-up stage, since
// the kit's id and key are read from it.
void AppShell::initVQSDK() {
    const engine::Configuration& config = *engine::Configuration::getInstance();
    VQPlatform::VQInitConfigration kitConfig;
    kitConfig.appId = config.getString("kit_app_id");
    kitConfig.appKey = config.getString("kit_app_key");
    kitConfig.region = VQPlatform::Region::us;
    kitConfig.serverType = VQPlatform::ServerType::production;
    VQPlatform::VQPlatform* kit = VQPlatform::VQPlatform::getInstance();
    kit->init(kitConfig);
    // Handlers are registered before login is called, so a login result has somewhere to go. They
    // are bound to this object, which must therefore outlive the kit's use of them.
    kit->setVQPlatformCallback(VQPlatform::VQPlatformCallback<AppShell>{
        this, &AppShell::finishLogin, &AppShell::finishLogout, &AppShell::finishGame,
        &AppShell::onFacebookFriendInviteData, &AppShell::onFacebookFriendInviteGift});
    kit->setVQPlatformCustomServiceCallback({logMessageCount});
    kit->setVQPlatformSystemMessageCallback({logMessageCount});
    kit->login();
    FacebookController::getInstance()->setSocialKit(VQPlatform::makeSocialKit());
}

// Records the account id, then lets two stored flags choose the path: set up a whole profile, set
// up only the avatar, or fetch the existing profile from the server. The user-info flag is tested
// first, so it wins when both are set.
void AppShell::finishLogin(const engine::Value& payload) {
    engine::log("finishLogin");
    GameState* state = GameState::getInstance();
    const std::string nickname = payload["nickname"].asString();
    const std::string accountId = payload["userid"].asString();
    state->setRVid(accountId);
    srand48(static_cast<long>(engine::clock().unixSeconds()));
    // lrand48 is never negative, so the remainder is 0 to 11 and the result 1 to 12: a draw of 23
    // gives 23 % 12 + 1 = 12, and 24 gives 1. The first two branches use the avatar; the last
    // ignores it.
    const std::string avatar = std::to_string(lrand48() % kAvatarCount + 1);
    if (settings::read(settings::kIsFirstInitUserInfo)) {
        const std::string country = state->getCurrentCountryCode();
        state->saveValue(state_keys::kUserName, nickname);
        state->saveValue(state_keys::kUserNationality, country);
        state->setRVid(accountId);
        state->setUserIcon(avatar);
        state->setUserName(nickname);
        state->setUserNationality(country);
        // The game state is filled in before the requests go out, so they are made with the new
        // name, country and avatar already in place.
        profileSync().updateUserInfo();
        profileSync().getRAnvoUserInfo();
    } else if (settings::read(settings::kIsFirstInitUserIcon)) {
        state->setUserIcon(avatar);
        state->setRVid(accountId);
        profileSync().updateUserInfo();
        profileSync().getRAnvoUserInfo();
        // Once this is cleared, a later login no longer picks a random avatar through this branch.
        settings::write(settings::kIsFirstInitUserIcon, false);
    } else {
        profileSync().getUserInfoFromServer();
    }
    profileSync().getAppAnnouncement();
}

void AppShell::finishLogout(const engine::Value&) {
    engine::log("finishLogout");
    // Logging out leads straight to a new login, whose result comes back through finishLogin.
    VQPlatform::VQPlatform::getInstance()->login();
}

void AppShell::finishGame(const engine::Value&) {
    engine::log("finishGame");
}

void AppShell::onFacebookFriendInviteData(const engine::Value& payload) {
    engine::log("onFacebookFriendInviteData");
    const std::string data = payload["data"].asString();
    engine::debugLog("friend invite data %s", data.c_str());
}

void AppShell::onFacebookFriendInviteGift(const engine::Value&) {
    engine::log("onFacebookFriendInviteGift");
}

}  // namespace zubrel
