// The kit's bridge over JNI against a Java stand-in of the kit's helper class in a real VM:
// the outgoing method names, signatures and texts, and answers through the native entry from
// the engine's thread and from a Java thread of the kit's own.
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/jni/jni_helper.h"
#include "engine/scene/node.h"
#include "platform/jni_kit_channel.h"
#include "platform/vq_platform.h"
#include "platform/vq_platform_ludrix_helper.h"
#include "tests/platform/kit_fixture.h"

namespace {

namespace jni = engine::jni;
using ::testing::ElementsAre;
using zubrel::VQPlatformLudrixHelper;

constexpr const char* kKit = "com/ranvo/platform/ludrix/VQPlatformLudrixHelper";

// Calls a static method of the stand-in that takes one string (or none when `text` is null).
void callKit(const char* name, const char* signature, const char* text = nullptr) {
    jni::MethodInfo info;
    // A failed ASSERT leaves only this helper; the calling test is marked failed but carries on.
    ASSERT_TRUE(jni::getStaticMethodInfo(info, kKit, name, signature)) << name;
    jstring argument = text != nullptr ? jni::stringToJstring(info.env, text) : nullptr;
    // JNI reads arguments by the method's signature, so the extra null is ignored for a "()V"
    // method.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, argument);
    // Most JNI functions must not be called while a Java exception is pending, so it is dealt with
    // before the next call.
    EXPECT_FALSE(jni::clearException(info.env)) << name;
    if (argument != nullptr) {
        info.env->DeleteLocalRef(argument);
    }
    info.env->DeleteLocalRef(info.classID);
}

std::vector<std::string> takeKitMessages() {
    jni::MethodInfo info;
    EXPECT_TRUE(jni::getStaticMethodInfo(info, kKit, "takeMessages", "()Ljava/lang/String;"));
    auto* result =
        static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    std::string text = jni::jstringToString(info.env, result);
    info.env->DeleteLocalRef(result);
    info.env->DeleteLocalRef(info.classID);
    std::vector<std::string> lines;
    // For "a\nb" the first pass takes "a" and moves start to 2, the second takes "b" and moves
    // start to 4, past the size of 3. An empty text gives no lines at all, while a trailing
    // newline would give an empty last one.
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class Listener : public engine::Node {
  public:
    void onUser(engine::Node*, const engine::Value& payload) {
        threads.push_back(std::this_thread::get_id());
        // The detail is a string that itself holds JSON; it is kept as text and not parsed.
        ids.push_back(payload["facebookDetail"].asString());
    }
    std::vector<std::thread::id> threads;
    std::vector<std::string> ids;
};

class KitJniTest : public platform_testing::KitTest {
  protected:
    // The base constructor has already installed the recorder, which the JNI channel replaces
    // here. Messages recorded on the Java side before this point are taken and dropped, so each
    // test sees just its own.
    KitJniTest() {
        VQPlatformLudrixHelper::setChannel(std::make_unique<zubrel::JniKitChannel>());
        takeKitMessages();
    }
};

TEST_F(KitJniTest, MessagesReachTheKitAsTextAndBooleanQueriesByTheirOwnName) {
    zubrel::VQPlatform::AdTrack::trackEvent("play_\xC3\xA9");
    zubrel::VQPlatform::VQPlatform::getInstance()->login();
    EXPECT_THAT(
        takeKitMessages(),
        ElementsAre(
            R"({"ranvo_ludrix_method":"ranvo_ludrix_adtrack_trackevent_method","ranvo_ludrix_params":{"name":"play_\u00E9"}})",
            R"({"ranvo_ludrix_method":"ranvo_ludrix_login_method"})"));

    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, kKit, "setAnswer", "(Z)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jboolean>(true));
    info.env->DeleteLocalRef(info.classID);
    EXPECT_TRUE(zubrel::VQPlatform::Share::isFacebookLogined());
    EXPECT_TRUE(zubrel::VQPlatform::Session::isValid());
    EXPECT_FALSE(
        VQPlatformLudrixHelper::sendMessageToJavaReturnBool("ranvo_ludrix_no_such_method"));
    EXPECT_THAT(
        takeKitMessages(),
        ElementsAre(
            R"(is_logined {"ranvo_ludrix_method":"ranvo_ludrix_facebook_is_logined_method"})",
            R"(session_is_valid {"ranvo_ludrix_method":"ranvo_ludrix_session_is_valid_method"})"));
}

TEST_F(KitJniTest, AnswersFromTheEngineThreadAndFromTheKitsThreadReachTheirHandlers) {
    callKit("bindCore", "()V");
    engine::RefPtr<Listener> listener(new Listener());
    listener->release();
    // Both slots get the same method, so whichever one fires is recorded.
    const auto callback = zubrel::VQPlatform::GetUserCallback::on(listener.get(), &Listener::onUser,
                                                                  &Listener::onUser);
    std::vector<std::thread::id> plainThreads;
    // This handler runs on whichever thread delivers the answer, unlike the user callback, which
    // waits for the engine thread.
    VQPlatformLudrixHelper::addSelector(
        VQPlatformLudrixHelper::kStandingGroup, "ranvo_ludrix_on_new_system_messages_method",
        [&](const engine::Value&) { plainThreads.push_back(std::this_thread::get_id()); });
    const char* userAnswer =
        R"({"ranvo_ludrix_method":"ranvo_ludrix_get_current_user_complete_method","ranvo_ludrix_params":{"facebookDetail":"{\"id\":\"42\"}"}})";
    const char* messagesAnswer =
        R"({"ranvo_ludrix_method":"ranvo_ludrix_on_new_system_messages_method"})";

    zubrel::VQPlatform::People::getCurrentUser(callback);
    callKit("answer", "(Ljava/lang/String;)V", userAnswer);
    callKit("answer", "(Ljava/lang/String;)V", messagesAnswer);
    // Asked again for the second answer, since a user handler is expected to be gone once it has
    // been answered.
    zubrel::VQPlatform::People::getCurrentUser(callback);
    callKit("answerFromOwnThread", "(Ljava/lang/String;)V", userAnswer);
    callKit("answerFromOwnThread", "(Ljava/lang/String;)V", messagesAnswer);

    // Checked without waiting, so answerFromOwnThread must not return before its thread has
    // delivered the message.
    ASSERT_EQ(plainThreads.size(), 2U);
    EXPECT_EQ(plainThreads[0], std::this_thread::get_id());
    EXPECT_NE(plainThreads[1], std::this_thread::get_id());
    // Both user answers are still queued, even the one delivered on this thread; they reach the
    // listener when the queue runs, and then on this thread.
    EXPECT_TRUE(listener->ids.empty());
    runEngineThread();
    EXPECT_THAT(listener->ids, ElementsAre(R"({"id":"42"})", R"({"id":"42"})"));
    EXPECT_THAT(listener->threads,
                ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
    // The standing handler for system messages is the one left.
    EXPECT_EQ(VQPlatformLudrixHelper::stubCount(), 1U);
}

}  // namespace
