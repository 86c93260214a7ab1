// The ad, share and leaderboard facades over a recording host.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/game_state/settings_keys.h"
#include "engine/base/ref.h"
#include "engine/config/configuration.h"
#include "engine/store/settings_store.h"
#include "platform/ad_controller.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "platform/host_queries.h"
#include "platform/host_wrappers.h"
#include "platform/record_manager.h"
#include "platform/twitter_controller.h"
#include "tests/platform/platform_fixture.h"

namespace {

using platform_testing::PlatformTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zubrel::AdController;
using zubrel::AndroidHelper;
using zubrel::FacebookController;
using zubrel::RecordManager;
using zubrel::TwitterController;

// A screen waiting for payouts.
class Wallet final : public zubrel::RewardDelegate {
  public:
    void onGetReward(int coins) override { payouts.push_back(coins); }
    void interstitialDidDismissScreen() override { ++dismissals; }
    // In order of arrival, so a missing payout and a doubled one both show.
    std::vector<int> payouts;
    int dismissals = 0;
};

// Something a callback can belong to.
class Owner final : public engine::Ref {};

using AdControllerTest = PlatformTest;

TEST_F(AdControllerTest, NoVideoIsAskedForWhileTheRewardIsResting) {
    // While the reward rests, playVideoAd stops before the host is called, which is why the list
    // of calls stays empty.
    setRewardAvailable(false);
    Wallet wallet;
    AdController* ads = AdController::getInstance();
    ads->setRewardDelegate(&wallet);
    ads->playVideoAd();
    EXPECT_THAT(host_->calls, IsEmpty());
    // The host paying anyway credits nothing.
    ads->giveReward(30);
    EXPECT_THAT(wallet.payouts, IsEmpty());
}

TEST_F(AdControllerTest, EachVideoPaysOnceToTheScreenThatAskedLast) {
    setRewardAvailable(true);
    Wallet first;
    Wallet second;
    AdController* ads = AdController::getInstance();
    ads->setRewardDelegate(&first);
    // There is one place for a delegate, and the later screen takes it from the earlier one.
    ads->setRewardDelegate(&second);
    ads->playVideoAd();
    EXPECT_THAT(host_->calls, ElementsAre("playVideoAd()"));
    // Only the first of the two counts. A payout uses up the request made by playVideoAd, so a
    // host that reports twice cannot pay twice.
    ads->giveReward(30);
    ads->giveReward(30);
    EXPECT_THAT(first.payouts, IsEmpty());
    EXPECT_THAT(second.payouts, ElementsAre(30));

    // The delegate stays registered for the next video.
    ads->playVideoAd();
    // The new video allows one more payout, bringing the list to 30 and 30 without registering the
    // wallet again.
    ads->giveReward(30);
    EXPECT_THAT(second.payouts, ElementsAre(30, 30));
    ads->interstitialDidDismissScreen();
    EXPECT_EQ(second.dismissals, 1);
}

TEST_F(AdControllerTest, APayoutAfterTheScreenClosedReachesNobody) {
    setRewardAvailable(true);
    AdController* ads = AdController::getInstance();
    Wallet stays;
    ads->setRewardDelegate(&stays);
    auto closing = std::make_unique<Wallet>();
    ads->setRewardDelegate(closing.get());
    ads->playVideoAd();
    // Destroying the current delegate unregisters it. The place stays empty and does not go back
    // to the wallet registered before it.
    closing.reset();
    EXPECT_EQ(ads->getRewardDelegate(), nullptr);
    ads->giveReward(30);
    // With no delegate left, both the payout and the dismissal have to pass without touching the
    // destroyed screen.
    ads->interstitialDidDismissScreen();
    EXPECT_THAT(stays.payouts, IsEmpty());
    EXPECT_TRUE(log_.contains("no receiver"));

    // A screen that is not the current one leaves the current one in place.
    auto other = std::make_unique<Wallet>();
    ads->setRewardDelegate(&stays);
    // This wallet was never registered. A delegate may clear the place on its way out only if it
    // holds it, or closing one screen would cut off another.
    other.reset();
    EXPECT_EQ(ads->getRewardDelegate(), &stays);
}

TEST_F(AdControllerTest, LoadingAnswerLogsAndHidesTheOverlay) {
    int hidden = 0;
    // The controller knows the overlay only through this callback, so whoever shows the overlay
    // has to register how to hide it.
    AdController::getInstance()->setLoadingHider([&hidden] { ++hidden; });
    AdController::getInstance()->hideLoading();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(log_.contains("hideAdLoading"));
}

TEST_F(AdControllerTest, HostCallbacksAreOneShotAndReplacedByTheNextRequest) {
    AndroidHelper* helper = AndroidHelper::getInstance();
    std::vector<std::string> answers;
    helper->getNetWorldBestScore(
        [&answers](int s) { answers.push_back("first " + std::to_string(s)); });
    // Takes the place of the first callback, which is then never run, not even with the later
    // answer.
    helper->getNetWorldBestScore(
        [&answers](int s) { answers.push_back("second " + std::to_string(s)); });
    helper->getNetWorldBestScoreSuccess(120);
    // The callback was used up by the answer before, so 130 reaches nobody.
    helper->getNetWorldBestScoreSuccess(130);
    EXPECT_THAT(answers, ElementsAre("second 120"));

    int confirmed = 0;
    // An answer without a request is ignored.
    helper->checkNetworkTimeSuccess();
    // The time of the last payout goes to the host unchanged; the host alone decides whether to
    // answer.
    zubrel::NetTime::dailyBonuseCheck(1700000000, [&confirmed] { ++confirmed; });
    EXPECT_EQ(host_->calls.back(), "getCurrentNetworkTime(1700000000)");
    helper->checkNetworkTimeSuccess();
    helper->checkNetworkTimeSuccess();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(AdControllerTest, AnAnswerForAGoneOwnerIsDropped) {
    AndroidHelper* helper = AndroidHelper::getInstance();
    // Created with one reference, which the release below gives up. The request must not keep one
    // of its own: it only watches the owner and drops the callback when the owner is gone.
    auto* owner = new Owner();
    bool ran = false;
    helper->getCurrentNetworkTime(
        5, [&ran] { ran = true; }, owner);
    owner->release();
    helper->checkNetworkTimeSuccess();
    EXPECT_FALSE(ran);
}

using RecordManagerTest = PlatformTest;

TEST_F(RecordManagerTest, WorldBestIsTheCachedAnswerOfAnEarlierRequest) {
    RecordManager* records = RecordManager::getInstance();
    // Nothing has been asked of the manager yet; creating it sends this first request.
    EXPECT_THAT(host_->calls, ElementsAre("getNetWorldBestScore()"));
    // Reading never waits for the host. It gives 999 until an answer has arrived and the last
    // answer after that.
    EXPECT_EQ(records->getWorldBestScore(), 999);
    AndroidHelper::getInstance()->getNetWorldBestScoreSuccess(431);
    EXPECT_EQ(records->getWorldBestScore(), 431);

    records->reportScore(12, 3);
    records->showRanking();
    // The ranking call came after the score, so the score is the last but one.
    EXPECT_EQ(host_->calls[host_->calls.size() - 2], "reportScore(12,3)");
    EXPECT_EQ(host_->calls.back(), "showRanking()");
}

// A kit whose answers the test gives by hand.
class FakeKit final : public zubrel::SocialKit {
  public:
    // Held jointly by the test and the kit. The controller owns the kit itself, so this is how a
    // test looks at the requests and fires the answers.
    struct State {
        std::vector<zubrel::LinkShare> shares;
        // Stored instead of run, so the test chooses when an answer comes. A newer request
        // overwrites both callbacks of the one before.
        std::function<void()> complete;
        std::function<void()> error;
        bool logined = false;
    };
    explicit FakeKit(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void publishFacebookFeed(const zubrel::LinkShare& share, std::function<void()> onComplete,
                             std::function<void()> onError) override {
        state_->shares.push_back(share);
        state_->complete = std::move(onComplete);
        state_->error = std::move(onError);
    }
    void bindFacebook(std::function<void()> onComplete, std::function<void()> onError) override {
        state_->complete = std::move(onComplete);
        state_->error = std::move(onError);
    }
    bool isFacebookLogined() override { return state_->logined; }

  private:
    std::shared_ptr<State> state_;
};

class ShareTest : public PlatformTest {
  protected:
    ShareTest() {
        // Members are initialised before the constructor body runs, so kit_ is already set here
        // even though it is declared further down.
        FacebookController::getInstance()->setSocialKit(std::make_unique<FakeKit>(kit_));
    }
    std::shared_ptr<FakeKit::State> kit_ = std::make_shared<FakeKit::State>();
};

TEST_F(ShareTest, KitShareLinksTheStorePageAndOnlyTheLatestCallbackRuns) {
    FacebookController* facebook = FacebookController::getInstance();
    std::vector<std::string> done;
    facebook->shareToFacebook(
        "T1", "D1", [&done] { done.emplace_back("first"); }, "img1");
    facebook->shareToFacebook(
        "T2", "D2", [&done] { done.emplace_back("second"); }, "img2");
    ASSERT_EQ(kit_->shares.size(), 2U);
    const zubrel::LinkShare& share = kit_->shares.back();
    // The link comes from the configuration and not from the caller, who only supplies title, text
    // and picture.
    EXPECT_EQ(share.contentUrl, engine::Configuration::getInstance()->getString("store_url"));
    EXPECT_EQ(share.contentTitle, "T2");
    EXPECT_EQ(share.contentDescription, "D2");
    EXPECT_EQ(share.imageUrl, "img2");

    // Runs the second share's callback and shows the success toast.
    kit_->complete();
    EXPECT_THAT(done, ElementsAre("second"));
    // A failure shows its own toast and leaves the caller's callback alone, so a screen learns
    // only about success.
    kit_->error();
    EXPECT_THAT(host_->calls, ElementsAre("showToast(Share Success)", "showToast(Share Fail)"));
    EXPECT_THAT(done, ElementsAre("second"));
}

TEST_F(ShareTest, ShareAnswersAfterTheirOwnerIsGoneAreIgnored) {
    auto* owner = new Owner();
    bool facebookRan = false;
    bool twitterRan = false;
    FacebookController::getInstance()->shareToFacebook(
        "T", "D", [&facebookRan] { facebookRan = true; }, "img", owner);
    TwitterController::getInstance()->shareToTwitter(
        "text", "pic", [&twitterRan] { twitterRan = true; }, owner);
    // Both shares are still open at this point, so each controller has to notice on its own that
    // the owner is gone.
    owner->release();
    kit_->complete();
    TwitterController::getInstance()->twitterShareSuccess();
    EXPECT_FALSE(facebookRan);
    EXPECT_FALSE(twitterRan);
}

TEST_F(ShareTest, TwitterRunsOnlyTheSecondShareCallback) {
    TwitterController* twitter = TwitterController::getInstance();
    std::vector<int> done;
    twitter->shareToTwitter("a", "p1", [&done] { done.push_back(1); });
    twitter->shareToTwitter("b", "p2", [&done] { done.push_back(2); });
    // This variant takes no callback and leaves the waiting one in place, so the success that
    // follows still runs the callback of the second share.
    twitter->shareToTwitterExtre("c", "p3");
    twitter->twitterShareSuccess();
    EXPECT_THAT(done, ElementsAre(2));
    // Replacing a callback does not cancel a share: all three reached the host.
    EXPECT_THAT(host_->calls, ElementsAre("shareToTwitter(a,p1)", "shareToTwitter(b,p2)",
                                          "shareToTwitter(c,p3)"));
}

TEST_F(ShareTest, BindingAndTheHostShareAndFanPage) {
    FacebookController* facebook = FacebookController::getInstance();
    // Optional, because 0 is the code for success and could not be told from a callback that never
    // ran.
    std::optional<int> bound;
    facebook->bindFacebook([&bound](int code) { bound = code; });
    // A failed binding is silent: the callback is not run with some other code, so a caller cannot
    // wait for it to report failure.
    kit_->error();
    EXPECT_FALSE(bound.has_value());
    kit_->complete();
    EXPECT_EQ(bound, 0);

    struct Case {
        bool remembered;
        bool logined;
        bool expected;
    };
    // Both halves are needed: the remembered binding in the settings and a login the kit confirms
    // now. Either one alone gives false.
    for (const Case& c : {Case{false, false, false}, Case{true, false, false},
                          Case{false, true, false}, Case{true, true, true}}) {
        zubrel::settings::write(zubrel::settings::kIsFacebookBound, c.remembered);
        kit_->logined = c.logined;
        EXPECT_EQ(facebook->isBindFacebook(), c.expected) << c.remembered << c.logined;
    }

    facebook->sharedrinkToFacebook("Title", "Text", "drink.png");
    facebook->gotoFacebookFansPage();
    // This share goes through the host and not through the kit. The list is complete, so it also
    // shows that the binding above brought up no toast.
    EXPECT_THAT(
        host_->calls,
        ElementsAre("shareToFacebook(Title,Text,drink.png)",
                    "openOutsideAppUrl(" +
                        engine::Configuration::getInstance()->getString("fanpage_url") + ")"));
}

TEST_F(ShareTest, WithoutTheKitRequestsAreLoggedAndBindingIsFalse) {
    FacebookController* facebook = FacebookController::getInstance();
    facebook->setSocialKit(nullptr);
    // With the binding remembered, the false below can come only from the kit being absent.
    zubrel::settings::write(zubrel::settings::kIsFacebookBound, true);
    facebook->shareToFacebook(
        "T", "D", [] {}, "img");
    EXPECT_TRUE(log_.contains("not connected"));
    EXPECT_FALSE(facebook->isBindFacebook());
}

TEST_F(PlatformTest, ADeviceWithoutAnIdGetsAnInstallIdThatStays) {
    EXPECT_EQ(zubrel::deviceIdentity(), "device-1");
    // The host's word for failure and an empty id are both treated as no id at all.
    for (const char* missing : {"none", ""}) {
        host_->deviceId = missing;
        const std::string id = zubrel::deviceIdentity();
        EXPECT_EQ(id.size(), 32U) << missing;
        EXPECT_NE(id, "none");
        EXPECT_EQ(zubrel::deviceIdentity(), id) << "the install id is made once";
    }
    // The host still reports an empty id here, so deviceIdentity() falls back to the install id,
    // which has to equal the one read back from the store.
    engine::SettingsStore::getInstance()->reload();
    EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey(
                  zubrel::settings::kInstallId.name, ""),
              zubrel::deviceIdentity());
}

}  // namespace
