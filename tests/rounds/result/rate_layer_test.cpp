/*
 * Checks the prompt that asks the player to rate the game, both over a result panel and on its
 * own. A test ends a round through the fixture, which keeps the opened panel; the prompt is
 * fetched from that panel, answered by a tap and given a step to go away. Two values decide
 * whether it appears: the stored rate status, which a new start reads back, and the app shell's
 * own status, which an answer sets to 1 for the running game. The tests that loop over cases
 * therefore reset both before they open the next round.
 */
#include "rounds/rate_layer.h"

#include <gtest/gtest.h>

#include "app/app_shell.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/string_manager.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/picture_renderer.h"
#include "engine/ui/text.h"
#include "tests/rounds/result/result_fixture.h"

namespace {

namespace settings = zubrel::settings;

// Reaches the prompt and the buttons it blocks through `panel`, so a test has to call open()
// first. A null prompt() after an answer is how the tests see that it has closed.
class RatePrompt : public result_testing::ResultTest {
  protected:
    zubrel::RateLayer* prompt() { return panel->getRateLayer(); }
    // The panel's buttons that wait for the prompt.
    bool panelButtonsEnabled() {
        // True means that all eight buttons are on; false says only that at least one is off, and
        // the paths after it are then not looked up.
        bool all = true;
        for (const char* path :
             {"btn_retry", "btn_facebook", "btn_twitter", "buttons_0/btn_home", "buttons_0/btn_buy",
              "buttons_0/btn_ranking", "buttons_0/btn_facebook"}) {
            all = all && node<engine::ui::Button>(path)->isEnabled();
        }
        return all && panel->getMoreGamesButton()->isEnabled();
    }
    // Needs a prompt that is up, since its root is used unchecked. The step lets the answer take
    // effect before the caller looks.
    void answer(const char* button) {
        tapOn(prompt()->getRoot()->getChildByName(button));
        harness().step();
    }
};

TEST_F(RatePrompt, ARoundAboveTenAsksOverThePanelWithItsButtonsDisabled) {
    // 10 and 11 lie on either side of the limit, so a comparison that is off by one breaks one
    // half of this test.
    open(zubrel::NormalMode, 10);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(panelButtonsEnabled());
    // The old panel goes first, because the next open() puts another on the same round controller
    // and overwrites `panel`.
    panel->removeFromParent();

    open(zubrel::NormalMode, 11);
    ASSERT_NE(prompt(), nullptr);
    EXPECT_FALSE(panelButtonsEnabled());
    EXPECT_FALSE(panel->getFreeCoinButton()->isEnabled());
    auto* title = dynamic_cast<engine::ui::Text*>(prompt()->getRoot()->getChildByName("txt_title"));
    EXPECT_EQ(title->getString(), "Rate the game");
    auto* later = dynamic_cast<engine::ui::Button*>(prompt()->getRoot()->getChildByName("btn_1"));
    EXPECT_EQ(later->getTitleText(), "Maybe later");
    // The panel beneath the prompt takes no touch.
    tapOn(node("buttons_0/btn_home"));
    EXPECT_TRUE(panelShown());
}

// Every node under `node` (itself too) drawn in `colour`.
bool allDrawnIn(const engine::Node* node, engine::Color3B colour) {
    const engine::Color3B drawn = node->getDisplayedColor();
    bool all = drawn.r == colour.r && drawn.g == colour.g && drawn.b == colour.b;
    for (const engine::Node* child : node->getChildren()) {
        // Once a node differs, the remaining subtrees are skipped and the result stays false up to
        // the root.
        all = all && allDrawnIn(child, colour);
    }
    return all;
}

// A code-built result button looks as it works: on, its own picture with its icon, word and
// highlight as drawn; off, its grey picture, the icon and word greyed and no highlight.
void expectLooksEnabled(const engine::ui::Button* button, bool enabled) {
    EXPECT_EQ(button->getRendererNormal()->isVisible(), enabled);
    EXPECT_EQ(button->getRendererDisabled()->isVisible(), !enabled);
    // A visible renderer may still have nothing to draw, so the grey picture itself is asked for,
    // even while the button is on.
    EXPECT_TRUE(button->getRendererDisabled()->hasPicture());
    const engine::Color3B white{255, 255, 255};
    int hidden = 0;
    int laidOn = 0;
    for (const engine::Node* child : button->getChildren()) {
        // The button's own renderers are among its children too; skipping them leaves what was
        // laid on top.
        if (dynamic_cast<const engine::ui::PictureRenderer*>(child)) {
            continue;
        }
        ++laidOn;
        if (!child->isVisible()) {
            ++hidden;
            continue;
        }
        const engine::Color3B drawn = child->getDisplayedColor();
        if (enabled) {
            EXPECT_TRUE(allDrawnIn(child, white));
        } else {
            // Off asks for a dark neutral tone, not an exact value: 191, 191, 191 passes, while
            // white fails the limit of 200. The child's colour then serves as the measure for
            // everything below it.
            EXPECT_LT(drawn.r, 200);
            EXPECT_TRUE(drawn.r == drawn.g && drawn.g == drawn.b) << "grey, not a hue";
            EXPECT_TRUE(allDrawnIn(child, drawn)) << "the word greys with its plate";
        }
    }
    EXPECT_EQ(laidOn, 3) << "highlight, word plate and icon";
    EXPECT_EQ(hidden, enabled ? 0 : 1) << "the highlight shows only while the button works";
}

TEST_F(RatePrompt, FreeCoinsAndMoreGamesLookDisabledUnderThePromptAndComeBackAfter) {
    for (zubrel::GameType mode : {zubrel::NormalMode, zubrel::PvpMode}) {
        SCOPED_TRACE(mode);
        // The first pass leaves the shell's status at 1, which would keep the prompt away in the
        // second mode.
        settings::write(settings::kRateStatus, 0);
        zubrel::AppShell::getInstance()->setRateStatus(0);
        // A video may pay, so the free coins are offered.
        settings::write(settings::kRewardTime, result_testing::kNow - 61);
        open(mode, 15);
        harness().step(2);
        ASSERT_NE(prompt(), nullptr);
        {
            SCOPED_TRACE("under the prompt");
            expectLooksEnabled(panel->getFreeCoinButton(), false);
            expectLooksEnabled(panel->getMoreGamesButton(), false);
        }
        answer("btn_1");
        harness().step(2);
        {
            SCOPED_TRACE("answered");
            expectLooksEnabled(panel->getFreeCoinButton(), true);
            expectLooksEnabled(panel->getMoreGamesButton(), true);
        }
        panel->removeFromParent();
    }
}

TEST_F(RatePrompt, EveryAnswerGivesThePanelBackAndOnlyTheFinalOnesAreStored) {
    struct Case {
        const char* button;
        int stored;
        long reviews;
    };
    // btn_0 asks the host for a review and settles the question, btn_2 settles it without one, and
    // btn_1 leaves it open, so its stored status stays 0.
    const Case cases[] = {{"btn_0", 1, 1}, {"btn_1", 0, 0}, {"btn_2", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A player who has never answered.
        settings::write(settings::kRateStatus, 0);
        // After btn_0 the saved file holds 1. Without this flush the reload in the btn_1 case
        // could bring that 1 back where 0 is expected.
        settings::flush();
        zubrel::AppShell::getInstance()->setRateStatus(0);
        open(zubrel::NormalMode, 15);
        ASSERT_NE(prompt(), nullptr);
        // Both counts run since boot, and no boot happens between the cases, so each is compared
        // with its value just before the tap.
        const long sounds = effectPlays("audio/btn_default.mp3");
        const long reviews = hostCalls("review()");
        answer(c.button);
        EXPECT_EQ(effectPlays("audio/btn_default.mp3"), sounds + 1);
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_TRUE(panelShown());
        EXPECT_TRUE(panelButtonsEnabled());
        // Compared with the reward state instead of true, since this button is on only while a
        // video can pay.
        EXPECT_EQ(panel->getFreeCoinButton()->isEnabled(), state()->getRewardState());
        EXPECT_EQ(hostCalls("review()"), reviews + c.reviews);
        EXPECT_EQ(settings::read(settings::kRateStatus), c.stored);
        engine::SettingsStore::getInstance()->reload();
        EXPECT_EQ(settings::read(settings::kRateStatus), c.stored) << "flushed";
        // Becomes 1 for btn_1 as well, though nothing is stored then: this keeps the prompt away
        // until the next start.
        EXPECT_EQ(zubrel::AppShell::getInstance()->getRateStatus(), 1);
        panel->removeFromParent();
    }
}

TEST_F(RatePrompt, TheBackKeyAnswersLikeMaybeLaterAndReachesThePanelToo) {
    open(zubrel::NormalMode, 15);
    const engine::RefPtr<zubrel::MainLayer> round(&main());  // kept to compare after the switch
    harness().pressBack();
    EXPECT_EQ(settings::read(settings::kRateStatus), 0);
    EXPECT_EQ(zubrel::AppShell::getInstance()->getRateStatus(), 1);
    // The prompt is no cover: the release goes on to the panel, which goes home.
    harness().step();
    EXPECT_NE(&main(), round.get());
}

TEST_F(RatePrompt, MaybeLaterKeepsThePromptAwayUntilTheGameStartsAgain) {
    open(zubrel::NormalMode, 11);
    answer("btn_1");
    panel->removeFromParent();
    // 40 is far above the limit, so only the earlier answer can explain the missing prompt.
    open(zubrel::NormalMode, 40);
    EXPECT_EQ(prompt(), nullptr);

    // Starts again on the same data directory: the stored status is still 0 and the shell's 1 is
    // gone, so the prompt may ask again.
    boot();
    open(zubrel::NormalMode, 11);
    EXPECT_NE(prompt(), nullptr);
}

TEST_F(RatePrompt, APromptWithoutAPanelStillCloses) {
    // Kept to look at once it has closed.
    const engine::RefPtr<zubrel::RateLayer> alone(zubrel::RateLayer::create());
    ASSERT_NE(alone.get(), nullptr);
    // Placed straight on the scene, so there is no panel whose buttons could be given back; the
    // answer must still be stored and the prompt detached.
    harness().scene()->addChild(alone.get());
    tapOn(alone->getRoot()->getChildByName("btn_2"));
    harness().step();
    EXPECT_EQ(alone->getParent(), nullptr);
    EXPECT_EQ(settings::read(settings::kRateStatus), 1);
}

TEST_F(RatePrompt, TheRussianTitleIsSmaller) {
    zubrel::StringManager::getInstance()->setLanguage("ru");
    // Created after the language is set and never added to a scene, so the smaller size has to
    // come from creation alone.
    auto* russian = zubrel::RateLayer::create();
    ASSERT_NE(russian, nullptr);
    auto* title = dynamic_cast<engine::ui::Text*>(russian->getRoot()->getChildByName("txt_title"));
    EXPECT_FLOAT_EQ(title->getFontSize(), 30);
}

}  // namespace
