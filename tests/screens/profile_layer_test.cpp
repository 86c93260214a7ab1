// The profile dialog over the settings screen: the player's record shown, the name saved and
// uploaded, the nationality list and its choice, the avatar rule and the back key.
#include "screens/profile_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "app/loading_layer.h"
#include "content/game_state/game_state.h"
#include "content/game_state/state_keys.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "online/duel_opponent.h"
#include "online/picture_cache.h"
#include "rounds/main_layer.h"
#include "screens/settings_layer.h"
#include "tests/screens/recording_sync.h"
#include "tests/screens/screen_fixture.h"

namespace {

using ::testing::ElementsAre;
using zubrel::GameState;
using zubrel::ProfileLayer;
using zubrel::SettingsLayer;

// Opens the profile the way a player does, through the button on the settings screen. The helpers
// look the layers up afresh on each call, so they follow scene changes and closings.
class ProfileTest : public screens_testing::ScreenTest {
  protected:
    ProfileTest() {
        zubrel::setProfileSync(std::make_unique<screens_testing::RecordingSync>(calls_));
        // The record is filled before any dialog opens, so that the dialog has known values to
        // show.
        GameState* state = GameState::getInstance();
        state->setUserName("Ann");
        state->setUserNationality("AT");
        state->setUserIcon("5");
    }
    ~ProfileTest() override {
        // Saving a name leaves the loading overlay up, so it is hidden here and does not outlast
        // the test.
        zubrel::LoadingLayer::hideLoadingLayer();
        zubrel::setProfileSync(nullptr);
    }

    // The settings layer is expected as the scene's first child; null means that another screen is
    // showing.
    SettingsLayer* settings() {
        return scene()->getChildren().empty()
                   ? nullptr
                   : dynamic_cast<SettingsLayer*>(scene()->getChildren().front());
    }
    // The settings screen with the profile opened from its button.
    ProfileLayer* openProfile() {
        engine::Director::getInstance()->replaceScene(SettingsLayer::createScene());
        // Lets the scene change take effect before settings() looks at the current scene.
        harness().step();
        tap(settings()->getChildByPath("Layer/profile_btn"));
        return profile();
    }
    // Null once the dialog has closed, which the tests use as their sign of closing. The settings
    // screen has to be showing.
    ProfileLayer* profile() {
        for (engine::Node* child : settings()->getChildren()) {
            if (auto* found = dynamic_cast<ProfileLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Needs the profile to be open.
    engine::Node* node(const char* path) { return profile()->getChildByPath(path); }
    // The marker keeps a missing or differently typed node apart from a text that is empty.
    std::string text(const char* path) {
        auto* shown = dynamic_cast<engine::ui::Text*>(node(path));
        return shown ? shown->getString() : "(no text)";
    }
    static bool showsFile(engine::Node* node, const std::string& file) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // Compares the sprite's texture with the cached one for that file. The check for a null
        // texture matters, since a sprite without one would otherwise match a file that is not in
        // the cache.
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == engine::TextureCache::getInstance()->getTextureForKey(file);
    }
    void tap(const engine::Node* target) {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(target, nullptr);
        const engine::Size size = target->getContentSize();
        // Half the content size is the node's centre in its own space: a 100 by 40 node is tapped
        // at (50, 20), converted to world space.
        harness().tap(target->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness().step();
    }
    // Looks among the scene's direct children, as the overlay lies beside the screen and not
    // inside it.
    bool overlayShown() {
        for (engine::Node* child : scene()->getChildren()) {
            if (dynamic_cast<zubrel::LoadingLayer*>(child)) {
                return true;
            }
        }
        return false;
    }
    bool onMainMenu() {
        return !scene()->getChildren().empty() &&
               dynamic_cast<zubrel::MainLayer*>(scene()->getChildren().front()) != nullptr;
    }

    std::vector<std::string> calls_;
};

TEST_F(ProfileTest, TheSettingsButtonOpensTheDialogShowingThePlayersRecord) {
    ProfileLayer* dialog = openProfile();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(settings()->isCovered());
    GameState* state = GameState::getInstance();
    EXPECT_EQ(text("Layer/title"), strings("profile"));
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(node("Layer/save_btn"))->getTitleText(),
              strings("save"));
    EXPECT_EQ(text("Layer/profile_info/name"), "Ann");
    EXPECT_EQ(dialog->getNameInput()->getString(), "Ann");
    EXPECT_EQ(text("Layer/national/nationality"), state->getCountryName("AT"));
    EXPECT_TRUE(showsFile(node("Layer/national/national_flag"), state->getCountryFlag("AT")));
    // The number in the icon names the built-in picture directly.
    EXPECT_TRUE(showsFile(node("Layer/profile_info/user_avatar"), zubrel::placeholderAvatarFile(5)))
        << "icon \"5\" shows built-in avatar 5";
}

TEST_F(ProfileTest, SavingANameShowsTheOverlayStoresItAndUploadsAndAnEmptyNameDoesNothing) {
    ProfileLayer* dialog = openProfile();
    ASSERT_NE(dialog, nullptr);
    // The field is emptied but the record still says "Ann", so an unwanted save would show as a
    // changed name.
    dialog->getNameInput()->setString("");
    tap(node("Layer/save_btn"));
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(GameState::getInstance()->getCurrentUserInfo().name, "Ann");

    // Holds two letters outside ASCII, written as UTF-8 bytes, which have to reach the record, the
    // stored value and the label unchanged.
    const std::string name = "Zo\xC3\xAB M\xC3\xBCller";
    dialog->getNameInput()->setString(name);
    tap(node("Layer/save_btn"));
    // Exactly one upload in all, so the tap with the empty name added none.
    EXPECT_THAT(calls_, ElementsAre("updateUserInfo"));
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(GameState::getInstance()->getCurrentUserInfo().name, name);
    EXPECT_EQ(GameState::getInstance()->getValue(zubrel::state_keys::kUserName), name);
    EXPECT_EQ(text("Layer/profile_info/name"), name);
}

TEST_F(ProfileTest, AChosenNationalityShowsWithinHalfASecondAndBackThenClosesOneLayerAPress) {
    ProfileLayer* dialog = openProfile();
    ASSERT_NE(dialog, nullptr);
    tap(node("Layer/national"));
    zubrel::NationalitySelectLayer* list = dialog->getOpenList();
    ASSERT_NE(list, nullptr) << "a tap on the nationality row opens the list";
    const std::vector<std::string>& codes = list->getCodes();
    const auto row = std::find(codes.begin(), codes.end(), "DE") - codes.begin();
    engine::RefPtr<engine::ui::TableViewCell> cell(engine::ui::TableViewCell::create());
    // The tag carries the chosen row to the list, as the cell is not one of the table's own.
    cell->setTag(static_cast<int>(row));
    list->tableCellTouched(list->getTable(), cell.get());
    EXPECT_THAT(calls_, ElementsAre("updateUserInfo"));
    // Long enough for the list's 0.2 s closing delay and for the dialog to show the choice.
    harness().step(0.5);
    GameState* state = GameState::getInstance();
    EXPECT_EQ(text("Layer/national/nationality"), state->getCountryName("DE"));
    EXPECT_TRUE(showsFile(node("Layer/national/national_flag"), state->getCountryFlag("DE")));
    EXPECT_EQ(dialog->getOpenList(), nullptr) << "the list closed itself";

    // Opened again, the back key closes the list and only the list.
    tap(node("Layer/national"));
    ASSERT_NE(dialog->getOpenList(), nullptr);
    harness().pressBack();
    harness().step();
    // The same dialog as before, not one closed and opened again.
    ASSERT_EQ(profile(), dialog);
    EXPECT_EQ(dialog->getOpenList(), nullptr);
    EXPECT_FALSE(dialog->isListOpen());
    // One step after the list closed, the profile already answers the back key, without the wait
    // that the settings screen needs.
    harness().pressBack();
    harness().step();
    EXPECT_EQ(profile(), nullptr);
    ASSERT_NE(settings(), nullptr) << "only the profile closed";
}

TEST_F(ProfileTest, BackClosesOnlyTheProfileAndASecondBackAfterTheGraceLeavesTheSettings) {
    ASSERT_NE(openProfile(), nullptr);
    harness().pressBack();
    harness().step();
    EXPECT_EQ(profile(), nullptr);
    ASSERT_NE(settings(), nullptr);
    // The settings screen stays covered for a moment after the profile closes. This wait outlasts
    // that, so the next press reaches it.
    harness().step(0.375);
    EXPECT_FALSE(settings()->isCovered());
    harness().pressBack();
    // Gives the change to the main menu time to happen.
    harness().step(0.125);
    EXPECT_TRUE(onMainMenu());
}

TEST_F(ProfileTest, TheAvatarRuleForEachKindOfIcon) {
    const std::string picture = "https://pictures.zubrel.example/avatars/0001.png";
    const std::vector<unsigned char> bytes =
        engine::FileUtils::getInstance()->getDataFromFile(zubrel::placeholderAvatarFile(3));
    ASSERT_FALSE(bytes.empty());
    // Stored under the picture's address before any dialog opens, so the picture can come from the
    // cache. The bytes are those of a built-in avatar, which makes them a real image.
    zubrel::PictureCache(engine::FileUtils::getInstance()->getWritablePath())
        .store(picture, std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const struct {
        std::string icon;
        // Whether the avatar gets a "NetImage" child.
        bool downloaded;
        int placeholder;  // 0: any of the twelve; -1: the layout's
    } cases[] = {
        {"12", false, 12}, {"0", false, 0}, {picture, true, -1}, {"javascript:alert(1)", false, -1},
        {"13", false, -1},
    };
    for (const auto& c : cases) {
        // Set before the profile opens; each case replaces the settings scene and so builds a new
        // dialog for its icon.
        GameState::getInstance()->setUserIcon(c.icon);
        ProfileLayer* dialog = openProfile();
        ASSERT_NE(dialog, nullptr) << c.icon;
        engine::Node* avatar = node("Layer/profile_info/user_avatar");
        EXPECT_EQ(avatar->getChildByName("NetImage") != nullptr, c.downloaded) << c.icon;
        // The length tells the long strings from the numbers: the "javascript:" text has 19
        // characters and gets a loader but no picture, while "13" has two and gets no loader.
        EXPECT_EQ(dialog->getAvatarLoader() != nullptr, c.downloaded || c.icon.size() > 10)
            << c.icon;
        // Ends as the number of the built-in avatar on show, or 0 if none matches.
        int shown = 0;
        for (int n = 1; n <= zubrel::kPlaceholderAvatars; ++n) {
            shown = showsFile(avatar, zubrel::placeholderAvatarFile(n)) ? n : shown;
        }
        if (c.placeholder > 0) {
            EXPECT_EQ(shown, c.placeholder) << c.icon;
        } else if (c.placeholder == 0) {
            // Icon "0" fixes no particular picture, so any built-in one will do.
            EXPECT_GE(shown, 1) << c.icon;
        } else {
            // The layout comes with avatar 1. That holds for the downloaded picture too, which is
            // shown by a child and leaves the avatar's own texture alone.
            EXPECT_EQ(shown, 1) << c.icon << ": the layout's own picture stays";
        }
    }
}

}  // namespace
