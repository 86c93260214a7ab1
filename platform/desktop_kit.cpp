/*
 * Answers the kit's JSON messages locally. handleMessageFromNative parses a message, picks a
 * branch by its method string and hands the reply's parameters to answer, which posts the finished
 * text to the main-thread queue; from there it enters VQPlatformLudrixHelper::handleMessageText.
 * The login state lives only in the object, while the user id and the mark for the written sample
 * persist in the settings store.
 */
#include "platform/desktop_kit.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "platform/desktop_notice.h"
#include "platform/random_id.h"
#include "platform/vq_platform_ludrix_helper.h"

namespace zubrel {
namespace {

// Names under which settings persist: renaming the first gives an existing installation a new user
// id, renaming the second has the sample list written again.
constexpr const char* kUserIdKey = "desktopKitUserId";
constexpr const char* kSampleWrittenKey = "desktopKitFriendsSample";
constexpr float kNoticeSeconds = 2.0F;

// Must keep the shape answerFriendList reads: an object whose "result" is a non-empty array.
constexpr const char* kSampleFriends = R"({"result": [
  {"rvid": "2000000001", "name": "Mira", "picture": ""},
  {"rvid": "2000000002", "name": "Tomek", "picture": ""},
  {"rvid": "2000000003", "name": "Ines", "picture": ""}
]}
)";

std::string friendsPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + DesktopKit::kFriendsFile;
}

// The string member `key` of the message's parameters, "" when absent.
std::string paramText(json_t* message, const char* key) {
    // Jansson's getters accept null and return null for it, so a missing params object, a missing
    // key and a value that is not a string all end as "".
    json_t* params = json_object_get(message, VQPlatformLudrixHelper::kParamsKey);
    const char* text = json_string_value(json_object_get(params, key));
    return text != nullptr ? text : "";
}

}  // namespace

// Two marks guard the write: sampleChecked_ spares later messages the settings lookup, and the
// stored key keeps a list changed or deleted since from being replaced on the next start.
void DesktopKit::writeSampleFriendsOnce() {
    if (sampleChecked_) {
        return;
    }
    sampleChecked_ = true;
    engine::SettingsStore& settings = *engine::SettingsStore::getInstance();
    if (settings.getBoolForKey(kSampleWrittenKey)) {
        return;
    }
    const std::string_view sample(kSampleFriends);
    if (engine::FileUtils::getInstance()->writeDataToFile(std::span(sample.data(), sample.size()),
                                                          friendsPath())) {
        // Set only after a successful write, so a failed one is tried again by the next
        // DesktopKit, though not by this one.
        settings.setBoolForKey(kSampleWrittenKey, true);
        settings.flush();
    }
}

std::string DesktopKit::userId() {
    engine::SettingsStore& settings = *engine::SettingsStore::getInstance();
    std::string id = settings.getStringForKey(kUserIdKey);
    // The first 13 characters are read as hexadecimal, 4 bits each: "000000000001f" becomes "31".
    // The largest result, 4503599627370495, fits easily in 64 bits.
    if (id.empty()) {
        // 52 random bits in decimal: a social id is digits.
        id = std::to_string(std::strtoull(newRandomId().substr(0, 13).c_str(), nullptr, 16));
        settings.setStringForKey(kUserIdKey, id);
        settings.flush();
    }
    return id;
}

// Tries the password entry, then USER, then the fixed name; an empty name counts as missing. The
// result is a copy, because getpwuid may reuse its storage on a later call.
std::string DesktopKit::userName() {
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_name != nullptr && *entry->pw_name != '\0') {
        return entry->pw_name;
    }
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') {
        return user;
    }
    return "Player";
}

// Text that is not valid JSON parses to null, which leaves the method empty, matches no branch and
// is harmless to json_decref. Unknown methods are ignored the same way, and the dashboard and
// analytics branches send no answer.
void DesktopKit::handleMessageFromNative(const std::string& message) {
    writeSampleFriendsOnce();
    json_t* parsed = json_loads(message.c_str(), 0, nullptr);
    const char* methodText =
        json_string_value(json_object_get(parsed, VQPlatformLudrixHelper::kMethodKey));
    const std::string method = methodText != nullptr ? methodText : "";
    if (method == "ranvo_ludrix_login_method") {
        // Set before the answer is posted, so callBool already reports a valid session when the
        // answer is handled.
        loggedIn_ = true;
        answer("ranvo_ludrix_finish_login_method",
               json_pack("{s:s, s:s}", "nickname", userName().c_str(), "userid", userId().c_str()));
    } else if (method == "ranvo_ludrix_get_current_user_method") {
        json_t* detail =
            json_pack("{s:s, s:s}", "id", userId().c_str(), "name", userName().c_str());
        // The detail travels as JSON text inside a string member, so its reader has to parse it a
        // second time. json_pack copies the text, which is why it can be freed right after answer.
        char* detailText = json_dumps(detail, JSON_COMPACT);
        answer("ranvo_ludrix_get_current_user_complete_method",
               json_pack("{s:s, s:s}", "userid", userId().c_str(), "facebookDetail", detailText));
        std::free(detailText);
        json_decref(detail);
    } else if (method == "ranvo_ludrix_facebook_auth_friend_list_method") {
        answerFriendList();
    } else if (method == "ranvo_ludrix_facebook_share_method") {
        notice("Shared: " + paramText(parsed, "contentTitle"));
        answer("ranvo_ludrix_facebook_share_complete_method", json_object());
    } else if (method == "ranvo_ludrix_facebook_friend_invite_method") {
        notice("Invitation sent: " + paramText(parsed, "title"));
        answer("ranvo_ludrix_facebook_friend_invite_complete_method", json_object());
    } else if (method == "ranvo_ludrix_bind_facebook_method") {
        notice("Social account bound");
        answer("ranvo_ludrix_facebook_bind_complete_method", json_object());
    } else if (method == "ranvo_ludrix_dashboard_method") {
        notice("Publisher page: " + paramText(parsed, "page"));
    } else if (method == "ranvo_ludrix_adtrack_trackevent_method") {
        engine::log("info: analytics event \"%s\"", paramText(parsed, "name").c_str());
    }
    json_decref(parsed);
}

// Replies at once through the return value, not through answer. The social login is reported as
// true whether or not loggedIn_ is set; an unknown method gives false.
bool DesktopKit::callBool(const std::string& method, const std::string&) {
    if (method == "ranvo_ludrix_session_is_valid_method") {
        return loggedIn_;
    }
    return method == "ranvo_ludrix_facebook_is_logined_method";
}

// Takes over the caller's reference to `params`: json_object_set_new keeps it and
// json_decref(message) releases it, so callers must not release it themselves.
void DesktopKit::answer(const std::string& method, json_t* params) {
    json_t* message = json_object();
    json_object_set_new(message, VQPlatformLudrixHelper::kMethodKey, json_string(method.c_str()));
    json_object_set_new(message, VQPlatformLudrixHelper::kParamsKey, params);
    char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
    std::string answerText = text != nullptr ? text : "";
    std::free(text);
    json_decref(message);
    engine::MainThreadQueue::getInstance()->post(
        [answerText] { VQPlatformLudrixHelper::handleMessageText(answerText); });
}

// Reads the file on every request, so an edited list shows without a restart.
void DesktopKit::answerFriendList() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(friendsPath());
    json_t* list = json_loads(text.c_str(), 0, nullptr);
    json_t* friends = json_object_get(list, "result");
    // json_array_size gives 0 for null and for anything but an array, so this one test covers
    // unparsable text, a missing "result" and an empty list.
    if (json_array_size(friends) == 0) {
        json_decref(list);
        answer("ranvo_ludrix_facebook_auth_friend_list_error_method",
               json_pack("{s:s}", "error", "no friends"));
        return;
    }
    // The capital O adds a reference to `friends`, which `list` still owns; with a small o both
    // the message and `list` would release the same one.
    answer("ranvo_ludrix_facebook_auth_friend_list_complete_method",
           json_pack("{s:O}", "result", friends));
    json_decref(list);
}

void DesktopKit::notice(const std::string& text) {
    showDesktopNotice(text, kNoticeSeconds, false);
}

}  // namespace zubrel
