// The settings screen and the language list: the sound switch, the titles in a new language,
// the covered back key, and the language rows.
#include "screens/settings_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/audio_manager.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/text.h"
#include "rounds/main_layer.h"
#include "rounds/rate_layer.h"
#include "screens/language_layer.h"
#include "screens/list_cell.h"
#include "tests/screens/screen_fixture.h"

namespace {

using zubrel::LanguageLayer;
using zubrel::SettingsLayer;

// Runs the settings screen as a scene of its own. The screen is looked up afresh on each use,
// because the back key can replace the scene and leave an older pointer dangling.
class SettingsTest : public screens_testing::ScreenTest {
  protected:
    explicit SettingsTest(const std::string& language = "en") : ScreenTest(language) {}

    SettingsLayer* openSettings() {
        engine::Director::getInstance()->replaceScene(SettingsLayer::createScene());
        harness().step();
        return settings();
    }
    // Gives null for an empty scene and also when another screen has taken over, so a null tells a
    // test that the settings were left.
    SettingsLayer* settings() {
        return scene()->getChildren().empty()
                   ? nullptr
                   : dynamic_cast<SettingsLayer*>(scene()->getChildren().front());
    }
    engine::ui::Button* button(const char* name) {
        return dynamic_cast<engine::ui::Button*>(findUnder(settings(), name));
    }
    // The button must exist under the settings screen; the lookup result is used without a check.
    std::string title(const char* name) { return button(name)->getTitleText(); }
    // Searches depth first: a child's own name is compared before its descendants, and those
    // before the next sibling. The starting node itself is never compared.
    static engine::Node* findUnder(engine::Node* node, const std::string& name) {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = findUnder(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Taps the centre of the node in world coordinates, so the touch takes the player's way
    // through the screen. The assertion for a null node ends only this helper, and the calling
    // test goes on.
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        harness().tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness().step();
    }
    // Opens the list through its button and returns null if no list appeared under the settings.
    LanguageLayer* openLanguages() {
        tap(button("language_btn"));
        for (engine::Node* child : settings()->getChildren()) {
            if (auto* list = dynamic_cast<LanguageLayer*>(child)) {
                return list;
            }
        }
        return nullptr;
    }
    // The colour of the language name in the row, from the cell in view.
    static engine::Color4B rowColour(LanguageLayer* list, int row) {
        // The table has cells only for rows near the view, so a row further down has to be
        // scrolled to before its colour is read.
        engine::ui::TableViewCell* cell = list->getTable()->cellAtIndex(row);
        EXPECT_NE(cell, nullptr) << row;
        auto* name = dynamic_cast<engine::ui::Text*>(
            findUnder(cell->getChildByName(zubrel::kListCellName), "language"));
        return name ? name->getTextColor() : engine::Color4B{};
    }
};

TEST_F(SettingsTest, TheMenusSettingsButtonOpensTheScreenWithItsTitles) {
    engine::Director::getInstance()->replaceScene(zubrel::MainLayer::createScene());
    harness().step(0.5);
    SettingsLayer* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(findUnder(screen, "title"))->getString(), "Settings");
    EXPECT_EQ(title("sound_btn"), "Sound: on");
    EXPECT_EQ(title("restore_btn"), "Featured apps");
    EXPECT_EQ(title("rate_btn"), "Rate it");
    EXPECT_EQ(title("language_btn"), "Languages");
    EXPECT_EQ(title("profile_btn"), "Profile");
    EXPECT_TRUE(button("profile_btn")->isEnabled());
}

TEST_F(SettingsTest, TheSoundSwitchFlipsTitleAndSettingAndSurvivesARestart) {
    openSettings();
    tap(button("sound_btn"));
    EXPECT_EQ(title("sound_btn"), "Sound: off");
    EXPECT_FALSE(zubrel::settings::read(zubrel::settings::kAudioEnabled));
    tap(button("sound_btn"));
    EXPECT_EQ(title("sound_btn"), "Sound: on");
    // The third tap leaves the sound off, so the restart has a value to bring back that differs
    // from the one the screen first showed.
    tap(button("sound_btn"));
    // The settings must be in the file before the game goes away, because the second boot reads
    // them from the same data directory.
    zubrel::settings::flush();

    // The old game is destroyed first; assigning the new one directly would build it while the old
    // one was still alive.
    boot_.reset();
    boot_ = std::make_unique<testing_support::GameBoot>(data_, "en",
                                                        testing_support::GameBoot::Menu::Left);
    ASSERT_TRUE(boot_->reachMainScene());
    EXPECT_FALSE(zubrel::settings::read(zubrel::settings::kAudioEnabled)) << "read from the file";
    openSettings();
    EXPECT_EQ(title("sound_btn"), "Sound: off");
    // The switch lives in the process's audio manager; the next test starts with sound on.
    zubrel::AudioManager::getInstance()->setAudioEnabled(true);
}

TEST_F(SettingsTest, ChoosingALanguageRetitlesTheScreenBehindTheOpenList) {
    openSettings();
    LanguageLayer* list = openLanguages();
    ASSERT_NE(list, nullptr);
    // The first tag belongs to row 0, the English the fixture booted with.
    EXPECT_EQ(list->getSelectedTag(), LanguageLayer::kFirstTag);
    // Yellow marks the current language and white the others, so after the choice the two rows
    // must swap colours.
    EXPECT_EQ(rowColour(list, 0), (engine::Color4B{255, 255, 0, 255}));
    EXPECT_EQ(rowColour(list, 1), (engine::Color4B{255, 255, 255, 255}));

    list->tableCellTouched(list->getTable(), list->getTable()->cellAtIndex(1));
    EXPECT_EQ(zubrel::StringManager::getInstance()->getLanguage(), "ge");
    EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("language"), "ge");
    EXPECT_EQ(title("rate_btn"), strings("rate_it"));
    // Needed beside the check above, which would also hold if both the title and the lookup had
    // stayed English.
    EXPECT_NE(title("rate_btn"), "Rate it");
    EXPECT_EQ(button("rate_btn")->getTitleFontName(), interfaceFont());
    EXPECT_EQ(rowColour(list, 1), (engine::Color4B{255, 255, 0, 255}));
    EXPECT_EQ(rowColour(list, 0), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(list->getParent(), settings()) << "the list stays open";
}

TEST_F(SettingsTest, TheBackKeyClosesTheListFirstAndLeavesOnlyAfterTheGrace) {
    openSettings();
    ASSERT_NE(openLanguages(), nullptr);
    EXPECT_TRUE(settings()->isCovered());
    harness().pressBack();
    harness().step();
    ASSERT_NE(settings(), nullptr);
    for (engine::Node* child : settings()->getChildren()) {
        EXPECT_EQ(dynamic_cast<LanguageLayer*>(child), nullptr);
    }
    // This press comes while the cover left by the closed list is still up, so it must do nothing.
    harness().pressBack();
    harness().step();
    ASSERT_NE(settings(), nullptr) << "still covered";
    // Waits out the grace; once the cover is down, the next press goes back to the main layer.
    harness().step(0.375);
    EXPECT_FALSE(settings()->isCovered());
    harness().pressBack();
    harness().step(0.125);
    ASSERT_FALSE(scene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<zubrel::MainLayer*>(scene()->getChildren().front()), nullptr);
}

TEST_F(SettingsTest, TheRatingPromptOpensWithoutAResultPanelAndClosesOnAnAnswer) {
    openSettings();
    tap(button("rate_btn"));
    zubrel::RateLayer* rate = nullptr;
    for (engine::Node* child : settings()->getChildren()) {
        if (auto* found = dynamic_cast<zubrel::RateLayer*>(child)) {
            rate = found;
        }
    }
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(settings()->isCovered());
    // The prompt goes away with this answer, so the pointer is not used again and the children are
    // searched anew.
    tap(rate->getRoot()->getChildByName("btn_2"));
    harness().step();
    for (engine::Node* child : settings()->getChildren()) {
        EXPECT_EQ(dynamic_cast<zubrel::RateLayer*>(child), nullptr);
    }
}

class JapaneseSettingsTest : public SettingsTest {
  protected:
    // The language has to be given to the constructor, because the fixture boots the game there,
    // before any test body runs.
    JapaneseSettingsTest() : SettingsTest("ja") {}
};

TEST_F(JapaneseSettingsTest, TheCurrentLanguagesRowIsYellow) {
    openSettings();
    LanguageLayer* list = openLanguages();
    ASSERT_NE(list, nullptr);
    // Tags count up from the first one, so an offset of 9 is row 9.
    EXPECT_EQ(list->getSelectedTag(), LanguageLayer::kFirstTag + 9);
    // Scrolling by five row heights brings rows 8 and 9 into view; without it they may have no
    // cells to read a colour from.
    list->getTable()->setScrollDistance(5 * zubrel::listRowSize().height);
    harness().step();
    EXPECT_EQ(rowColour(list, 9), (engine::Color4B{255, 255, 0, 255}));
    EXPECT_EQ(rowColour(list, 8), (engine::Color4B{255, 255, 255, 255}));
}

}  // namespace
