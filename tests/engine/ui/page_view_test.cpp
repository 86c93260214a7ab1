/*
 * Drives a three-page view with simulated fingers and frames, and records the page index at each
 * turn event. The index changes as soon as a drag or a call picks a page, but the event arrives
 * only when the scroll has come to rest, so the tests step the clock before they look at the
 * recorded turns. Dragging, scrolling by call, disabling the view and a button lying on a page are
 * covered.
 */
#include "engine/ui/page_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/drag.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using engine::ui::Layout;
using engine::ui::PageView;
using engine::ui::Widget;
using testing_support::Harness;
using ui_testing::drag;

// Three 200 x 300 pages in a view at the origin; the view counts its turn events.
class PageViews : public ::testing::Test {
  protected:
    void SetUp() override {
        view = PageView::create();
        view->setContentSize({200, 300});
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setName("page_" + std::to_string(i));
            view->addPage(page);
        }
        // Stores the index current at the time of the event, so the list shows both how often the
        // view reported and where it stood.
        view->addEventListener(
            [this](Ref*, PageView::EventType) { turns.push_back(view->getCurrentPageIndex()); });
        scene->addChild(view);
    }

    // Must stay above scene, whose initialiser calls it: members are initialised in order of
    // declaration.
    Harness harness;
    Scene* scene = harness.runEmptyScene();
    PageView* view = nullptr;
    std::vector<int> turns;
};

TEST_F(PageViews, PagesAreChildrenSizedToTheViewAndSideBySide) {
    ASSERT_EQ(view->getItems().size(), 3U);
    EXPECT_EQ(view->getChildByName("page_1"), view->getItem(1));
    EXPECT_EQ(view->getItem(1)->getContentSize(), (Size{200, 300}));
    EXPECT_EQ(view->getItem(1)->getPositionX(), 200);
    EXPECT_EQ(view->getItem(3), nullptr);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
}

TEST_F(PageViews, DragPastTheThresholdTurnsOnePageAndReportsItOnceAtRest) {
    drag(harness, {150, 100}, {40, 100});  // 110 left, default threshold 100
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_TRUE(turns.empty()) << "reported when the scroll comes to rest";
    harness.step(0.5);
    EXPECT_EQ(turns, std::vector{1});
    EXPECT_EQ(view->getItem(1)->getPositionX(), 0);

    drag(harness, {150, 100}, {70, 100});  // 80: not enough, springs back
    harness.step(0.5);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(view->getItem(1)->getPositionX(), 0);

    view->setCustomScrollThreshold(20);
    drag(harness, {50, 100}, {80, 100});  // 30 right turns back
    harness.step(0.5);
    // The middle 1 comes from the drag that sprang back: coming to rest on the same page is
    // reported too.
    EXPECT_EQ(turns, (std::vector{1, 1, 0}));
}

TEST_F(PageViews, ScrollToPageAnimatesAndClampsTheIndex) {
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    // Stops partway, where page 2 must lie between its start at 400 and its goal at 0; the next
    // 0.3 seconds finish the scroll.
    harness.step(0.1);
    const float midway = view->getItem(2)->getPositionX();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 400);
    harness.step(0.3);
    EXPECT_EQ(view->getItem(2)->getPositionX(), 0);
    EXPECT_EQ(turns, std::vector{2});

    view->scrollToPage(7);
    harness.step(0.5);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

// Disabling blocks the finger only. The drag of 140 would otherwise be long enough to turn the
// page.
TEST_F(PageViews, DisabledViewIgnoresDragsButScrollsWhenTold) {
    view->setEnabled(false);
    drag(harness, {150, 100}, {10, 100});
    harness.step(0.5);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(turns.empty());
    view->scrollToPage(1);
    harness.step(0.5);
    EXPECT_EQ(turns, std::vector{1});
}

TEST_F(PageViews, ButtonOnAPageClicksOnTapAndYieldsToADrag) {
    Widget* button = Widget::create();
    button->setTouchEnabled(true);
    button->setContentSize({100, 100});
    button->setPosition({100, 150});
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->getItem(0)->addChild(button);

    harness.tap({100, 150});
    EXPECT_EQ(clicks, 1);
    harness.step(0.5);
    EXPECT_TRUE(turns.empty()) << "a tap turns no page";

    // Starts on the button and moves 120 left, past the threshold. The view takes the gesture
    // over, so the button must drop its highlight and count no click.
    drag(harness, {140, 150}, {20, 150});
    harness.step(0.5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

}  // namespace
