// The kit facade: each operation's message, its answer handlers, and the share and bind
// facades over it.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/facebook_controller.h"
#include "platform/vq_platform.h"
#include "platform/vq_platform_ludrix_helper.h"
#include "tests/platform/kit_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace kit = zubrel::VQPlatform;
using zubrel::VQPlatformLudrixHelper;

// Stores the outcome of each answer in order, so a test can check which handler ran and how often.
// The callbacks capture the fixture and must not run after it is gone.
class KitFacadeTest : public platform_testing::KitTest {
  protected:
    // A callback without a node, recording which answer came.
    kit::AnswerCallback recording() {
        return kit::AnswerCallback{
            nullptr,
            [this](engine::Node*, const engine::Value&) { answers_.push_back("complete"); },
            [this](engine::Node*, const engine::Value&) { answers_.push_back("error"); }};
    }
    std::vector<std::string> answers_;
};

TEST_F(KitFacadeTest, EveryOperationSendsItsMessageAndListensForItsAnswers) {
    struct Case {
        std::function<void(const kit::AnswerCallback&)> call;
        const char* message;
        const char* completeAnswer;
    };
    // Each row spells out both names because one cannot be derived from the other:
    // bind_facebook_method is answered by facebook_bind_complete_method. The messages are compared
    // whole, so their sorted key order counts, and so does the difference between absent params
    // (bindFacebook) and an empty params object (getFacebookAuthFriendList).
    const std::vector<Case> cases{
        {[](const kit::AnswerCallback& cb) { kit::People::getCurrentUser(cb); },
         R"({"ranvo_ludrix_method":"ranvo_ludrix_get_current_user_method"})",
         "ranvo_ludrix_get_current_user_complete_method"},
        {[](const kit::AnswerCallback& cb) { kit::SNS::bindFacebook(cb); },
         R"({"ranvo_ludrix_method":"ranvo_ludrix_bind_facebook_method"})",
         "ranvo_ludrix_facebook_bind_complete_method"},
        {[](const kit::AnswerCallback& cb) { kit::Share::getFacebookAuthFriendList(cb); },
         R"({"ranvo_ludrix_method":"ranvo_ludrix_facebook_auth_friend_list_method","ranvo_ludrix_params":{}})",
         "ranvo_ludrix_facebook_auth_friend_list_complete_method"},
        {[](const kit::AnswerCallback& cb) {
             // The two empty fields at the end are left out of the params instead of being sent as
             // empty strings, so only data, message and title remain.
             kit::Share::inviteFacebookFriend({"svl_friendinvite", "Come", "Sorvela", "", ""}, cb);
         },
         R"({"ranvo_ludrix_method":"ranvo_ludrix_facebook_friend_invite_method","ranvo_ludrix_params":{"data":"svl_friendinvite","message":"Come","title":"Sorvela"}})",
         "ranvo_ludrix_facebook_friend_invite_complete_method"},
        {[](const kit::AnswerCallback& cb) {
             // Here too the empty fields vanish, while a "type" of "1" that the caller never
             // passed is added.
             kit::Share::publishFacebookFeed({"https://s.example/a", "T", "", ""}, cb);
         },
         R"({"ranvo_ludrix_method":"ranvo_ludrix_facebook_share_method","ranvo_ludrix_params":{"contentTitle":"T","contentUrl":"https://s.example/a","type":"1"}})",
         "ranvo_ludrix_facebook_share_complete_method"},
    };
    for (const Case& c : cases) {
        c.call(recording());
        EXPECT_THAT(kit_->takeMessages(), ElementsAre(c.message));
        answer(c.completeAnswer, "{}");
        runEngineThread();
        // Takes the recorded answers and leaves the list empty for the next row. Exactly one
        // "complete" shows that the error handler stayed silent.
        EXPECT_THAT(std::exchange(answers_, {}), ElementsAre("complete")) << c.message;
        // One answer settles the request, so the unused error stub has to go along with the
        // complete stub; otherwise stubs would build up with each request.
        EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 0U) << c.message;
    }
}

TEST_F(KitFacadeTest, OneWayMessagesAndBooleanQueries) {
    kit::VQInitConfigration config{"1000000001", "ab", kit::Region::us,
                                   kit::ServerType::production};
    kit::VQPlatform::getInstance()->init(config);
    // 9 matches no region name the kit knows. The second init message therefore lacks the "region"
    // key but is otherwise the same and is still sent.
    config.region = static_cast<kit::Region>(9);
    kit::VQPlatform::getInstance()->init(config);
    kit::VQPlatform::getInstance()->login();
    kit::AdTrack::trackEvent("play_normal");
    // An empty event name is sent as it is, unlike the empty fields of a share, which are dropped.
    kit::AdTrack::trackEvent("");
    kit::Dashboard::launchMoreGames();
    EXPECT_THAT(
        kit_->takeMessages(),
        ElementsAre(
            R"({"ranvo_ludrix_method":"ranvo_ludrix_init_method","ranvo_ludrix_params":{"appid":"1000000001","appkey":"ab","region":"us","servertype":"production"}})",
            R"({"ranvo_ludrix_method":"ranvo_ludrix_init_method","ranvo_ludrix_params":{"appid":"1000000001","appkey":"ab","servertype":"production"}})",
            R"({"ranvo_ludrix_method":"ranvo_ludrix_login_method"})",
            R"({"ranvo_ludrix_method":"ranvo_ludrix_adtrack_trackevent_method","ranvo_ludrix_params":{"name":"play_normal"}})",
            R"({"ranvo_ludrix_method":"ranvo_ludrix_adtrack_trackevent_method","ranvo_ludrix_params":{"name":""}})",
            R"({"ranvo_ludrix_method":"ranvo_ludrix_dashboard_method","ranvo_ludrix_params":{"page":"moregames"}})"));
    // The kit's answer is true until it is changed below, so the two queries together show both
    // results passing through unchanged. They appear in the query list and not among the messages.
    EXPECT_TRUE(kit::Share::isFacebookLogined());
    kit_->answer = false;
    EXPECT_FALSE(kit::Session::isValid());
    EXPECT_THAT(kit_->queries, ElementsAre(HasSubstr("ranvo_ludrix_facebook_is_logined_method {"),
                                           HasSubstr("ranvo_ludrix_session_is_valid_method {")));
    // None of these calls waits for an answer, so none may leave a stub behind.
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 0U);
}

TEST_F(KitFacadeTest, MessageCallbacksRunOnTheKitsThreadAndStay) {
    // The sum tells the handlers apart: 3 + 4 from two custom service messages plus 100 from one
    // system message makes 107. A custom service stub that went after its first answer would give
    // 103. The total is right without running the engine thread, so the handlers run inside
    // answer().
    int counted = 0;
    kit::VQPlatform::getInstance()->setVQPlatformCustomServiceCallback(
        {[&](const engine::Value& payload) { counted += payload["count"].asInt(); }});
    kit::VQPlatform::getInstance()->setVQPlatformSystemMessageCallback(
        {[&](const engine::Value&) { counted += 100; }});
    answer("ranvo_ludrix_on_new_custom_service_messages_method", R"({"count": 3})");
    answer("ranvo_ludrix_on_new_custom_service_messages_method", R"({"count": 4})");
    answer("ranvo_ludrix_on_new_system_messages_method", "{}");
    EXPECT_EQ(counted, 107);
    // Both stubs survive their answers, because these messages can come at any time and are not
    // replies to a single request.
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 2U);
    EXPECT_THAT(kit_->takeMessages(),
                ElementsAre(HasSubstr("ranvo_ludrix_set_custom_service_callback_method"),
                            HasSubstr("ranvo_ludrix_set_system_message_callback_method")));
}

TEST_F(KitFacadeTest, SharesAndBindingThroughTheControllerReachTheKit) {
    zubrel::FacebookController* controller = zubrel::FacebookController::getInstance();
    // Connects the controller to the kit facade; from here its shares and binds become kit
    // messages, and the answers find their way back to its callbacks.
    controller->setSocialKit(kit::makeSocialKit());
    int shared = 0;
    controller->shareToFacebook(
        "Title", "Text", [&] { ++shared; }, "https://i.example/p.png");
    // The caller gave no link, yet contentUrl is filled in with the store address. Matching only
    // the params keeps the method name out of this check.
    EXPECT_THAT(
        kit_->takeMessages(),
        ElementsAre(HasSubstr(
            R"("contentDescription":"Text","contentTitle":"Title","contentUrl":"https://store.zubrel.example/app/zubrel","imageUrl":"https://i.example/p.png","type":"1")")));
    answer("ranvo_ludrix_facebook_share_complete_method");
    runEngineThread();
    EXPECT_EQ(shared, 1);
    // The same share again, this time answered with an error: the success callback must not run,
    // so the count stays at 1, and the player sees the failure toast instead.
    controller->shareToFacebook(
        "Title", "Text", [&] { ++shared; }, "");
    answer("ranvo_ludrix_facebook_share_error_method");
    runEngineThread();
    EXPECT_EQ(shared, 1);
    EXPECT_THAT(host_->calls, ElementsAre("showToast(Share Success)", "showToast(Share Fail)"));

    // Starts at -1 because 0 is the code reported for success, and a callback that never ran must
    // not look like one.
    int bound = -1;
    controller->bindFacebook([&](int code) { bound = code; });
    answer("ranvo_ludrix_facebook_bind_complete_method");
    runEngineThread();
    EXPECT_EQ(bound, 0);
    // Covers all three requests of this test, the failed share included: each one removed its
    // stubs when it was answered.
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 0U);
}

}  // namespace
