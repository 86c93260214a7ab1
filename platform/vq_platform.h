// The publisher kit's services: each operation registers its answer handlers and sends one
// message through the bridge. Engine thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/scene/node.h"
#include "platform/social_kit.h"
#include "platform/vq_platform_ludrix_helper.h"

namespace zubrel::VQPlatform {

enum class Region { us = 0, cn = 1, tc = 2, jp = 3, kr = 4 };
enum class ServerType { sandbox = 0, production = 1 };

// The kit's configuration; a region or server type outside its enum is sent without a value.
struct VQInitConfigration {
    std::string appId;
    std::string appKey;
    Region region = Region::us;
    ServerType serverType = ServerType::production;

    engine::ValueMap toDictionary() const;
};

// The five account handlers of the application object. The handlers run only while that
// object is still the process's application (`App::getInstance()`): an answer that arrives
// after it is gone is dropped.
template <typename App>
struct VQPlatformCallback {
    using Handler = void (App::*)(const engine::Value&);
    App* application = nullptr;
    Handler finishLogin = nullptr;
    Handler finishLogout = nullptr;
    Handler finishGame = nullptr;
    Handler facebookFriendInviteData = nullptr;
    Handler facebookFriendInviteGift = nullptr;
};

// A plain callable run on the kit's thread with the payload (it may only log or copy).
struct VQPlatformMessageCallback {
    std::function<void(const engine::Value&)> onMessages;
};
using VQPlatformCustomServiceCallback = VQPlatformMessageCallback;
using VQPlatformSystemMessageCallback = VQPlatformMessageCallback;

// A completion and an error handler. With a target node both run on it on the engine thread
// and are dropped once the node is gone; without one they run on the engine thread alone.
struct AnswerCallback {
    engine::Node* target = nullptr;
    std::function<void(engine::Node*, const engine::Value&)> onComplete;
    std::function<void(engine::Node*, const engine::Value&)> onError;

    // Handlers that are member functions of `target`.
    template <typename T>
    static AnswerCallback on(T* target, void (T::*complete)(engine::Node*, const engine::Value&),
                             void (T::*error)(engine::Node*, const engine::Value&)) {
        auto call = [](auto member) {
            return [member](engine::Node* node, const engine::Value& payload) {
                (static_cast<T*>(node)->*member)(node, payload);
            };
        };
        return AnswerCallback{target, call(complete), call(error)};
    }
};
using GetUserCallback = AnswerCallback;
using FacebookCallback = AnswerCallback;
using FacebookShareCallback = AnswerCallback;
using BindFacebookCallback = AnswerCallback;

// A friend invitation; only the fields that are set are sent.
struct FriendInvite {
    std::string data;
    std::string message;
    std::string title;
    std::string objectid;
    std::string to;

    engine::ValueMap toDictionary() const;
};

// Set-up and login.
class VQPlatform {
  public:
    static VQPlatform* getInstance();
    static void destroyInstance();

    void init(const VQInitConfigration& config);
    const VQInitConfigration& getConfig() const { return config_; }

    // Registers the account handlers (standing, never removed) and tells the kit.
    template <typename App>
    void setVQPlatformCallback(const VQPlatformCallback<App>& cb) {
        const std::pair<const char*, typename VQPlatformCallback<App>::Handler> handlers[] = {
            {"ranvo_ludrix_finish_login_method", cb.finishLogin},
            {"ranvo_ludrix_finish_logout_method", cb.finishLogout},
            {"ranvo_ludrix_finish_game_method", cb.finishGame},
            {"ranvo_ludrix_on_facebook_friend_invite_data_method", cb.facebookFriendInviteData},
            {"ranvo_ludrix_on_facebook_friend_invite_gift_method", cb.facebookFriendInviteGift},
        };
        for (const auto& [name, handler] : handlers) {
            if (handler == nullptr) {
                continue;
            }
            VQPlatformLudrixHelper::addEngineThreadSelector(
                VQPlatformLudrixHelper::kStandingGroup, name,
                [method = handler, application = cb.application](const engine::Value& payload) {
                    if (App::getInstance() == application) {
                        (application->*method)(payload);
                    }
                });
        }
        VQPlatformLudrixHelper::sendMessageToJava("ranvo_ludrix_set_callback_method");
    }
    void setVQPlatformCustomServiceCallback(const VQPlatformCustomServiceCallback& cb);
    void setVQPlatformSystemMessageCallback(const VQPlatformSystemMessageCallback& cb);
    void login();

  private:
    VQPlatform() = default;
    VQInitConfigration config_;
};

namespace AdTrack {
void trackEvent(const std::string& name);
}

namespace Dashboard {
void launchMoreGames();
}

namespace Share {
void publishFacebookFeed(const LinkShare& item, const FacebookShareCallback& cb);
void inviteFacebookFriend(const FriendInvite& item, const FacebookCallback& cb);
void getFacebookAuthFriendList(const FacebookCallback& cb);
bool isFacebookLogined();
}  // namespace Share

namespace SNS {
void bindFacebook(const BindFacebookCallback& cb);
}

namespace People {
void getCurrentUser(const GetUserCallback& cb);
}

namespace Session {
bool isValid();
}

// The social services of the share and bind facades, over this kit.
std::unique_ptr<SocialKit> makeSocialKit();

}  // namespace zubrel::VQPlatform
