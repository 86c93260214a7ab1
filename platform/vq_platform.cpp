/*
 * Turns typed platform calls into named messages for the Java kit, sent through
 * VQPlatformLudrixHelper. Calls that expect an answer go through request, which registers a
 * complete and an error handler before sending; standing callbacks are registered under a group of
 * their own, and boolean queries return their answer directly. Parameters travel as maps of text.
 * KitSocialKit puts the SocialKit interface on top of the same calls.
 */
#include "platform/vq_platform.h"

#include "engine/app/process_slot.h"
#include "engine/base/log.h"

namespace zubrel::VQPlatform {
namespace {

using Helper = VQPlatformLudrixHelper;
using Slot = engine::ProcessSlot<VQPlatform>;

// Indexed by the numeric value of the region enum, so the order here must follow the enum;
// kServerTypes works the same way.
constexpr const char* kRegions[] = {"us", "cn", "tc", "jp", "kr"};
constexpr const char* kServerTypes[] = {"sandbox", "production"};

// Sets `key` when `value` is not empty.
void putIfSet(engine::ValueMap& map, const char* key, const std::string& value) {
    // Leaves the key out instead of sending empty text, so the kit sees an unset field as absent.
    if (!value.empty()) {
        map[key] = value;
    }
}

// Text of an enum value, empty when outside the table.
template <std::size_t N>
std::string enumText(const char* const (&names)[N], int value) {
    // The sign is tested before the cast, which would turn a negative value into a huge index.
    // With kRegions, 3 gives "jp" and 5 gives empty text, which putIfSet then leaves out.
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : "";
}

// One answered request: both handlers under the request's group, one more answer awaited,
// then the message.
void request(const std::string& method, const std::string& completeName,
             const std::string& errorName, const AnswerCallback& cb,
             const std::optional<engine::Value>& params = std::nullopt) {
    // Both outcomes are registered under the request's method name, which groups them and matches
    // the name counted as outstanding below.
    for (const auto& [name, handler] :
         {std::pair{completeName, cb.onComplete}, std::pair{errorName, cb.onError}}) {
        // A target ties the handler to that node; without one the handler goes to the engine
        // thread and receives a null node.
        if (cb.target != nullptr) {
            Helper::addNodeSelector(method, name, handler, cb.target);
        } else {
            Helper::addEngineThreadSelector(
                method, name,
                [answer = handler](const engine::Value& payload) { answer(nullptr, payload); });
        }
    }
    // Counted before sending, as the kit answers on its own thread and could do so before
    // sendMessageToJava returns.
    Helper::addOutstandingRequest(method);
    Helper::sendMessageToJava(method, params);
}

engine::ValueMap linkShareDictionary(const LinkShare& item) {
    engine::ValueMap map{{"type", "1"}};
    putIfSet(map, "contentUrl", item.contentUrl);
    putIfSet(map, "contentTitle", item.contentTitle);
    putIfSet(map, "contentDescription", item.contentDescription);
    putIfSet(map, "imageUrl", item.imageUrl);
    return map;
}

}  // namespace

// The app id and key are present even when empty, while region and servertype are left out when
// their enum value lies outside its table.
engine::ValueMap VQInitConfigration::toDictionary() const {
    engine::ValueMap map{{"appid", appId}, {"appkey", appKey}};
    putIfSet(map, "region", enumText(kRegions, static_cast<int>(region)));
    putIfSet(map, "servertype", enumText(kServerTypes, static_cast<int>(serverType)));
    return map;
}

// Only filled fields are sent, so an invite with nothing set gives an empty map.
engine::ValueMap FriendInvite::toDictionary() const {
    engine::ValueMap map;
    putIfSet(map, "data", data);
    putIfSet(map, "message", message);
    putIfSet(map, "title", title);
    putIfSet(map, "objectid", objectid);
    putIfSet(map, "to", to);
    return map;
}

VQPlatform* VQPlatform::getInstance() {
    return Slot::getOrCreate([] { return new VQPlatform(); });
}

void VQPlatform::destroyInstance() {
    Slot::reset();
}

void VQPlatform::init(const VQInitConfigration& config) {
    // A copy is kept, so the caller's configuration need not outlive the call.
    config_ = config;
    Helper::sendMessageToJava("ranvo_ludrix_init_method", engine::Value(config.toDictionary()));
}

void VQPlatform::setVQPlatformCustomServiceCallback(const VQPlatformCustomServiceCallback& cb) {
    // Registered before the kit is told to start, so the first messages already find the handler.
    // It belongs to the standing group and no outstanding request is counted, because messages may
    // come repeatedly and not as one answer.
    Helper::addSelector(Helper::kStandingGroup,
                        "ranvo_ludrix_on_new_custom_service_messages_method", cb.onMessages);
    Helper::sendMessageToJava("ranvo_ludrix_set_custom_service_callback_method");
}

void VQPlatform::setVQPlatformSystemMessageCallback(const VQPlatformSystemMessageCallback& cb) {
    // Follows the same order as the custom service callback: handler first, then the message that
    // turns delivery on.
    Helper::addSelector(Helper::kStandingGroup, "ranvo_ludrix_on_new_system_messages_method",
                        cb.onMessages);
    Helper::sendMessageToJava("ranvo_ludrix_set_system_message_callback_method");
}

void VQPlatform::login() {
    Helper::sendMessageToJava("ranvo_ludrix_login_method");
}

void AdTrack::trackEvent(const std::string& name) {
    Helper::sendMessageToJava("ranvo_ludrix_adtrack_trackevent_method",
                              engine::Value(engine::ValueMap{{"name", name}}));
}

void Dashboard::launchMoreGames() {
    Helper::sendMessageToJava("ranvo_ludrix_dashboard_method",
                              engine::Value(engine::ValueMap{{"page", "moregames"}}));
}

void Share::publishFacebookFeed(const LinkShare& item, const FacebookShareCallback& cb) {
    request("ranvo_ludrix_facebook_share_method", "ranvo_ludrix_facebook_share_complete_method",
            "ranvo_ludrix_facebook_share_error_method", cb,
            engine::Value(linkShareDictionary(item)));
}

void Share::inviteFacebookFriend(const FriendInvite& item, const FacebookCallback& cb) {
    request("ranvo_ludrix_facebook_friend_invite_method",
            "ranvo_ludrix_facebook_friend_invite_complete_method",
            "ranvo_ludrix_facebook_friend_invite_error_method", cb,
            engine::Value(item.toDictionary()));
}

void Share::getFacebookAuthFriendList(const FacebookCallback& cb) {
    request("ranvo_ludrix_facebook_auth_friend_list_method",
            "ranvo_ludrix_facebook_auth_friend_list_complete_method",
            "ranvo_ludrix_facebook_auth_friend_list_error_method", cb,
            engine::Value(engine::ValueMap{}));
}

bool Share::isFacebookLogined() {
    // The answer is the return value, so no handler is registered and no request counted.
    return Helper::sendMessageToJavaReturnBool("ranvo_ludrix_facebook_is_logined_method");
}

void SNS::bindFacebook(const BindFacebookCallback& cb) {
    request("ranvo_ludrix_bind_facebook_method", "ranvo_ludrix_facebook_bind_complete_method",
            "ranvo_ludrix_facebook_bind_error_method", cb);
}

void People::getCurrentUser(const GetUserCallback& cb) {
    request("ranvo_ludrix_get_current_user_method", "ranvo_ludrix_get_current_user_complete_method",
            "ranvo_ludrix_get_current_user_error_method", cb);
}

bool Session::isValid() {
    return Helper::sendMessageToJavaReturnBool("ranvo_ludrix_session_is_valid_method");
}

namespace {

// The share and bind facades' social calls, answered on the engine thread.
class KitSocialKit final : public SocialKit {
  public:
    void publishFacebookFeed(const LinkShare& share, std::function<void()> onComplete,
                             std::function<void()> onError) override {
        // The move hands both handlers to the AnswerCallback, which request copies into its
        // registrations, so the temporary may go when this call returns.
        Share::publishFacebookFeed(share, answers(std::move(onComplete), std::move(onError)));
    }
    void bindFacebook(std::function<void()> onComplete, std::function<void()> onError) override {
        SNS::bindFacebook(answers(std::move(onComplete), std::move(onError)));
    }
    bool isFacebookLogined() override { return Share::isFacebookLogined(); }

  private:
    static AnswerCallback answers(std::function<void()> onComplete, std::function<void()> onError) {
        // The null target selects the engine-thread path in request. The wrappers drop the node
        // and the payload, since SocialKit handlers take no arguments, and call the handler
        // without testing it, so both must be set.
        return AnswerCallback{nullptr,
                              [onComplete](engine::Node*, const engine::Value&) { onComplete(); },
                              [onError](engine::Node*, const engine::Value&) { onError(); }};
    }
};

}  // namespace

std::unique_ptr<SocialKit> makeSocialKit() {
    return std::make_unique<KitSocialKit>();
}

}  // namespace zubrel::VQPlatform
