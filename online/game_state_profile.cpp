// The player's profile on the game server and the announcement fetched after login: the
// profile operations of GameState, which need the answer reader of the online services.
#include <string>

#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/game_state/state_keys.h"
#include "content/strings/string_manager.h"
#include "engine/base/log.h"
#include "online/person_fields.h"
#include "online/picture_address.h"
#include "online/server_answer.h"
#include "online/server_request.h"
#include "protocol/request_parameters.h"

namespace zubrel {
namespace {

// The gid of a player the server has not assigned an id yet.
constexpr const char* kUnassignedGid = "00000001";
// Icons shorter than this are avatar numbers or nothing: the social picture is asked for.
constexpr std::size_t kShortestPictureUrl = 10;

}  // namespace

void GameState::updateUserInfo() {
    if (uploadInFlight_) {
        uploadPending_ = true;
        return;
    }
    uploadInFlight_ = true;
    std::string icon = currentUser_.icon;
    if (!icon.empty() && !isUploadableIcon(icon)) {
        engine::log(
            "GameState::updateUserInfo: the icon is not uploaded: not an avatar number or an "
            "https picture address");
        icon.clear();
    }
    sendServerRequest(getUrl("update_user", protocol::updateUserParameters(
                                                currentUser_.name, currentUser_.nationality, icon)),
                      this, &GameState::onUpdateUserInfoComplete);
}

void GameState::onUpdateUserInfoComplete(engine::HttpResponse& response) {
    uploadInFlight_ = false;
    const ServerAnswer answer = ServerAnswer::read(&response);
    answer.logFailure(kProfileParseMessage);
    // A refused upload is still to be made: only an accepted one ends the first login's.
    if (answer.succeeded()) {
        settings::write(settings::kIsFirstInitUserInfo, false);
    }
    // The profile changed while this upload was on its way: the newer one goes now, and its
    // answer hides the overlay and decides on the fetch (which must not overtake it).
    if (uploadPending_) {
        uploadPending_ = false;
        updateUserInfo();
        return;
    }
    if (profileHooks_.hideLoading) {
        profileHooks_.hideLoading();
    }
    if (answer.outcome() == AnswerOutcome::NoAnswer) {
        return;
    }
    if (currentUser_.gid == kUnassignedGid) {
        getUserInfoFromServer();
    }
}

void GameState::getUserInfoFromServer() {
    sendServerRequest(getUrl("get_user"), this, &GameState::onGetUserInfoFromServerComplete);
}

void GameState::onGetUserInfoFromServerComplete(engine::HttpResponse& response) {
    const ServerAnswer answer = ServerAnswer::read(&response);
    if (!answer.succeeded()) {
        answer.logFailure(kProfileParseMessage);
        return;
    }
    const protocol::JsonObject data = answer.payload("data");
    if (data.text("id").empty()) {
        engine::log("%s", kProfileParseMessage);
        return;
    }
    currentUser_.gid = data.text("id");
    readPersonFields(data, currentUser_);
    saveValue(state_keys::kUserGid, currentUser_.gid);
    if (currentUser_.icon.size() < kShortestPictureUrl) {
        getRAnvoUserInfo();
    }
}

void GameState::getAppAnnouncement() {
    protocol::Parameters parameters{{"language", StringManager::getInstance()->getLanguage()}};
    sendServerRequest(getUrl("get_announce", parameters), this,
                      &GameState::onGetAppAnnouncementComplete);
}

void GameState::onGetAppAnnouncementComplete(engine::HttpResponse& response) {
    const ServerAnswer answer = ServerAnswer::read(&response);
    if (!answer.succeeded()) {
        answer.logFailure(kProfileParseMessage);
        return;
    }
    const protocol::JsonObject announce = answer.payload("announce");
    if (announce.present() && announce.has("title") && profileHooks_.showAnnouncement) {
        profileHooks_.showAnnouncement(announce);
    }
}

void GameState::getRAnvoUserInfo() {
    if (!profileHooks_.kitSessionIsValid || !profileHooks_.requestCurrentUser ||
        !profileHooks_.kitSessionIsValid()) {
        return;
    }
    profileHooks_.requestCurrentUser(*this);
}

void GameState::getCurrentUserOnComplete(engine::Node* /*node*/, const engine::Value& dictionary) {
    const std::string detail = dictionary["facebookDetail"].type() == engine::Value::Type::String
                                   ? dictionary["facebookDetail"].asString()
                                   : std::string();
    if (!detail.empty()) {
        const protocol::Answer parsed = protocol::Answer::readObject(detail);
        if (!parsed.succeeded()) {
            engine::log("UserManage::facebookDetail parse json error!");
        } else if (const std::string picture = socialPictureUrl(parsed.root().text("id"));
                   picture.empty()) {
            engine::log(
                "getCurrentUserOnComplete: the social id is not decimal digits; no picture");
        } else {
            setUserIcon(picture);
            updateUserInfo();
        }
    }
    engine::log("getCurrentUserOnComplete");
}

void GameState::getCurrentUserOnError(engine::Node* /*node*/, const engine::Value& /*dictionary*/) {
    engine::log("getCurrentUserOnError");
}

}  // namespace zubrel
