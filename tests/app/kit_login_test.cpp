// The kit's start-up and the account handlers, with the desktop kit answering through the
// real bridge: the three first-login branches, the announcement after every login, and a
// new login after a logout.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/profile_sync.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/game_state/state_keys.h"
#include "platform/desktop_kit.h"
#include "platform/vq_platform_ludrix_helper.h"
#include "tests/support/game_boot.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing_support::GameBoot;
using testing_support::TempDir;
using zubrel::GameState;
namespace settings = zubrel::settings;

// Kept apart from the recorder because setProfileSync() takes ownership of that object. The shared
// pointer lets the test read the calls whatever happens to the recorder, and lets several boots
// write to one list.
struct SyncRecord {
    std::vector<std::string> calls;
};

class RecordingSync final : public zubrel::ProfileSync {
  public:
    explicit RecordingSync(std::shared_ptr<SyncRecord> record) : record_(std::move(record)) {}
    void updateUserInfo() override { record_->calls.emplace_back("updateUserInfo"); }
    void getRAnvoUserInfo() override { record_->calls.emplace_back("getRAnvoUserInfo"); }
    void getUserInfoFromServer() override { record_->calls.emplace_back("getUserInfoFromServer"); }
    void getAppAnnouncement() override { record_->calls.emplace_back("getAppAnnouncement"); }

  private:
    std::shared_ptr<SyncRecord> record_;
};

// Boots the game with the settings given and a recorder for the profile requests.
class KitLoginTest : public ::testing::Test {
  protected:
    // Each boot starts as a fresh installation.
    void boot(bool firstInfo, bool firstIcon) {
        // The running game goes before the folder it was started on is replaced.
        game_.reset();
        data_ = std::make_unique<TempDir>();
        game_ = std::make_unique<GameBoot>(*data_, "de-DE");
        // The flags and the recorder are put in place between creating the game and reaching the
        // main scene, so the login finds them ready.
        settings::write(settings::kIsFirstInitUserInfo, firstInfo);
        settings::write(settings::kIsFirstInitUserIcon, firstIcon);
        zubrel::setProfileSync(std::make_unique<RecordingSync>(sync_));
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after boot() still run.
        ASSERT_TRUE(game_->reachMainScene());
        game_->harness().step(0.125);
    }

    ~KitLoginTest() override {
        // The game is destroyed while a recorder is still installed; only then is the recorder
        // taken away.
        game_.reset();
        zubrel::setProfileSync(nullptr);
    }

    std::unique_ptr<TempDir> data_;
    std::shared_ptr<SyncRecord> sync_ = std::make_shared<SyncRecord>();
    std::unique_ptr<GameBoot> game_;
};

TEST_F(KitLoginTest, EachFirstLoginBranchSendsItsRequestsAndTheAnnouncementFollows) {
    struct Case {
        bool firstInfo;
        bool firstIcon;
        std::vector<std::string> calls;
        bool nameFromKit;
        bool iconDrawn;
    };
    // The icon flag alone is enough for the first-login requests. The first-info flag decides in
    // addition whether the name comes from the kit, so the second row draws an icon but keeps the
    // name untouched.
    const std::vector<Case> cases{
        {true, true, {"updateUserInfo", "getRAnvoUserInfo", "getAppAnnouncement"}, true, true},
        {false, true, {"updateUserInfo", "getRAnvoUserInfo", "getAppAnnouncement"}, false, true},
        {false, false, {"getUserInfoFromServer", "getAppAnnouncement"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firstInfo << c.firstIcon);
        // All boots write to the same record, so the calls of the previous case have to go first.
        sync_->calls.clear();
        boot(c.firstInfo, c.firstIcon);
        EXPECT_THAT(sync_->calls, ElementsAreArray(c.calls));
        GameState* state = GameState::getInstance();
        EXPECT_EQ(state->getRVid(), zubrel::DesktopKit::userId());
        const zubrel::Person& player = state->getCurrentUserInfo();
        // Comparing the equality with a bool checks both directions: the kit's name must be there
        // when expected and must be absent otherwise.
        EXPECT_EQ(player.name == zubrel::DesktopKit::userName(), c.nameFromKit);
        EXPECT_EQ(state->getValue(zubrel::state_keys::kUserName) == zubrel::DesktopKit::userName(),
                  c.nameFromKit);
        if (c.nameFromKit) {
            // The nationality is the region part of the "de-DE" the game was booted with.
            EXPECT_EQ(player.nationality, "DE");
            EXPECT_EQ(state->getValue(zubrel::state_keys::kUserNationality), "DE");
        }
        if (c.iconDrawn) {
            // The icon is stored as text. std::stoi throws if it holds no number, which also fails
            // the test.
            const int icon = std::stoi(player.icon);
            EXPECT_GE(icon, 1);
            EXPECT_LE(icon, 12);
        }
        // The icon flag stays set only in the first row. With first-info already false, as in the
        // second row, the login clears it; in the third it was false from the start.
        EXPECT_EQ(settings::read(settings::kIsFirstInitUserIcon), c.firstIcon && c.firstInfo);
    }
}

TEST_F(KitLoginTest, ALogoutLogsInAgainAndASetUpPlayerIsOnlyFetched) {
    boot(true, true);
    // Clearing both flags makes the player count as set up, so the login after the logout should
    // fetch instead of sending the first-login requests.
    settings::write(settings::kIsFirstInitUserInfo, false);
    settings::write(settings::kIsFirstInitUserIcon, false);
    sync_->calls.clear();
    const std::size_t standing = zubrel::VQPlatformLudrixHelper::stubCount();
    // The text is handed to the bridge's message handler as the report of a finished logout, and
    // the new login must follow without any further call from here.
    zubrel::VQPlatformLudrixHelper::handleMessageText(
        R"({"ranvo_ludrix_method":"ranvo_ludrix_finish_logout_method"})");
    game_->harness().step(0.125);
    EXPECT_THAT(sync_->calls, ElementsAre("getUserInfoFromServer", "getAppAnnouncement"));
    // An equal count shows that the logout and new login left no additional stub behind.
    EXPECT_EQ(zubrel::VQPlatformLudrixHelper::stubCount(), standing);
}

}  // namespace
