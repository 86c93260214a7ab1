// The activity over JNI against a Java stand-in in a real VM: class path, method names,
// signatures, results, failure values, and the native methods bound by their JNI names.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/main_thread_queue.h"
#include "engine/jni/jni_helper.h"
#include "platform/ad_controller.h"
#include "platform/android_helper.h"
#include "platform/jni_host_channel.h"
#include "platform/record_manager.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/java_vm.h"

// The VM handles its own faults and keeps memory for its lifetime; let the sanitizers know.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer calls this hook while the process starts, before main, so the settings
    // cannot be made later from test code. With handle_segv=0 it leaves SIGSEGV alone, and the
    // second option lets the VM install its own handler for it.
    return "handle_segv=0:allow_user_segv_handler=1";
}
// LeakSanitizer matches the pattern against the frames of an allocation's stack, so a leak
// allocated through libjvm.so is dropped while leaks in the code under test are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

// Marks this program as holding the built-in library "zubrel_core", so the VM looks the
// activity's native methods up by their JNI names in the program itself.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_zubrel_core(JavaVM*, void*) {
    // A library linked into the program must answer with at least version 1.8 here, otherwise the
    // VM refuses to load it.
    return JNI_VERSION_1_8;
}

namespace {

namespace jni = engine::jni;
using ::testing::ElementsAre;
using zubrel::AndroidHelper;

constexpr const char* kActivity = "com/brolvik/zubrel/AppActivity";

// The registration happens during static initialisation, so it is done before main runs the tests.
// GoogleTest owns the environment from then on, so nothing here may delete it. The variable exists
// to make the call happen.
const auto* const vmEnvironment = ::testing::AddGlobalTestEnvironment(
    new testing_support::JavaVmEnvironment(ZUBREL_TEST_CLASSES));

// Calls a static method of the stand-in; `call` passes the arguments.
template <typename Call>
void callActivity(const char* name, const char* signature, Call call) {
    // A failed ASSERT leaves only this function, not the test that called it, so a caller carries
    // on with whatever it had. Fatal assertions also need a void function, which is why results
    // come back through what `call` captures. The class reference is released here, so `call` must
    // not delete it or keep it.
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, kActivity, name, signature)) << name;
    call(info);
    EXPECT_FALSE(jni::clearException(info.env)) << name;
    info.env->DeleteLocalRef(info.classID);
}

void setAvailable(bool available) {
    callActivity("setAvailable", "(Z)V", [available](const jni::MethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID,
                                       static_cast<jboolean>(available));
    });
}

// One flag serves all three yes/no queries: canShowAds, isGoogleConnected and
// isNetWorkReachability. The two texts answer getDeviceId and getCurrentCountryCode.
void setAnswers(bool answer, const std::string& device, const std::string& country) {
    callActivity(
        "setAnswers", "(ZLjava/lang/String;Ljava/lang/String;)V", [&](const jni::MethodInfo& info) {
            // The test calls from native code and never returns to Java, so local references would
            // pile up if they were not deleted after the call.
            jstring deviceText = jni::stringToJstring(info.env, device);
            jstring countryText = jni::stringToJstring(info.env, country);
            info.env->CallStaticVoidMethod(info.classID, info.methodID,
                                           static_cast<jboolean>(answer), deviceText, countryText);
            info.env->DeleteLocalRef(deviceText);
            info.env->DeleteLocalRef(countryText);
        });
}

// What the stand-in recorded since the last call, one entry per call.
std::vector<std::string> takeCalls() {
    // Stays empty if the method is not found. The list then looks like "no calls", but the ASSERT
    // in callActivity has already failed the test.
    std::string text;
    callActivity("takeCalls", "()Ljava/lang/String;", [&text](const jni::MethodInfo& info) {
        auto* result =
            static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
        // The characters have to be copied out before the reference to the Java string is deleted.
        text = jni::jstringToString(info.env, result);
        info.env->DeleteLocalRef(result);
    });
    std::vector<std::string> calls;
    // Splits at newlines. For "a()\nb()" the first piece ends at 3, start moves to 4, find() gives
    // npos, which min() cuts to 7, and start 8 ends the loop. Without the empty check, an empty
    // text would give one empty entry instead of none.
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        calls.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

class JniHostTest : public platform_testing::PlatformTest {
  protected:
    JniHostTest() {
        AndroidHelper::getInstance()->setHost(std::make_unique<zubrel::JniHostChannel>());
        setAvailable(true);
        // The device text holds characters of two, three and four UTF-8 bytes. The four-byte one
        // matters most: JNI's own "modified UTF-8" writes it as two three-byte surrogates, so a
        // conversion relying on that form would not return the same bytes.
        setAnswers(true, "device-\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\xB9", "DE");
        takeCalls();
    }
};

TEST_F(JniHostTest, EveryOutgoingCallReachesTheActivityWithItsArguments) {
    struct Case {
        std::function<void(AndroidHelper&)> call;
        const char* recorded;
    };
    // Each entry is recorded as the method name with its arguments joined by commas, so a swapped
    // or lost argument shows up. The time 4102444800 is above 2147483647 and would come out wrong
    // if it were cut to a signed 32-bit int. The callbacks of the last two calls stay on the
    // native side and do not appear in the record.
    const std::vector<Case> cases{
        {[](AndroidHelper& h) { h.showToast("Share Success"); }, "showToast(Share Success)"},
        {[](AndroidHelper& h) { h.showDialog("Quit?", "Yes", "No"); }, "showDialog(Quit?,Yes,No)"},
        {[](AndroidHelper& h) { h.playVideoAd(); }, "playVideoAd()"},
        {[](AndroidHelper& h) { h.shareToFacebook("T", "x", "i.png"); },
         "shareToFacebook(T,x,i.png)"},
        {[](AndroidHelper& h) { h.shareToTwitter("x", "i.png"); }, "shareToTwitter(x,i.png)"},
        {[](AndroidHelper& h) { h.reportScore(42, 3); }, "reportScore(42,3)"},
        {[](AndroidHelper& h) { h.showRanking(); }, "showRanking()"},
        {[](AndroidHelper& h) { h.connectGoogle(); }, "connectGoogle()"},
        {[](AndroidHelper& h) { h.review(); }, "review()"},
        {[](AndroidHelper& h) { h.openOutsideAppUrl("https://a.example/?q=1"); },
         "openOutsideAppUrl(https://a.example/?q=1)"},
        {[](AndroidHelper& h) { h.openAppWall(); }, "openAppWall()"},
        {[](AndroidHelper& h) { h.getCurrentNetworkTime(4102444800LL, [] {}); },
         "getCurrentNetworkTime(4102444800)"},
        {[](AndroidHelper& h) { h.getNetWorldBestScore([](int) {}); }, "getNetWorldBestScore()"},
    };
    for (const Case& c : cases) {
        c.call(*AndroidHelper::getInstance());
        // Taking the record also empties it, so matching exactly one entry per round proves that a
        // call neither reached the activity twice nor caused another one.
        EXPECT_THAT(takeCalls(), ElementsAre(c.recorded));
    }
}

TEST_F(JniHostTest, ResultsCrossAsBooleansAndUtf8Strings) {
    AndroidHelper* helper = AndroidHelper::getInstance();
    EXPECT_TRUE(helper->canShowAds());
    EXPECT_TRUE(helper->isGoogleConnected());
    EXPECT_TRUE(helper->isNetWorkReachability());
    EXPECT_EQ(helper->getDeviceId(), "device-\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\xB9");
    EXPECT_EQ(helper->getCurrentCountryCode(), "DE");
    EXPECT_THAT(takeCalls(),
                ElementsAre("canShowAds()", "isGoogleConnected()", "isNetWorkReachability()",
                            "getDeviceId()", "getCurrentCountryCode()"));
    // Asks the same three queries again with the opposite answer, since the checks above would
    // also pass if the results were always true.
    setAnswers(false, "", "");
    EXPECT_FALSE(helper->canShowAds());
    EXPECT_FALSE(helper->isGoogleConnected());
    EXPECT_FALSE(helper->isNetWorkReachability());
}

TEST_F(JniHostTest, NoActivityGivesTheFailureValues) {
    setAvailable(false);
    AndroidHelper* helper = AndroidHelper::getInstance();
    EXPECT_EQ(helper->getDeviceId(), "none");
    EXPECT_EQ(helper->getCurrentCountryCode(), "none");
    EXPECT_FALSE(helper->canShowAds());
    EXPECT_FALSE(helper->isNetWorkReachability());
    // Calls without a result have no failure value to return, so the check is that they leave
    // nothing in the record.
    helper->playVideoAd();
    helper->reportScore(1, 0);
    EXPECT_TRUE(takeCalls().empty());
}

// Keeps every payout in order, so the test can tell one reward of 30 from several smaller ones.
class Wallet final : public zubrel::RewardDelegate {
  public:
    void onGetReward(int coins) override { payouts.push_back(coins); }
    std::vector<int> payouts;
};

TEST_F(JniHostTest, NativeMethodsBindByNameAndRunOnTheMainThreadQueue) {
    setRewardAvailable(true);
    Wallet wallet;
    zubrel::AdController::getInstance()->setRewardDelegate(&wallet);
    zubrel::AdController::getInstance()->playVideoAd();
    zubrel::RecordManager* records = zubrel::RecordManager::getInstance();
    takeCalls();

    // Has to come before answerEverything: a native method called before its library is loaded
    // throws UnsatisfiedLinkError, which callActivity would report as a failure.
    callActivity("bindCore", "()V", [](const jni::MethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
    });
    callActivity("answerEverything", "(I)V", [](const jni::MethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(777));
    });
    // The native methods have returned by now, yet nothing has been paid. They only put work on
    // the queue, nine tasks in all, and the effects checked below appear once runPending() has run
    // them on this thread.
    EXPECT_TRUE(wallet.payouts.empty());
    EXPECT_EQ(engine::MainThreadQueue::getInstance()->pending(), 9U);

    engine::MainThreadQueue::getInstance()->runPending();
    EXPECT_THAT(wallet.payouts, ElementsAre(30));
    EXPECT_EQ(records->getWorldBestScore(), 777);
    EXPECT_TRUE(log_.contains("hideAdLoading"));
    EXPECT_TRUE(log_.contains("AppActivity_showRankImg"));
    EXPECT_TRUE(log_.contains("AppActivity_showGameImg"));
}

}  // namespace
