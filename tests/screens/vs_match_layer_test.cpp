// The duel's matchmaking screen: energy, the answer, errors, the friend code and the back key.
#include <algorithm>
#include <string>

#include "app/common_dialog.h"
#include "app/profile_sync.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/base/clock.h"
#include "engine/config/configuration.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "platform/social_kit.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "screens/profile_layer.h"
#include "screens/shop_buy_layer.h"
#include "screens/vs_match_layer.h"
#include "screens/vs_user_layer.h"
#include "tests/platform/recording_host.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using zubrel::GameState;
using zubrel::MainLayer;
using zubrel::VSMatchLayer;

// The two raw strings join into one JSON answer with error 0. Its time_seq is deliberately uneven:
// "1.5,2" holds a fraction and one entry fewer than the three heights, which the first test relies
// on.
constexpr const char* kOpponent =
    R"({"error":0,"msg":"","user":{"uid":"55","name":"Ola","rank":"7","nationality":"NO",)"
    R"("cup_seq":"0","icon":"0","id":"42","height_seq":"12,30,7","time_seq":"1.5,2"}})";

class Matchmaking : public screens_testing::ScreenTest {
  protected:
    // The round is expected to be the scene's first child, and it is looked up again on each call
    // because leaving for the menu replaces the scene. The cast gives null when that child is
    // something else.
    MainLayer* round() {
        return dynamic_cast<MainLayer*>(harness().scene()->getChildren().front());
    }
    // Looks at direct children only and returns the first match, or null. The parent passed in
    // therefore states where a layer must hang: the round, the scene or the match screen.
    template <typename T>
    T* child(engine::Node* parent) {
        for (engine::Node* node : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(node)) {
                return found;
            }
        }
        return nullptr;
    }
    // The pointer comes from a fresh lookup after a short step, so it is null when the round did
    // not put up the screen. Callers assert on it before use.
    VSMatchLayer* open() {
        round()->showVSMatchLayer();
        harness().step(0.1);
        return screen();
    }
    // Being a lookup and not a stored pointer, this turns null once the screen has removed itself.
    VSMatchLayer* screen() { return child<VSMatchLayer>(round()); }
    // A dialog over the screen has just closed by back: the screen takes the key after the grace.
    void expectBackGoesHomeOnceUncovered(const VSMatchLayer& layer) {
        // The grace after a dialog closes must be over within these 0.375 seconds, or the back
        // press below would still be ignored.
        harness().step(0.375);
        EXPECT_FALSE(layer.isCovered());
        engine::Scene* before = harness().scene();
        harness().pressBack();
        harness().step(0.5);
        EXPECT_NE(harness().scene(), before) << "then back leaves for the menu";
    }
    engine::Node* node(const char* path) {
        return screen() ? screen()->getChildByPath(path) : nullptr;
    }
    // The button sits one level below the screen's own children, so each of them is asked by name
    // and the first that has it decides. A missing button reads the same as a hidden one, and the
    // screen itself must exist.
    bool matchButtonShown() {
        for (engine::Node* layer : screen()->getChildren()) {
            if (engine::Node* button = layer->getChildByName("btn_match")) {
                return button->isVisible();
            }
        }
        return false;
    }
    // Sets the count and the refill time together so that they agree. For a count of 2 the energy
    // is full kMaxEnergy - 2 points from now, each taking kSecondsPerEnergy, so recomputing the
    // count from the time gives 2 again.
    static void setEnergy(int count) {
        GameState::getInstance()->setEnergyCount(count);
        // Regeneration reaches the count only now: full when the missing points are back.
        const int64_t fullTime =
            engine::clock().unixSeconds() +
            int64_t{GameState::kMaxEnergy - count} * GameState::kSecondsPerEnergy;
        GameState::getInstance()->setEnergyFullTime(static_cast<int>(fullTime));
    }
    // The shop panel is added to the round, beside the match screen, so the round's children are
    // counted. A count rather than a lookup also catches a panel opened twice.
    int shopPanels() {
        const auto& children = round()->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](auto* c) {
            return dynamic_cast<zubrel::ShopBuyLayer*>(c) != nullptr;
        }));
    }
    // The common dialog hangs on the scene itself, not on the round or the match screen.
    zubrel::CommonDialog* dialog() { return child<zubrel::CommonDialog>(harness().scene()); }
};

TEST_F(Matchmaking, ExactlyTwoEnergyMatchesLeavesNoneAndStartsTheDuel) {
    // A match costs two points, so this is the smallest count that can pay for one.
    setEnergy(2);
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->btnMatchClicked();
    EXPECT_TRUE(layer->isMatching());
    EXPECT_FALSE(matchButtonShown());
    engine::HttpResponse response = engine::HttpResponse::answered(kOpponent);
    // The answer goes straight into the completion handler, so the outcome does not depend on a
    // server.
    layer->onRequestMatchDataComplete(response);
    harness().step(1.0);
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 0);
    const zubrel::Person& opponent = layer->getOpponent();
    EXPECT_EQ(opponent.heights, (std::vector<int>{12, 30, 7}));
    // From "1.5,2" the fraction is cut to 1, the 2 stays, and a 0 fills the third place so that
    // each of the three heights has a time.
    EXPECT_EQ(opponent.times, (std::vector<int>{1, 2, 0}));
    const int placeholder = zubrel::settings::read(zubrel::settings::kRandNum);
    EXPECT_GE(placeholder, 1);
    EXPECT_LE(placeholder, 12);
    // By the end of this step the screen has left the round, so layer and the opponent reference
    // must not be used any more. The checks below go through screen() and round() instead.
    harness().step(3.0);
    EXPECT_EQ(screen(), nullptr) << "the screen removes itself once the duel starts";
    EXPECT_EQ(round()->getGameType(), zubrel::PvpMode);
    EXPECT_EQ(round()->getPlayer().name, "Ola");
    EXPECT_NE(round()->getPVPCoverLayer(), nullptr);
}

TEST_F(Matchmaking, WithOneEnergyTheShopOpensAndNothingIsSent) {
    // One point short of the price of two.
    setEnergy(1);
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->btnMatchClicked();
    EXPECT_FALSE(layer->isMatching());
    // The refusal comes before the screen switches to its matching state: the button stays visible
    // and the point is kept.
    EXPECT_TRUE(matchButtonShown());
    EXPECT_EQ(shopPanels(), 1);
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 1);
}

TEST_F(Matchmaking, BackWhileMatchingDoesNothingAndOnTheIdleScreenGoesHome) {
    setEnergy(5);
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->btnMatchClicked();
    harness().pressBack();
    harness().step(0.1);
    EXPECT_EQ(screen(), layer) << "ignored while matching";
    // Cancelling returns the screen to idle with its button shown. Only then does the same back
    // key, ignored a moment earlier, leave for the menu.
    layer->cancelMatch();
    EXPECT_TRUE(matchButtonShown());
    engine::Scene* before = harness().scene();
    harness().pressBack();
    harness().step(0.5);
    EXPECT_NE(harness().scene(), before) << "a new main scene";
}

TEST_F(Matchmaking, RetryAfterAFailedTargetMatchReopensTheEmptyFriendDialog) {
    setEnergy(5);
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->setPVPUserData("12345678", false);
    engine::HttpResponse response =
        engine::HttpResponse::answered(R"({"error":4,"msg":"No such player"})");
    // A non-zero error brings up a dialog with the server's own msg as its text, and the energy
    // stays at 5.
    layer->onrequestMatchTargetDataComplete(response);
    zubrel::CommonDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContent()->getString(), "No such player");
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 5) << "nothing is spent";
    const engine::Size size = shown->getBtn2()->getContentSize();
    // The middle of the button in its own coordinates is turned into a world point, because the
    // tap is given in world space.
    harness().tap(shown->getBtn2()->convertToWorldSpace({size.width / 2, size.height / 2}));
    harness().step(1.0);
    // The friend dialog is a child of the match screen, and the code tried before must not be
    // carried over into its field.
    zubrel::VSUserLayer* friendDialog = child<zubrel::VSUserLayer>(layer);
    ASSERT_NE(friendDialog, nullptr);
    EXPECT_EQ(friendDialog->getCodeField()->getString(), "");
    EXPECT_FALSE(layer->isMatching());
}

TEST_F(Matchmaking, TheFriendDialogShowsTheOwnCodePaddedAndWantsEightCharacters) {
    // Two digits, so the shown code needs six leading zeros to reach eight characters.
    GameState::getInstance()->getCurrentUserInfo().gid = "42";
    setEnergy(5);
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->btnMatchFriendClicked();
    zubrel::VSUserLayer* friendDialog = child<zubrel::VSUserLayer>(layer);
    ASSERT_NE(friendDialog, nullptr);
    // The loaded layout is the friend dialog's last child, so the path starts from there.
    auto* code = dynamic_cast<engine::ui::Text*>(
        friendDialog->getChildren().back()->getChildByPath("panel/user_vs_code"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->getString(), "00000042");
    friendDialog->getCodeField()->setString("1234");
    // Four characters are half of what is wanted: OK neither starts a match nor closes the dialog.
    friendDialog->btnOKClicked();
    EXPECT_FALSE(layer->isMatching()) << "a short code sends nothing";
    EXPECT_NE(child<zubrel::VSUserLayer>(layer), nullptr);
}

// The kit's social side, as the code's share reaches it; the record outlives the kit.
class SharingKit final : public zubrel::SocialKit {
  public:
    // The controller takes ownership of the kit, so the list is shared: the test's own pointer
    // keeps it readable whatever happens to the kit.
    explicit SharingKit(std::shared_ptr<std::vector<zubrel::LinkShare>> shares)
        : shares_(std::move(shares)) {}
    // Neither callback is run, so a test sees just the request to share and no outcome of it.
    void publishFacebookFeed(const zubrel::LinkShare& share, std::function<void()>,
                             std::function<void()>) override {
        shares_->push_back(share);
    }
    void bindFacebook(std::function<void()>, std::function<void()>) override {}
    // Reports no login, which shows that sharing the code does not need one.
    bool isFacebookLogined() override { return false; }

  private:
    std::shared_ptr<std::vector<zubrel::LinkShare>> shares_;
};

TEST_F(Matchmaking, TheFriendDialogSharesTheOwnCodeOnBothNetworksAndIsTracked) {
    // The capture must exist before the dialog is opened, because the event is logged by that
    // click.
    testing_support::LogCapture log;
    auto host = std::make_shared<platform_testing::HostRecord>();
    zubrel::AndroidHelper::getInstance()->setHost(
        std::make_unique<platform_testing::RecordingHost>(host));
    auto shares = std::make_shared<std::vector<zubrel::LinkShare>>();
    zubrel::FacebookController::getInstance()->setSocialKit(std::make_unique<SharingKit>(shares));
    GameState::getInstance()->getCurrentUserInfo().gid = "42";
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->btnMatchFriendClicked();
    EXPECT_TRUE(log.contains("info: analytics event \"show_vsfriend_dialog\""));
    zubrel::VSUserLayer* friendDialog = child<zubrel::VSUserLayer>(layer);
    ASSERT_NE(friendDialog, nullptr);
    engine::Node* panel = friendDialog->getChildren().back()->getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"btn_facebook", "btn_twitter"}) {
        auto* button = dynamic_cast<engine::ui::Button*>(panel->getChildByName(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
    }

    friendDialog->btnFacebookClicked();
    ASSERT_EQ(shares->size(), 1u);
    EXPECT_EQ(shares->front().contentTitle, "Can you beat me in Sorvela?");
    EXPECT_EQ(shares->front().contentDescription, "Beat me in Sorvela! My code: 00000042");
    EXPECT_EQ(shares->front().imageUrl,
              engine::Configuration::getInstance()->getString("share_picture_url"));
    friendDialog->btnTwitterClicked();
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(),
                         "shareToTwitter(Beat me in Sorvela! My code: 00000042,vs_share)"),
              1);
    // The controller is a singleton and would otherwise carry this kit into later tests.
    zubrel::FacebookController::destroyInstance();
}

TEST_F(Matchmaking, AFoundOpponentIsTrackedByHowItWasFound) {
    // Enough for both passes at two points each.
    setEnergy(10);
    const struct {
        bool target;
        const char* event;
    } cases[] = {{false, "play_vs"}, {true, "play_vsfriend"}};
    for (const auto& c : cases) {
        // Each pass has its own capture, so an event from the first cannot satisfy the second.
        testing_support::LogCapture log;
        VSMatchLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        engine::HttpResponse response = engine::HttpResponse::answered(kOpponent);
        if (c.target) {
            layer->onrequestMatchTargetDataComplete(response);
        } else {
            layer->onRequestMatchDataComplete(response);
        }
        EXPECT_TRUE(log.contains(std::string("info: analytics event \"") + c.event + "\""))
            << c.event;
        // Long enough for the duel to start and the screen to remove itself, so the next open()
        // cannot find the old one.
        harness().step(5.0);
    }
}

class CountingSync final : public zubrel::ProfileSync {
  public:
    // The counter belongs to the test and is held by reference, so it must outlive this object.
    explicit CountingSync(int& uploads) : uploads_(uploads) {}
    void updateUserInfo() override { ++uploads_; }
    void getRAnvoUserInfo() override {}
    void getUserInfoFromServer() override {}
    void getAppAnnouncement() override {}

  private:
    int& uploads_;
};

TEST_F(Matchmaking, AProfileTheFirstLoginDidNotUploadGoesUpWhenTheScreenOpens) {
    for (const bool pending : {false, true}) {
        int uploads = 0;
        zubrel::setProfileSync(std::make_unique<CountingSync>(uploads));
        zubrel::settings::write(zubrel::settings::kIsFirstInitUserInfo, pending);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(uploads, pending ? 1 : 0) << pending;
        // child() returns the first match, so the old screen has to go before the next pass opens
        // another.
        screen()->removeFromParent();
        // Takes the counting sync out of use before the uploads variable it refers to goes out of
        // scope at the end of the pass.
        zubrel::setProfileSync(nullptr);
    }
}

// The kit's analytics: what the desktop kit logs for each event.
bool tracked(const testing_support::LogCapture& log, const std::string& event) {
    // The closing quote is part of the search, so "play_vs" is not found in a line about
    // "play_vsfriend".
    return log.contains("info: analytics event \"" + event + "\"");
}

TEST_F(Matchmaking, OpeningTheScreenIsTracked) {
    // Drops what was logged before the screen opened, so the event can only come from opening it.
    harness().log().clear();
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(tracked(harness().log(), "show_vsmatch"));
}

TEST_F(Matchmaking, AFailedMatchIsNotTracked) {
    setEnergy(10);
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->btnMatchClicked();
    engine::HttpResponse response =
        engine::HttpResponse::answered(R"({"error":3,"msg":"no opponent"})");
    layer->onRequestMatchDataComplete(response);
    EXPECT_FALSE(tracked(harness().log(), "play_vs"));
    // The click alone must not cost anything: with an error as the answer all ten points are still
    // there.
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 10);
}

TEST_F(Matchmaking, TheProfileButtonOpensTheProfileAndItsBackKeyLeavesTheScreenUp) {
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    auto* button = dynamic_cast<engine::ui::Button*>(node("Layer/btn_profile"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    const engine::Size size = button->getContentSize();
    harness().tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    harness().step();
    ASSERT_NE(child<zubrel::ProfileLayer>(layer), nullptr);
    // While covered, the screen leaves the back key to the layer above it. Without this one press
    // would close the profile and also leave for the menu.
    EXPECT_TRUE(layer->isCovered());
    harness().pressBack();
    harness().step();
    EXPECT_EQ(child<zubrel::ProfileLayer>(layer), nullptr);
    EXPECT_EQ(screen(), layer) << "only the profile closed";
    expectBackGoesHomeOnceUncovered(*layer);
}

TEST_F(Matchmaking, BackOnTheFriendDialogClosesOnlyTheDialogEvenWhenReopenedAtOnce) {
    VSMatchLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->btnMatchFriendClicked();
    harness().step();
    EXPECT_TRUE(layer->isCovered());
    harness().pressBack();
    harness().step();
    EXPECT_EQ(child<zubrel::VSUserLayer>(layer), nullptr);
    EXPECT_EQ(screen(), layer) << "only the dialog closed";

    // Opened again within the grace: the earlier close must not uncover the new dialog.
    harness().step(0.1);
    layer->btnMatchFriendClicked();
    // About 0.475 seconds have now passed since the first close, longer than the grace, so an
    // uncovering still pending from it would have happened by now.
    harness().step(0.375);
    EXPECT_TRUE(layer->isCovered());
    harness().pressBack();
    harness().step();
    EXPECT_EQ(child<zubrel::VSUserLayer>(layer), nullptr);
    EXPECT_EQ(screen(), layer) << "the second dialog closed, the screen stayed";

    expectBackGoesHomeOnceUncovered(*layer);
}

}  // namespace
