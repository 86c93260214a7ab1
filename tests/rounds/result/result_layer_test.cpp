/*
 * Checks the result panel outside of duels: what it shows, where its buttons lead and what it
 * leaves behind when it goes. A test first sets the settings, coins or host flags that the panel
 * is opened on, then opens it through the fixture, steps the clock and reads or taps nodes by
 * path. What happens beyond the panel is seen through the recorded audio and host calls, the log
 * and a social kit that only keeps records. Tests that leave the scene hold on to the old round
 * controller to compare it with the new one.
 */
#include "rounds/result_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/loading_layer.h"
#include "content/game_state/settings_keys.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/notification_center.h"
#include "engine/config/configuration.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/picture_renderer.h"
#include "engine/ui/text.h"
#include "platform/ad_controller.h"
#include "platform/facebook_controller.h"
#include "platform/record_manager.h"
#include "platform/social_kit.h"
#include "rounds/rate_layer.h"
#include "screens/shop_layer.h"
#include "tests/rounds/result/result_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using result_testing::kNow;
using zubrel::MasterMode;
using zubrel::NormalMode;
using zubrel::PerfectMode;
using zubrel::SkilledMode;
namespace settings = zubrel::settings;

// Shorthands for the two kinds of node read most here. The lookup casts, so a path that leads to
// another kind of node is reported just like a missing one.
class ResultPanel : public result_testing::ResultTest {
  protected:
    std::string text(const char* path) { return node<engine::ui::Text>(path)->getString(); }
    engine::ui::Button* button(const char* path) { return node<engine::ui::Button>(path); }
};

TEST_F(ResultPanel, ShowsTheRoundInTheFormOfItsMode) {
    // Saved before the panel opens, because open() passes the purse of that moment on to it.
    state()->saveCoin(57);
    for (const zubrel::GameType mode : {NormalMode, SkilledMode, PerfectMode, MasterMode}) {
        SCOPED_TRACE(mode);
        open(mode, 12, 30, false, 2);
        EXPECT_EQ(text("txt_score"), "12");
        EXPECT_EQ(text("txt_best_score"), "30");
        EXPECT_EQ(text("txt_score_title"), "Score");
        EXPECT_EQ(text("txt_best_score_title"), "Best");
        EXPECT_FALSE(node("new_record")->isVisible());
        EXPECT_FALSE(node("txt_new")->isVisible());
        // The new tag sits just right of the right-aligned best title.
        auto* bestTitle = node<engine::ui::Text>("txt_best_score_title");
        EXPECT_GE(node("txt_new")->getBoundingBox().minX(), bestTitle->getBoundingBox().maxX());
        if (mode == NormalMode) {
            EXPECT_EQ(text("txt_bonus"), "2");
            EXPECT_EQ(text("txt_total_coin"), "57");
            auto* bonus = node<engine::ui::Text>("txt_bonus");
            auto* coin = node<engine::Sprite>("sp_coin");
            // The row is placed from right to left: bonus, coin, plus. With the bonus at 300 and
            // 30 wide, the coin goes to 300 - 30 - 20 = 250; a coin 50 wide then puts the plus at
            // 250 - 40 = 210.
            EXPECT_FLOAT_EQ(coin->getPositionX(),
                            bonus->getPositionX() - bonus->getContentSize().width - 20);
            EXPECT_FLOAT_EQ(node("txt_plus")->getPositionX(),
                            coin->getPositionX() - 0.8F * coin->getContentSize().width);
        } else {
            // The three other modes are checked for the world's best. It is read from the record
            // manager, so the test does not depend on a fixed number.
            EXPECT_EQ(text("txt_world_title"), "World's best");
            EXPECT_EQ(text("txt_world_score"),
                      std::to_string(zubrel::RecordManager::getInstance()->getWorldBestScore()));
            EXPECT_TRUE(node("line_black_1")->isVisible());
            EXPECT_FLOAT_EQ(node("line_black_1")->getScaleY(), 2);
        }
        panel->removeFromParent();
    }
}

TEST_F(ResultPanel, ANewRecordShowsItsBannerAndPlaysItsSound) {
    open(NormalMode, 8, 8, true, 1);
    EXPECT_TRUE(node("new_record")->isVisible());
    // The count runs since boot and each test boots anew, so the 1 belongs to this panel.
    EXPECT_EQ(effectPlays("audio/new_record.mp3"), 1);
}

TEST_F(ResultPanel, TheMusicFadesByATenthEveryTenthOfASecondAndComesBackOnLeaving) {
    engine::audio().setBackgroundMusicVolume(0.5F);
    open(NormalMode, 3);
    // 0.125 seconds lies past the first tenth and before the second, so exactly one step of the
    // fade is due: 0.5 becomes 0.4.
    harness().step(0.125);
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.4F);
    // From 0.5 the fade needs five steps, about half a second, so by now it has reached silence.
    harness().step(1);
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0);
    // A fade still running at 0 would not change the volume, so the audio calls are counted:
    // during the next second there must be no more of them.
    const auto callsAfterFade = audio().calls().size();
    harness().step(1);
    EXPECT_EQ(audio().calls().size(), callsAfterFade) << "the fade goes on at silence";

    tapOn(button("buttons_0/btn_home"));
    // Leaving restores the volume found on opening, 0.5, and not full volume.
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.5F);
}

TEST_F(ResultPanel, AClosedPanelGivesTheMusicBack) {
    engine::audio().setBackgroundMusicVolume(1);
    open(SkilledMode, 3);
    harness().step(0.5);
    // Half a second of fading takes 1 down to about 0.5; the looser limit of 0.7 leaves room for
    // where the steps fall.
    EXPECT_LT(engine::audio().getBackgroundMusicVolume(), 0.7F);
    // No button is pressed here, so giving the music back must hang on the panel's going and not
    // on a button's handler.
    panel->removeFromParent();
    harness().step();
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 1);
}

TEST_F(ResultPanel, APanelThatCannotBeBuiltLeavesTheMusicAsItWas) {
    engine::audio().setBackgroundMusicVolume(0);  // sound switched off
    auto& files = *engine::FileUtils::getInstance();
    const std::string root = files.resourceRoot();
    const testing_support::TempDir empty;
    // With an empty directory as the root the layout cannot be found, which makes create() fail.
    files.setResourceRoot(empty.path());
    EXPECT_EQ(zubrel::ResultLayer::create(NormalMode), nullptr);
    // Put back before the check, since the file utilities are shared and later code needs the real
    // resources.
    files.setResourceRoot(root);
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0);
}

TEST_F(ResultPanel, OnEveryFourthResultRetryIgnoresTouchesForHalfASecond) {
    // Sets the flag that marks such a result directly, instead of playing four rounds.
    settings::write(settings::kIsAdTime, true);
    open(NormalMode, 3);
    // Half of the waiting time: the tap below must still be ignored.
    harness().step(0.25);
    tapOn(button("btn_retry"));
    EXPECT_TRUE(panelShown());
    // The second quarter completes the half second. The flag is then cleared, so the next result
    // does not wait again.
    harness().step(0.25);
    EXPECT_FALSE(settings::read(settings::kIsAdTime));
    tapOn(button("btn_retry"));
    EXPECT_FALSE(panelShown());
    // Retry starts another round on the same controller, without a new scene.
    EXPECT_FALSE(main().isRoundOver());
}

TEST_F(ResultPanel, TheChallengeButtonIsGreyAndInertUntilTheChallengesOpen) {
    for (const bool open_ : {false, true}) {
        SCOPED_TRACE(open_);
        // Written before each open(), so that the new panel is built with this value.
        settings::write(settings::kIsChallengeOpen, open_);
        open(NormalMode, 3);
        engine::ui::Button* challenge = button("buttons_0/btn_ch");
        EXPECT_EQ(challenge->isEnabled(), open_);
        const engine::Color3B expected =
            open_ ? engine::Color3B{255, 255, 255} : engine::Color3B{191, 191, 191};
        EXPECT_EQ(challenge->getColor(), expected);
        panel->removeFromParent();
    }
}

TEST_F(ResultPanel, FreeCoinsSlideInOnlyWhenAVideoCanPay) {
    struct Case {
        int secondsSinceReward;
        bool canShowAds;
        bool offered;
    };
    // Both conditions are needed: 61 seconds since the last reward with ads available offers the
    // coins, while 30 seconds or a host without ads does not.
    const Case cases[] = {{61, true, true}, {30, true, false}, {61, false, false}};
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsSinceReward);
        settings::write(settings::kRewardTime, kNow - c.secondsSinceReward);
        host->canShowAds = c.canShowAds;
        open(NormalMode, 3);
        engine::ui::Button* freeCoins = panel->getFreeCoinButton();
        const float half = freeCoins->getContentSize().width / 2;
        // With a window 720 wide and a button 160 wide, x is 640 when the coins are offered and
        // 800 when not, a whole button width further right. Out there the button is disabled as
        // well.
        EXPECT_FLOAT_EQ(freeCoins->getPositionX(), c.offered ? width - half : width + half);
        EXPECT_FLOAT_EQ(freeCoins->getPositionY(), button("btn_retry")->getPositionY() + 70);
        EXPECT_EQ(freeCoins->isEnabled(), c.offered);
        panel->removeFromParent();
    }
}

TEST_F(ResultPanel, TheFreeCoinsVideoPaysTheRoundController) {
    settings::write(settings::kRewardTime, kNow - 61);
    open(NormalMode, 3);
    tapOn(panel->getFreeCoinButton());
    EXPECT_EQ(hostCalls("playVideoAd()"), 1);
    // The reward goes to the round controller and not to the panel. The cast is needed because the
    // delegate is one of the controller's base classes, and the comparison has to be made on that
    // base's address.
    EXPECT_EQ(zubrel::AdController::getInstance()->getRewardDelegate(),
              static_cast<zubrel::RewardDelegate*>(&main()));
}

TEST_F(ResultPanel, MoreGamesSlidesInAndBlinks) {
    open(NormalMode, 3);
    engine::ui::Button* moreGames = panel->getMoreGamesButton();
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    const float half = moreGames->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(moreGames->getPositionY(), button("btn_retry")->getPositionY() - 50);
    // A quarter of a second is enough for the slide to end with the button flush against the right
    // side of the window.
    harness().step(0.25);
    EXPECT_FLOAT_EQ(moreGames->getPositionX(), width - half);
    harness().step(2);
    // The button's own actions have ended by now. The blink runs on one of its children, which is
    // why those are counted separately.
    EXPECT_EQ(moreGames->getNumberOfRunningActions(), 0U);
    const auto& pictures = moreGames->getChildren();
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(),
                            [](const engine::Node* picture) {
                                return picture->getNumberOfRunningActions() == 1;
                            }),
              1)
        << "the highlight blinks for good";
}

TEST_F(ResultPanel, TheResultIsTrackedAndMoreGamesOpensThePublishersPage) {
    // Has to exist before open(), since the event is logged while the panel opens.
    testing_support::LogCapture log;
    open(NormalMode, 3);
    EXPECT_TRUE(log.contains("info: analytics event \"display_result\""));
    engine::ui::Button* moreGames = panel->getMoreGamesButton();
    // The button slides in from the side, so the point to tap is worked out only after it has come
    // to rest.
    harness().step(2.5);
    harness().tap(moreGames->convertToWorldSpace(
        {moreGames->getContentSize().width / 2, moreGames->getContentSize().height / 2}));
    harness().step();
    EXPECT_TRUE(log.contains("sendMessageToJava ranvo_ludrix_dashboard_method"));
}

TEST_F(ResultPanel, TheDrinkShopWobblesWhileCoinsBuyADrink) {
    // 59 and 60 lie on either side of the price at which the wobble starts.
    for (const int coins : {59, 60}) {
        SCOPED_TRACE(coins);
        state()->saveCoin(coins);
        open(NormalMode, 3);
        engine::ui::Button* buy = button("buttons_0/btn_buy");
        EXPECT_EQ(buy->getNumberOfRunningActions(), coins >= 60 ? 1U : 0U);
        // 10 is below that price, so the wobble has to stop. The rotation must return to 0 too, or
        // the button would stay at the angle where the wobble was cut off.
        panel->adjustButtonsState(10);
        EXPECT_EQ(buy->getNumberOfRunningActions(), 0U);
        EXPECT_FLOAT_EQ(buy->getRotation(), 0);
        panel->removeFromParent();
    }
}

TEST_F(ResultPanel, TheBottomRowSpreadsOverTheWindowInSixths) {
    open(NormalMode, 3);
    // Five buttons on six equal parts leave one part free at each end: in a window 720 wide they
    // stand at 120, 240, 360, 480 and 600.
    const float sixth = engine::Director::getInstance()->getVisibleSize().width / 6;
    const char* row[] = {"btn_home", "btn_buy", "btn_ranking", "btn_ch", "btn_facebook"};
    for (int i = 0; i < 5; ++i) {
        const engine::Node* button = node(std::string("buttons_0/").append(row[i]).c_str());
        // Compared in world space, because the buttons are children of buttons_0 and their own
        // positions are relative to it.
        EXPECT_FLOAT_EQ(button->convertToWorldSpace({button->getContentSize().width / 2, 0}).x,
                        static_cast<float>(i + 1) * sixth)
            << row[i];
    }
}

TEST_F(ResultPanel, ThePanelTakesTheTouchesMeantForTheRound) {
    // Brings the round to the point where it waits for a touch; without that, a hold that changed
    // nothing would not prove that the panel caught it.
    main().resetCup();
    main().start();
    ASSERT_TRUE(main().isWaitingForTouch());
    open(NormalMode, 3);
    const int turns = main().getTurnsPlayed();
    harness().hold({180, 400}, 1.0);
    // Gives a turn that the hold might have started time to finish and be counted.
    harness().step(3);
    EXPECT_EQ(main().getTurnsPlayed(), turns);
}

TEST_F(ResultPanel, HomeBuildsANewMainSceneAndLeavesNormalModeBehind) {
    // Starts from another mode, so that the change to the normal one can be seen.
    open(SkilledMode, 3);
    // While the old controller is held, its address cannot be given to the new one, so different
    // pointers do mean different controllers.
    const engine::RefPtr<zubrel::MainLayer> old(&main());  // kept to compare after the switch
    tapOn(button("buttons_0/btn_home"));
    // The mode is reset by the tap itself, on the old controller; the new scene is looked for only
    // after the step.
    EXPECT_EQ(old->getGameType(), NormalMode);
    harness().step();
    EXPECT_NE(&main(), old.get());
}

TEST_F(ResultPanel, TheDrinkShopButtonReplacesTheSceneByTheShop) {
    open(NormalMode, 3);
    tapOn(button("buttons_0/btn_buy"));
    harness().step();
    EXPECT_NE(dynamic_cast<zubrel::ShopLayer*>(harness().scene()->getChildren().front()), nullptr)
        << "start-up installs the game's drink shop";
}

TEST_F(ResultPanel, WithoutADrinkShopTheButtonLeavesThePanelUp) {
    // Takes away the shop that start-up installed, so the button has nowhere to lead.
    zubrel::ResultLayer::setDrinkShopSceneFactory(nullptr);
    open(NormalMode, 3);
    tapOn(button("buttons_0/btn_buy"));
    harness().step();
    EXPECT_TRUE(panelShown());

    engine::Scene* shop = nullptr;
    // Installed while the panel is already up: the next press must find it, so the factory has to
    // be looked up on each press and not when the panel is built.
    zubrel::ResultLayer::setDrinkShopSceneFactory([&shop] {
        shop = engine::Scene::create();
        return shop;
    });
    tapOn(button("buttons_0/btn_buy"));
    harness().step();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(harness().scene(), shop);
}

TEST_F(ResultPanel, TheBackKeyGoesHomeFromANormalRound) {
    open(NormalMode, 3);
    const engine::RefPtr<zubrel::MainLayer> old(&main());  // kept to compare after the switch
    // The back key plays the same sound as a button, counted from here so that earlier plays do
    // not matter.
    const long sounds = effectPlays("audio/btn_default.mp3");
    harness().pressBack();
    harness().step();
    EXPECT_NE(&main(), old.get());
    EXPECT_EQ(effectPlays("audio/btn_default.mp3"), sounds + 1);
}

TEST_F(ResultPanel, RankingShowsTheLoadingOverlayAndSignsInFirst) {
    open(NormalMode, 3);
    tapOn(button("buttons_0/btn_ranking"));
    EXPECT_EQ(hostCalls("connectGoogle()"), 1);
    // The ranking must not be requested while the player is signed out; only the sign-in has gone
    // to the host so far.
    EXPECT_EQ(hostCalls("showRanking()"), 0);
    EXPECT_TRUE(harness().log().contains("google not connected"));
    // The overlay is a single shared instance, so having a parent is what shows that it is up.
    EXPECT_NE(zubrel::LoadingLayer::getInstance()->getParent(), nullptr);
}

TEST_F(ResultPanel, TheShortMessageShareCarriesTheScoreAndTheDrink) {
    open(NormalMode, 9);
    const long sounds = effectPlays("audio/btn_default.mp3");
    tapOn(node("btn_twitter"));
    // The recorded call is compared as a whole, so a change in the wording, the score or the drink
    // makes the count 0.
    EXPECT_EQ(hostCalls("shareToTwitter(I scored 9 in Sorvela! Can you beat me?," +
                        state()->getTheDrink() + ")"),
              1);
    EXPECT_EQ(effectPlays("audio/btn_default.mp3"), sounds) << "shares press silently";
}

// The kit's social side as the share and bind buttons reach it.
struct KitRecord {
    std::vector<zubrel::LinkShare> shares;
    int binds = 0;
};
// The kit shares the record with the test, so a kit left in the controller never points
// at a finished test's stack.
class RecordingKit final : public zubrel::SocialKit {
  public:
    explicit RecordingKit(std::shared_ptr<KitRecord> record) : record_(std::move(record)) {}
    // Keeps the share and drops both callbacks, so the game hears of neither success nor failure.
    void publishFacebookFeed(const zubrel::LinkShare& share, std::function<void()>,
                             std::function<void()>) override {
        record_->shares.push_back(share);
    }
    void bindFacebook(std::function<void()>, std::function<void()>) override { ++record_->binds; }
    // Answers as a signed-out player, for whom the bind button is expected to start a binding.
    bool isFacebookLogined() override { return false; }

  private:
    std::shared_ptr<KitRecord> record_;
};

TEST_F(ResultPanel, TheSocialShareAndBindGoThroughTheKit) {
    auto record = std::make_shared<KitRecord>();
    // Stays valid to the end of the test, because `record` keeps its share even though the kit
    // itself now belongs to the controller.
    KitRecord& kit = *record;
    zubrel::FacebookController::getInstance()->setSocialKit(std::make_unique<RecordingKit>(record));
    open(SkilledMode, 7);
    tapOn(node("btn_facebook"));
    // Asserted, not just expected, because the first share is read right after it.
    ASSERT_EQ(kit.shares.size(), 1U);
    EXPECT_EQ(kit.shares[0].contentTitle, "Can you beat me in Sorvela?");
    EXPECT_EQ(kit.shares[0].contentDescription, "I scored 7 in Sorvela! Can you beat me?");
    EXPECT_EQ(kit.shares[0].imageUrl,
              engine::Configuration::getInstance()->getString("share_picture_url"));
    tapOn(node("buttons_0/btn_facebook"));
    EXPECT_EQ(kit.binds, 1) << "not bound yet";
}

TEST_F(ResultPanel, APaidVideoFlipsThePanelCoinAndShowsThePurse) {
    state()->saveCoin(40);
    open(NormalMode, 3);
    // The purse grows only after the panel has opened with 40, so the 70 must be read when the
    // coin action runs.
    state()->saveCoin(70);
    panel->runAddCoinAction();
    EXPECT_EQ(text("txt_total_coin"), "70");
    // Taken after the call as the last child of the panel node; a child added there later would
    // make this pick the wrong one.
    engine::Node* coin = node("panel")->getChildren().back();
    // At 0.21875 seconds the coin is turned almost edge-on, under a tenth of its width; a quarter
    // of a second later it has its full width again.
    harness().step(0.21875);
    EXPECT_LT(coin->getScaleX(), 0.1F);
    harness().step(0.25);
    EXPECT_FLOAT_EQ(coin->getScaleX(), 1);
}

TEST_F(ResultPanel, RankingPicturesFollowTheHostUntilThePanelIsGone) {
    open(NormalMode, 3);
    engine::ui::Button* ranking = button("buttons_0/btn_ranking");
    // Compares textures and not file names: the one the button draws now with the one found for
    // the file. A button that draws no sprite counts as not showing it. The captured pointer is
    // good only while the panel is up.
    const auto shows = [ranking](const char* file) {
        auto* drawn = dynamic_cast<engine::Sprite*>(ranking->getRendererNormal()->getDrawnNode());
        return drawn && drawn->getTexture() ==
                            engine::ui::findPictureFrame(file, engine::ui::TextureResType::LOCAL)
                                ->getTexture();
    };
    EXPECT_TRUE(shows("texture/gam.png")) << "the host starts signed out";
    engine::NotificationCenter::getInstance()->postNotification("showRankImg");
    EXPECT_TRUE(shows("texture/vic.png"));
    engine::NotificationCenter::getInstance()->postNotification("showGameImg");
    EXPECT_TRUE(shows("texture/gam.png"));
    panel->removeFromParent();
    // Lets the removal finish, so that the last notification comes when the panel is gone. No
    // expectation follows it: the test passes if posting does not call into the old panel.
    harness().step();
    // A panel that is gone must not be reached.
    engine::NotificationCenter::getInstance()->postNotification("showRankImg");
}

}  // namespace
