// The desktop stand-in for the host activity, driven through the facades in a headless run.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/base/clock.h"
#include "engine/draw/layer_color.h"
#include "engine/store/settings_store.h"
#include "platform/ad_controller.h"
#include "platform/android_helper.h"
#include "platform/desktop_host.h"
#include "platform/record_manager.h"
#include "platform/twitter_controller.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zubrel::AdController;
using zubrel::AndroidHelper;
using zubrel::DesktopHost;

class Wallet final : public zubrel::RewardDelegate {
  public:
    void onGetReward(int coins) override { payouts.push_back(coins); }
    // One entry for each payout, so a test sees both the amount and a payout made twice.
    std::vector<int> payouts;
};

class DesktopHostTest : public platform_testing::PlatformTest {
  protected:
    DesktopHostTest() {
        // The scene is started before the desktop host replaces the recording one, so the host has
        // something to show its notices on. The 2.0 passed to the host is what the steps in the
        // video tests are measured against.
        harness_.runEmptyScene();
        AndroidHelper::getInstance()->setHost(std::make_unique<DesktopHost>(2.0F));
    }
    testing_support::Harness harness_;
};

TEST_F(DesktopHostTest, RewardedVideoPaysOnceAfterItsWait) {
    setRewardAvailable(true);
    int hidden = 0;
    Wallet wallet;
    AdController* ads = AdController::getInstance();
    ads->setLoadingHider([&hidden] { ++hidden; });
    ads->setRewardDelegate(&wallet);
    ads->playVideoAd();
    // The loading overlay is hidden once the video is under way, well before any coins are paid.
    harness_.step(1.0);
    EXPECT_EQ(hidden, 1);
    // Asking again while it plays does not make a second payout.
    ads->playVideoAd();
    // The time is now 2.5 after the first request and 1.5 after the second, and nothing has been
    // paid. The next step brings it to 3.5, and by then the single payout of 30 has come.
    harness_.step(1.5);
    EXPECT_THAT(wallet.payouts, IsEmpty());
    harness_.step(1.0);
    EXPECT_THAT(wallet.payouts, ElementsAre(30));
    // Long enough for a payout of the second request to show up, if there were one.
    harness_.step(5.0);
    EXPECT_THAT(wallet.payouts, ElementsAre(30));
}

TEST_F(DesktopHostTest, TheVideoAndToastsShowOverTheGameWhileTheyLast) {
    // Uses the scene the fixture has running and starts one only if there is none.
    engine::Scene* scene = harness_.scene() ? harness_.scene() : harness_.runEmptyScene();
    // Notices are told from other nodes by their type alone, counting only direct children of the
    // scene. This relies on the scene being empty otherwise: a colour layer added for another
    // reason would be counted as well.
    const auto notices = [scene] {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) {
            count += dynamic_cast<engine::LayerColor*>(child) != nullptr ? 1 : 0;
        }
        return count;
    };
    setRewardAvailable(true);
    AdController::getInstance()->playVideoAd();
    AndroidHelper::getInstance()->showToast("saved");
    harness_.step();
    EXPECT_EQ(notices(), 2);
    // The toast lasts less than 1.6 and the video longer; another 1.0 ends the video too.
    harness_.step(1.6);
    EXPECT_EQ(notices(), 1) << "the toast has gone, the video still plays";
    harness_.step(1.0);
    EXPECT_EQ(notices(), 0);
}

TEST_F(DesktopHostTest, AVideoOfAReplacedHostPaysNothing) {
    setRewardAvailable(true);
    Wallet wallet;
    AdController::getInstance()->setRewardDelegate(&wallet);
    AdController::getInstance()->playVideoAd();
    // Replaced while its video is still running. The wallet stays registered, so an empty payout
    // list can only mean that the old host's pending payout went with it.
    AndroidHelper::getInstance()->setHost(std::make_unique<DesktopHost>());
    harness_.step(3.0);
    EXPECT_THAT(wallet.payouts, IsEmpty());
}

TEST_F(DesktopHostTest, LeaderboardKeepsTheBestNormalScoreAsTheWorldBest) {
    zubrel::RecordManager* records = zubrel::RecordManager::getInstance();
    // Lets the answer to the request made by the new record manager arrive. With no scores
    // reported it is 0, which replaces the initial 999.
    harness_.step();
    EXPECT_EQ(records->getWorldBestScore(), 0);
    harness_.step();
    // The 9 is lower than the 14, and the 40 has 2 as its second argument instead of 0 and does
    // not count for the world best, so the result is 14.
    records->reportScore(14, 0);
    records->reportScore(9, 0);
    records->reportScore(40, 2);
    // Reporting a score does not refresh the cached value; that takes a new request and a frame
    // for its answer.
    records->getNetWorldBestScore();
    harness_.step();
    EXPECT_EQ(records->getWorldBestScore(), 14);
}

TEST_F(DesktopHostTest, DeviceIdIsMadeOnceAndKept) {
    const std::string id = AndroidHelper::getInstance()->getDeviceId();
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{32}"));
    // A new host and reloaded settings leave no copy of the id in memory, so an equal id has to
    // come from the store.
    AndroidHelper::getInstance()->setHost(std::make_unique<DesktopHost>());
    engine::SettingsStore::getInstance()->reload();
    EXPECT_EQ(AndroidHelper::getInstance()->getDeviceId(), id);
}

TEST_F(DesktopHostTest, CountryComesFromTheDeviceLanguage) {
    struct Case {
        const char* tag;
        const char* country;
    };
    // The country is the region part of the tag, in capitals: "de-at" gives "AT", and "zh-Hant-TW"
    // skips the four-letter script to reach "TW". A script without a region, as in "zh-Hans",
    // gives "none", and so does an empty tag.
    for (const Case& c : {Case{"pt-BR", "BR"}, Case{"de-at", "AT"}, Case{"zh-Hant-TW", "TW"},
                          Case{"zh-Hans", "none"}, Case{"en", "none"}, Case{"", "none"}}) {
        EXPECT_EQ(DesktopHost::countryOfLanguageTag(c.tag), c.country) << c.tag;
    }
    // The device language is shared by the whole program and is put back at the end for the tests
    // that follow.
    const std::string before = engine::Application::getDeviceLanguage();
    engine::Application::setDeviceLanguage("fr-CA");
    EXPECT_EQ(AndroidHelper::getInstance()->getCurrentCountryCode(), "CA");
    engine::Application::setDeviceLanguage(before);
}

TEST_F(DesktopHostTest, SharesAndTimeChecksAnswerOnTheNextFrame) {
    bool shared = false;
    bool confirmed = false;
    zubrel::TwitterController::getInstance()->shareToTwitter("text", "pic",
                                                             [&shared] { shared = true; });
    // A last payout of 0 means never paid, so the bonus is due and this check is sure to be
    // answered.
    AndroidHelper::getInstance()->getCurrentNetworkTime(0, [&confirmed] { confirmed = true; });
    // Neither callback may run inside the call that registers it.
    EXPECT_FALSE(shared || confirmed);
    harness_.step();
    EXPECT_TRUE(shared);
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(harness_.log().contains("short-message share \"text\" pic"));
}

TEST_F(DesktopHostTest, TheDailyBonusIsDueOnALaterLocalDayOnly) {
    // Local midnight of a day, found the way the host reads days: through the time zone.
    const std::time_t noon = 1700049600;
    std::tm local{};
    localtime_r(&noon, &local);
    // Clearing the time of day and reading the result back as local time gives the start of that
    // day in the zone of the machine running the test, so the rows do not depend on one fixed
    // zone.
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    const int64_t midnight = std::mktime(&local);
    struct Case {
        int64_t last;
        int64_t now;
        bool due;
    };
    // Calendar days count, not elapsed time: 120 seconds across midnight make a bonus due, while
    // 82740 seconds within one day do not.
    const Case cases[] = {
        {0, midnight + 60, true},                        // never paid
        {midnight + 60, midnight + 23 * 3600, false},    // the same day, hours later
        {midnight - 60, midnight + 60, true},            // two minutes apart, across midnight
        {midnight + 3600, midnight + 3600 - 60, false},  // a clock turned back
        {midnight - 5 * 86400, midnight + 60, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopHost::isDailyBonusDue(c.last, c.now), c.due) << c.last << " " << c.now;
    }
}

TEST_F(DesktopHostTest, TheNetworkTimeCheckAnswersOnlyWhenABonusIsDue) {
    int confirmed = 0;
    const int64_t now = engine::clock().unixSeconds();
    // A last payout at this very moment falls on today, so the check stays silent; nothing is
    // reported to the caller in that case.
    AndroidHelper::getInstance()->getCurrentNetworkTime(now, [&confirmed] { ++confirmed; });
    harness_.step();
    EXPECT_EQ(confirmed, 0);
    // Two days back is certain to be an earlier local day, even if one of the days is an hour
    // shorter or longer.
    AndroidHelper::getInstance()->getCurrentNetworkTime(now - 2 * 86400,
                                                        [&confirmed] { ++confirmed; });
    harness_.step();
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
