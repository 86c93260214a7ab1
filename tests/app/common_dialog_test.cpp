/*
 * Shows the two-button dialog on a test scene and follows its life: pop-in, click, fade, callable,
 * removal. The order matters, since a button's callable runs only after the fade has ended, and at
 * most once however often the button is tapped. Timings are checked by stepping the harness clock
 * between the stages, and the outcome is read from two call counters and the scene's child list.
 */
#include "app/common_dialog.h"

#include <gtest/gtest.h>

#include "content/game_state/game_state.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/screen_test.h"

namespace {

using zubrel::CommonDialog;

// The centre of a node in design (world) coordinates.
engine::Vec2 centreOf(const engine::Node* node) {
    // The middle is taken in the node's own space and then converted, so parent positions and
    // scales are accounted for and a tap there hits the node.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

class CommonDialogTest : public testing_support::ScreenTest {
  protected:
    // Shows a dialog whose callables count their calls; waits for its pop-in to finish.
    CommonDialog* show(bool withFirst = true) {
        CommonDialog* dialog = CommonDialog::showDialog(
            "Error", "parse json error!", "cancel", "retry",
            withFirst ? CommonDialog::Callback([this] { ++firstCalls; }) : nullptr,
            [this] { ++secondCalls; });
        harness().step(0.3125);
        return dialog;
    }
    bool onStage(const CommonDialog* dialog) {
        // Only the pointer value is compared and the dialog is never dereferenced, so asking about
        // one that has already been destroyed is fine.
        const auto& children = scene()->getChildren();
        return std::find(children.begin(), children.end(), dialog) != children.end();
    }
    int firstCalls = 0;
    int secondCalls = 0;
};

TEST_F(CommonDialogTest, ShowsTheTextsAndPopsItsPanelIn) {
    CommonDialog* dialog =
        CommonDialog::showDialog("Error", "parse json error!", "cancel", "retry", nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitle()->getString(), "Error");
    EXPECT_EQ(dialog->getContent()->getString(), "parse json error!");
    EXPECT_EQ(dialog->getBtn1()->getTitleText(), "cancel");
    EXPECT_EQ(dialog->getBtn2()->getTitleText(), "retry");
    EXPECT_TRUE(dialog->getBtn1()->isPressedActionEnabled());
    EXPECT_TRUE(dialog->getBtn2()->isPressedActionEnabled());

    engine::Node* panel = dialog->getRoot()->getChildByName("panel");
    float peak = 0;
    double peakTime = 0;
    // Stepping one frame at a time catches the overshoot, which a single long step would jump
    // over. Since t is noted before it is advanced for the step just made, peakTime reads one
    // frame early, and the tolerance of 0.04 s allows for that.
    for (double t = 0; t < 0.5; t += testing_support::kFrame) {
        harness().step();
        if (panel->getScale() > peak) {
            peak = panel->getScale();
            peakTime = t;
        }
    }
    // The panel overshoots to 1.1 at about 0.2 s and then settles at its natural scale.
    EXPECT_NEAR(peak, 1.1F, 0.005F);
    EXPECT_NEAR(peakTime, 0.2, 0.04);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0F);
}

TEST_F(CommonDialogTest, EachButtonFadesTheDialogOutThenRunsItsOwnCallableAndRemovesIt) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "btn_1" : "btn_2");
        firstCalls = secondCalls = 0;
        // The play count keeps growing across both rounds, so each round compares with its own
        // starting value.
        const long sounds = effectPlays("audio/btn_default.mp3");
        CommonDialog* dialog = show();
        harness().tap(centreOf(first ? dialog->getBtn1() : dialog->getBtn2()));
        EXPECT_EQ(effectPlays("audio/btn_default.mp3"), sounds + 1);

        // After 0.1875 s the dialog is invisible but no callable has run. The next 0.25 s, 0.4375
        // s in all, covers the callable and the removal.
        harness().step(0.1875);
        EXPECT_EQ(dialog->getDisplayedOpacity(), 0);
        EXPECT_EQ(firstCalls + secondCalls, 0);
        harness().step(0.25);
        EXPECT_EQ(firstCalls, first ? 1 : 0);
        EXPECT_EQ(secondCalls, first ? 0 : 1);
        EXPECT_FALSE(onStage(dialog));
    }
}

TEST_F(CommonDialogTest, AnEmptyCallableOnlyFadesTheDialogAway) {
    // With false, the first button gets an empty callable; clicking it must still remove the
    // dialog and must not fall back to the other one.
    CommonDialog* dialog = show(false);
    harness().tap(centreOf(dialog->getBtn1()));
    harness().step(0.5);
    EXPECT_FALSE(onStage(dialog));
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(CommonDialogTest, ASecondClickDuringTheFadeDoesNotRunTheCallableTwice) {
    CommonDialog* dialog = show();
    harness().tap(centreOf(dialog->getBtn1()));
    // No time is stepped between the taps, so this one arrives before the dialog has gone.
    harness().tap(centreOf(dialog->getBtn1()));
    harness().step(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_FALSE(onStage(dialog));
}

TEST_F(CommonDialogTest, TheBackKeyOnlyLowersTheKeyboardLevel) {
    CommonDialog* dialog = show();
    auto* state = zubrel::GameState::getInstance();
    const int level = state->getCurrentKeyboardLevel();
    harness().pressBack();
    harness().step(1);
    EXPECT_TRUE(onStage(dialog));
    // Full opacity after a whole second shows that no fade was started by the key.
    EXPECT_EQ(dialog->getOpacity(), 255);
    EXPECT_EQ(state->getCurrentKeyboardLevel(), level - 1);
}

}  // namespace
