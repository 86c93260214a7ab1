/*
 * Checks when a widget turns a touch into a click and when it lets the touch pass: its bounds, its
 * state, swallowing and clipping ancestors. Test widgets feed a shared click counter and event
 * list, and an optional listener on the scene counts the touches that get past them. Reading both
 * sides tells a refused touch from one that was taken without a click. Another test reads the
 * render commands to see that a clipping panel draws inside its own rectangle.
 */
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/ui/layout.h"
#include "tests/engine/ui/drag.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using engine::ui::Layout;
using engine::ui::TouchEventType;
using engine::ui::Widget;
using testing_support::Harness;

class Widgets : public ::testing::Test {
  protected:
    // A touch-enabled 40 x 40 widget centred at `at` that counts its clicks.
    Widget* addWidget(Node* parent, Vec2 at) {
        // Both listeners write to members of the fixture, so several widgets in one test add to
        // the same counter and list.
        Widget* widget = Widget::create();
        widget->setContentSize({40, 40});
        widget->setPosition(at);
        widget->setTouchEnabled(true);
        widget->addClickEventListener([this](Ref*) { ++clicks; });
        widget->addTouchEventListener(
            [this](Ref*, TouchEventType type) { events.push_back(type); });
        parent->addChild(widget);
        return widget;
    }
    // A listener on the scene that records whether a touch reached it.
    void listenBelow() {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++below;
            return true;
        };
        // The listener is tied to the scene, the ancestor of the widgets, so they are offered a
        // touch first and it counts only what they let through.
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, scene);
    }

    Harness harness;
    Scene* scene = harness.runEmptyScene();
    int clicks = 0;
    int below = 0;
    std::vector<TouchEventType> events;
};

TEST_F(Widgets, TapInsideClicksAndReportsEveryPhase) {
    addWidget(scene, {100, 100});
    // The widget spans 80..120 on both axes, so this point is inside although it is off the
    // centre.
    harness.tap({110, 90});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector{TouchEventType::BEGAN, TouchEventType::ENDED}));

    // Emptied so that the last event below can come only from the drag.
    events.clear();
    ui_testing::drag(harness, {100, 100}, {300, 100});
    EXPECT_EQ(clicks, 1) << "a touch released off the widget is no click";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), TouchEventType::CANCELED);

    harness.tap({130, 100});
    EXPECT_EQ(clicks, 1) << "outside the bounds";
}

TEST_F(Widgets, RefusedStatesLetTheTouchThrough) {
    // Each case gets both the widget and its parent, because a widget can also be refused through
    // the state of an ancestor.
    const std::vector<std::pair<std::string, std::function<void(Widget*, Node*)>>> cases = {
        {"hidden", [](Widget* w, Node*) { w->setVisible(false); }},
        {"hidden parent", [](Widget*, Node* parent) { parent->setVisible(false); }},
        {"disabled", [](Widget* w, Node*) { w->setEnabled(false); }},
        {"touch disabled", [](Widget* w, Node*) { w->setTouchEnabled(false); }},
    };
    listenBelow();
    for (const auto& [name, refuse] : cases) {
        // Each case gets a new parent and widget, since the state set by `refuse` would otherwise
        // carry over. The parent is removed at the end so that widgets do not pile up at the same
        // point.
        Node* parent = Node::create();
        scene->addChild(parent);
        Widget* widget = addWidget(parent, {100, 100});
        refuse(widget, parent);
        clicks = below = 0;
        harness.tap({100, 100});
        EXPECT_EQ(clicks, 0) << name;
        // A click count of 0 would also fit a touch that was swallowed silently; only this count
        // shows that it went on to the scene.
        EXPECT_EQ(below, 1) << name;
        parent->removeFromParent();
    }
}

TEST_F(Widgets, SwallowingHidesTheTouchFromListenersBelow) {
    listenBelow();
    Widget* widget = addWidget(scene, {100, 100});
    harness.tap({100, 100});
    EXPECT_EQ(below, 0);
    widget->setSwallowTouches(false);
    harness.tap({100, 100});
    EXPECT_EQ(below, 1);
    // The widget clicked both times: swallowing decides who else sees the touch, not whether the
    // widget does.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, TapOutsideAClippingAncestorDoesNotReachTheWidget) {
    Layout* clip = Layout::create();
    clip->setContentSize({100, 100});
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    // A plain panel between them: every clipping ancestor counts, not only the parent.
    Layout* inner = Layout::create();
    inner->setContentSize({300, 300});
    clip->addChild(inner);
    addWidget(inner, {110, 50});  // spans x 90..130, half outside the clip

    // x 120 lies in the widget and in the inner panel but beyond the outer panel's edge at 100, so
    // only that clip can refuse it. x 95 lies in all three.
    harness.tap({120, 50});
    EXPECT_EQ(clicks, 0);
    harness.tap({95, 50});
    EXPECT_EQ(clicks, 1);

    // The tap refused before now clicks, which shows that clipping was the only reason.
    clip->setClippingEnabled(false);
    harness.tap({120, 50});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ClippingPanelDrawsInsideAScissorOfItsWorldRect) {
    Layout* clip = Layout::create();
    clip->setContentSize({100, 50});
    clip->setPosition({10, 20});
    clip->setScale(2);
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    harness.step();
    const auto& commands = harness.renderer().commands();
    // The panel has no content, so the frame holds just the push and the pop. The indexing below
    // depends on this count.
    ASSERT_EQ(commands.size(), 2U);
    using Kind = engine::headless::RenderCommand::Kind;
    EXPECT_EQ(commands[0].kind, Kind::PushScissor);
    // The scale doubles 100 x 50 to 200 x 100, while the corner stays at the panel's position.
    EXPECT_EQ(commands[0].rect, (Rect{{10, 20}, {200, 100}}));
    EXPECT_EQ(commands[1].kind, Kind::PopScissor);
}

TEST_F(Widgets, ClickHandlerMayRemoveTheWidget) {
    Node* dialog = Node::create();
    scene->addChild(dialog);
    Widget* widget = addWidget(dialog, {100, 100});
    // Replaces the click listener set by addWidget(). If both were kept, one tap would count twice
    // and the check for 1 would fail.
    widget->addClickEventListener([&](Ref*) {
        ++clicks;
        // Takes the widget out of the scene while its own touch is still being handled, so the
        // widget has to stay alive until this handler has returned.
        dialog->removeFromParent();
    });
    harness.tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0U);
    // A second tap at the same place shows that the removed widget no longer receives touches.
    harness.tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
