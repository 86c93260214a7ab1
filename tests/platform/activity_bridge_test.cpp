// The activity bridge without a Java VM: failure values, and the native methods' hand-off
// to the main thread.
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/main_thread_queue.h"
#include "engine/base/notification_center.h"
#include "engine/jni/jni_helper.h"
#include "platform/ad_controller.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "platform/record_manager.h"
#include "platform/twitter_controller.h"
#include "tests/platform/platform_fixture.h"

extern "C" {
// The activity's native methods, declared by hand so the test can call them as the Java side
// would. JNI finds them by these exact names, which is why they need C linkage. C linkage also
// leaves the parameters out of the symbol, so a signature that differs from the definition would
// still link; change both together.
void Java_com_brolvik_zubrel_AppActivity_giveReward(JNIEnv*, jclass);
void Java_com_brolvik_zubrel_AppActivity_facebookShareSuccess(JNIEnv*, jclass);
void Java_com_brolvik_zubrel_AppActivity_twitterShareSuccess(JNIEnv*, jclass);
void Java_com_brolvik_zubrel_AppActivity_checkNetworkTimeSuccess(JNIEnv*, jclass);
// The only entry here that brings a value along; the others just report that something happened.
void Java_com_brolvik_zubrel_AppActivity_getNetWorldBestScoreSuccess(JNIEnv*, jclass, jint);
void Java_com_brolvik_zubrel_AppActivity_hideAdLoading(JNIEnv*, jclass);
void Java_com_brolvik_zubrel_AppActivity_interstitialDidDismissScreen(JNIEnv*, jclass);
void Java_com_brolvik_zubrel_AppActivity_showRankImg(JNIEnv*, jclass);
void Java_com_brolvik_zubrel_AppActivity_showGameImg(JNIEnv*, jclass);
}

namespace {

using platform_testing::PlatformTest;
using ::testing::ElementsAre;
using zubrel::AndroidHelper;

TEST(ActivityBridgeWithoutVm, EveryCallGivesItsFailureValue) {
    // The test means something only without a Java VM, so it stops here if an earlier one has set
    // a VM.
    ASSERT_EQ(engine::jni::javaVM(), nullptr);
    AndroidHelper* helper = AndroidHelper::getInstance();
    // Text queries fail with the word "none" instead of an empty string, so callers have to
    // compare against it; yes-or-no queries fail with false.
    EXPECT_EQ(helper->getDeviceId(), "none");
    EXPECT_EQ(helper->getCurrentCountryCode(), "none");
    EXPECT_FALSE(helper->canShowAds());
    EXPECT_FALSE(helper->isGoogleConnected());
    EXPECT_FALSE(helper->isNetWorkReachability());
    // These have no result to check; they only have to return without a VM.
    helper->showToast("t");
    helper->showDialog("m", "p", "n");
    helper->reportScore(1, 0);
    helper->getNetWorldBestScore([](int) {});
    // Drops the helper together with the score callback registered above, so that neither carries
    // over into another test.
    AndroidHelper::destroyInstance();
}

// Records where and when each answer's effect ran.
class Receiver final : public zubrel::RewardDelegate {
  public:
    // Both kinds of event go into one list, so their order can be checked too.
    void onGetReward(int coins) override { events.push_back("reward " + std::to_string(coins)); }
    void interstitialDidDismissScreen() override { events.emplace_back("dismissed"); }
    std::vector<std::string> events;
};

using ActivityEntriesTest = PlatformTest;

TEST_F(ActivityEntriesTest, NativeMethodsRunTheirWorkOnlyOnTheMainThread) {
    // Has to come before playVideoAd: while the reward is resting no video is asked for, and the
    // later giveReward would credit nothing.
    setRewardAvailable(true);
    Receiver receiver;
    zubrel::AdController::getInstance()->setRewardDelegate(&receiver);
    zubrel::AdController::getInstance()->playVideoAd();
    // The first getInstance() asks for the world best itself, so the manager has to exist before
    // the score answer arrives.
    zubrel::RecordManager* records = zubrel::RecordManager::getInstance();
    int hidden = 0;
    zubrel::AdController::getInstance()->setLoadingHider([&hidden] { ++hidden; });
    std::vector<std::string> shares;
    zubrel::FacebookController::getInstance()->shareToFacebook(
        "t", "d", [&shares] { shares.emplace_back("facebook"); }, "i");
    zubrel::TwitterController::getInstance()->shareToTwitter(
        "t", "i", [&shares] { shares.emplace_back("twitter"); });
    bool timeChecked = false;
    AndroidHelper::getInstance()->getCurrentNetworkTime(1, [&timeChecked] { timeChecked = true; });
    std::vector<std::string> notices;
    auto& center = *engine::NotificationCenter::getInstance();
    for (const char* name : {"showRankImg", "showGameImg"}) {
        // The name is captured by value because the loop variable changes; the literal it points
        // to lives for the whole program.
        center.addObserver(this, name,
                           [&notices, name](engine::Ref*) { notices.emplace_back(name); });
    }

    const auto mainThread = std::this_thread::get_id();
    // Stands in for the Java thread the activity would call from. Null arguments are enough
    // because the entries are called here without a VM.
    std::thread activity([] {
        Java_com_brolvik_zubrel_AppActivity_giveReward(nullptr, nullptr);
        Java_com_brolvik_zubrel_AppActivity_facebookShareSuccess(nullptr, nullptr);
        Java_com_brolvik_zubrel_AppActivity_twitterShareSuccess(nullptr, nullptr);
        Java_com_brolvik_zubrel_AppActivity_checkNetworkTimeSuccess(nullptr, nullptr);
        Java_com_brolvik_zubrel_AppActivity_getNetWorldBestScoreSuccess(nullptr, nullptr, 512);
        Java_com_brolvik_zubrel_AppActivity_hideAdLoading(nullptr, nullptr);
        Java_com_brolvik_zubrel_AppActivity_interstitialDidDismissScreen(nullptr, nullptr);
        Java_com_brolvik_zubrel_AppActivity_showRankImg(nullptr, nullptr);
        Java_com_brolvik_zubrel_AppActivity_showGameImg(nullptr, nullptr);
    });
    // Joining first makes the checks below free of races: all nine calls have returned, and
    // nothing else touches the local variables.
    activity.join();
    EXPECT_TRUE(receiver.events.empty());
    EXPECT_TRUE(shares.empty());
    EXPECT_FALSE(timeChecked);
    // 999 is the value shown until a score answer has been handled.
    EXPECT_EQ(records->getWorldBestScore(), 999);
    EXPECT_TRUE(notices.empty());
    // Nine calls and nine queued items: each entry posts exactly one piece of work and does
    // nothing else yet.
    EXPECT_EQ(engine::MainThreadQueue::getInstance()->pending(), 9U);

    ASSERT_EQ(std::this_thread::get_id(), mainThread);
    // Work runs in the order it was posted, so the reward comes before the dismissal and Facebook
    // before Twitter.
    engine::MainThreadQueue::getInstance()->runPending();
    // The Java entry carries no amount; the 30 coins are settled on the native side.
    EXPECT_THAT(receiver.events, ElementsAre("reward 30", "dismissed"));
    EXPECT_THAT(shares, ElementsAre("facebook", "twitter"));
    EXPECT_TRUE(timeChecked);
    EXPECT_EQ(records->getWorldBestScore(), 512);
    EXPECT_EQ(hidden, 1);
    EXPECT_THAT(notices, ElementsAre("showRankImg", "showGameImg"));
    EXPECT_TRUE(log_.contains("AppActivity_showRankImg"));
    EXPECT_TRUE(log_.contains("AppActivity_showGameImg"));
    // The observers hold a reference to the local notices list and have to go before it does.
    center.removeAllObservers(this);
}

}  // namespace
