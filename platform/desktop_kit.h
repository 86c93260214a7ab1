// The publisher kit's stand-in on the desktop: a local account and local social services,
// answering through the real bridge with the kit's documented answer messages.
#pragma once

#include <string>

#include <jansson.h>

#include "platform/kit_channel.h"

namespace zubrel {

// Logs in the desktop user (nickname = the user's name, a decimal user id made once and kept
// in the settings), answers the current user with a "facebookDetail" naming that id, answers
// the friend list from "kit_friends.json" in the writable folder (a sample with three friends
// is written on the first start; a missing, empty or unreadable list answers the error), and
// shows shares, invites and dashboard pages as short notices. Analytics events are logged.
// Answers are posted to the main thread, as a kit answers later. Main thread only.
class DesktopKit final : public KitChannel {
  public:
    // The friend list's file name in the writable folder.
    static constexpr const char* kFriendsFile = "kit_friends.json";

    void handleMessageFromNative(const std::string& message) override;
    bool callBool(const std::string& method, const std::string& message) override;

    // The desktop account's id: decimal digits, the same on every start.
    static std::string userId();
    // The desktop user's name, "Player" when the system names none.
    static std::string userName();

  private:
    // The sample friend list, written on the first start (settings and files are ready by
    // the kit's first message).
    void writeSampleFriendsOnce();
    void answer(const std::string& method, json_t* params);
    void answerFriendList();
    void notice(const std::string& text);

    bool loggedIn_ = false;
    bool sampleChecked_ = false;
};

}  // namespace zubrel
