// The desktop kit: the local account, the current user, the friend list file and the notices,
// all answered through the real bridge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "platform/desktop_kit.h"
#include "platform/vq_platform.h"
#include "platform/vq_platform_ludrix_helper.h"
#include "tests/platform/kit_fixture.h"

namespace {

namespace kit = zubrel::VQPlatform;
using zubrel::DesktopKit;
using zubrel::VQPlatformLudrixHelper;

class DesktopKitTest : public platform_testing::KitTest {
  protected:
    // From here on the kit calls of each test are answered by the desktop kit, which the channel
    // owns.
    DesktopKitTest() { VQPlatformLudrixHelper::setChannel(std::make_unique<DesktopKit>()); }

    // Records the payload of the answer that came, by kind.
    kit::AnswerCallback recording() {
        // No target node is given, so the handlers ignore that argument and write into the fixture
        // instead.
        return kit::AnswerCallback{nullptr,
                                   [this](engine::Node*, const engine::Value& payload) {
                                       kind_ = "complete";
                                       payload_ = payload;
                                   },
                                   [this](engine::Node*, const engine::Value& payload) {
                                       kind_ = "error";
                                       payload_ = payload;
                                   }};
    }
    // Runs the kit's posted answer, then the handler it deferred.
    static void settle() {
        // One turn is not enough: the first runs the kit's answer, which only queues the handler,
        // and the second runs that handler.
        runEngineThread();
        runEngineThread();
    }
    static std::string friendsPath() {
        // The file the kit itself reads, so a test can change what the kit answers by writing or
        // removing it.
        return engine::FileUtils::getInstance()->getWritablePath() + DesktopKit::kFriendsFile;
    }
    // Keeps its value until the next answer. A test that expects the same kind twice has to clear
    // it in between, or the old value would pass for a new answer.
    std::string kind_;
    engine::Value payload_;
};

// Plays the application that receives login answers. getInstance() gives the live account, or null
// once it is destroyed. Only one may exist at a time, because destroying any account clears the
// pointer.
struct Account {
    Account() { current = this; }
    ~Account() { current = nullptr; }
    static Account* getInstance() { return current; }
    void finishLogin(const engine::Value& payload) { logins.push_back(payload); }
    std::vector<engine::Value> logins;
    static inline Account* current = nullptr;
};

TEST_F(DesktopKitTest, LoginAnswersTheDesktopUserWithAStableDecimalId) {
    Account account;
    kit::VQPlatform::getInstance()->setVQPlatformCallback(
        kit::VQPlatformCallback<Account>{&account, &Account::finishLogin});
    EXPECT_FALSE(kit::Session::isValid());
    // Two logins bring two answers, and equal payloads show that the id is not made anew each
    // time.
    kit::VQPlatform::getInstance()->login();
    kit::VQPlatform::getInstance()->login();
    settle();
    ASSERT_EQ(account.logins.size(), 2U);
    EXPECT_EQ(account.logins[0], account.logins[1]);
    EXPECT_EQ(account.logins[0]["nickname"].asString(), DesktopKit::userName());
    const std::string id = account.logins[0]["userid"].asString();
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9]+"));
    EXPECT_TRUE(kit::Session::isValid());

    kit::People::getCurrentUser(recording());
    settle();
    EXPECT_EQ(kind_, "complete");
    // The detail is JSON text inside the payload and has to be parsed again. json_loads returns a
    // reference that the test owns and gives back below; the member read from it is only borrowed,
    // so it must not be released separately.
    json_t* detail = json_loads(payload_["facebookDetail"].asString().c_str(), 0, nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(json_string_value(json_object_get(detail, "id")), id);
    json_decref(detail);
}

TEST_F(DesktopKitTest, AnAnswerArrivingAfterTheApplicationIsGoneIsDropped) {
    {
        Account gone;
        kit::VQPlatform::getInstance()->setVQPlatformCallback(
            kit::VQPlatformCallback<Account>{&gone, &Account::finishLogin});
        kit::VQPlatform::getInstance()->login();
        // A single turn: the kit's answer has run, but the handler it queued is still waiting when
        // the account goes out of scope.
        runEngineThread();
    }
    // A second account is alive when the waiting handler runs. The login was not meant for it, so
    // it has to stay empty.
    Account next;
    settle();
    EXPECT_TRUE(next.logins.empty());
}

TEST_F(DesktopKitTest, FriendListComesFromTheFileWithASampleOnTheFirstStart) {
    kit::Share::getFacebookAuthFriendList(recording());
    settle();
    EXPECT_EQ(kind_, "complete");
    const engine::ValueVector& friends = payload_["result"].asVector();
    // There is no friends file yet, so these three come from the sample.
    ASSERT_EQ(friends.size(), 3U);
    EXPECT_FALSE(friends[0]["rvid"].asString().empty());
    EXPECT_FALSE(friends[0]["name"].asString().empty());

    struct Case {
        const char* content;
        const char* kind;
    };
    // An empty list is reported as an error, just like an empty or unreadable file; one friend is
    // enough to complete, even without a picture.
    for (const Case& c :
         {Case{R"({"result": []})", "error"}, Case{"", "error"}, Case{"not json", "error"},
          Case{R"({"result": [{"rvid": "5", "name": "A", "picture": ""}]})", "complete"}}) {
        // The view gives the length without the closing zero, so the file holds exactly the text,
        // and nothing at all for the empty case.
        const std::string_view text(c.content);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(
            std::span(text.data(), text.size()), friendsPath()));
        kit::Share::getFacebookAuthFriendList(recording());
        settle();
        EXPECT_EQ(kind_, c.kind) << c.content;
    }
    // The sample is made for the first start only. A file that goes missing afterwards is an error
    // and is not filled in again.
    engine::FileUtils::getInstance()->removeFile(friendsPath());
    kit::Share::getFacebookAuthFriendList(recording());
    settle();
    EXPECT_EQ(kind_, "error");
}

TEST_F(DesktopKitTest, SharesInvitesAndBindingAnswerCompleteAndEventsAreLogged) {
    kit::Share::publishFacebookFeed({"https://s.example", "Title", "", ""}, recording());
    settle();
    EXPECT_EQ(kind_, "complete");
    // Cleared so that the next "complete" has to come from the invitation and not from the share
    // before it.
    kind_.clear();
    kit::Share::inviteFacebookFriend({"svl_friendinvite", "m", "Sorvela", "", ""}, recording());
    settle();
    EXPECT_EQ(kind_, "complete");
    kind_.clear();
    kit::SNS::bindFacebook(recording());
    settle();
    EXPECT_EQ(kind_, "complete");
    // Binding leaves the kit logged in, which is what the Facebook controller asks about later.
    EXPECT_TRUE(kit::Share::isFacebookLogined());
    kit::AdTrack::trackEvent("display_result");
    EXPECT_TRUE(log_.contains("info: analytics event \"display_result\""));
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 0U);
}

}  // namespace
