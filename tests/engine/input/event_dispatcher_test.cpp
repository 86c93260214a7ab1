/*
 * Checks which listeners get an input event, and in what order. The fixture's listeners write the
 * node's name and the callback into a shared journal, and the tests compare that journal with the
 * expected sequence after the harness has played taps, touches or the back key. Order follows the
 * drawing order of the nodes, topmost first. For touches, the answer to the began callback decides
 * who gets the rest, and swallowing decides whether listeners further down are asked at all.
 */
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/director/director.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

class Touches : public ::testing::Test {
  protected:
    // Adds a touch listener on `node` that records its name for every callback.
    EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Copied now, so a node must have its name before it is passed in; renaming it later does
        // not change the journal.
        const std::string name = node->getName();
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            journal.push_back(name + ":began");
            // Returning true claims the touch, which is what brings this listener the moves and
            // the end.
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) {
            journal.push_back(name + ":moved");
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) {
            journal.push_back(name + ":ended");
        };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, node);
        return listener;
    }
    Node* add(Node* parent, const std::string& name, int z) {
        Node* node = Layer::create();
        parent->addChild(node, z, name);
        return node;
    }

    Harness harness;
    // Built from harness, so it must stay declared after it.
    Scene* scene = harness.runEmptyScene();
    std::vector<std::string> journal;
};

TEST_F(Touches, TopmostDrawnNodeIsAskedFirstAndSwallowingStopsTheRest) {
    Node* bottom = add(scene, "bottom", 0);
    Node* top = add(scene, "top", 1);
    // A z order counts among siblings only: 1000 lifts this node above its parent, but not above
    // the parent's sibling.
    Node* topmostChild = add(bottom, "child1000", 1000);
    listen(bottom, true, true);
    // Asked first but claims nothing, so the touch goes on to the child, which claims and swallows
    // it before bottom is asked.
    listen(top, false, false);
    listen(topmostChild, true, true);

    harness.tap({10, 10});
    // bottom's child at z 1000 is still drawn before `top` (its parent is below `top`).
    EXPECT_EQ(journal,
              (std::vector<std::string>{"top:began", "child1000:began", "child1000:ended"}));
}

TEST_F(Touches, OnlyTheFirstClaimantGetsMovesAndTheEnd) {
    Node* bottom = add(scene, "bottom", 0);
    Node* top = add(scene, "top", 1);
    // Neither listener swallows, so both are asked and both answer true, yet just the first to do
    // so gets the moves and the end.
    listen(bottom, true, false);
    listen(top, true, false);

    harness.touchDown({5, 5});
    harness.step();
    harness.touchMove({6, 6});
    harness.touchUp({6, 6});
    harness.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"top:began", "bottom:began", "top:moved", "top:ended"}));
}

TEST_F(Touches, AHiddenNodesListenerIsStillCalledButAnOffStageOneIsNot) {
    Node* hidden = add(scene, "hidden", 0);
    hidden->setVisible(false);
    listen(hidden, false, false);
    RefPtr<Node> detached = Layer::create();
    detached->setName("detached");
    // Claims and swallows, so if it were asked by mistake it would show up in the journal.
    listen(detached.get(), true, true);

    harness.tap({1, 1});
    EXPECT_EQ(journal, std::vector<std::string>{"hidden:began"});
}

TEST_F(Touches, ListenersRemovedOrAddedDuringDispatchWaitForTheNextEvent) {
    Node* a = add(scene, "a", 2);
    Node* b = add(scene, "b", 1);
    Node* c = add(scene, "c", 0);
    auto* listenerA = listen(a, false, false);
    auto* listenerB = listen(b, false, false);
    listen(c, false, false);
    bool changed = false;
    listenerA->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("a:began");
        // The exchange returns the old value, so the listeners change on the first tap alone.
        if (!std::exchange(changed, true)) {
            Director::getInstance()->getEventDispatcher().removeEventListener(listenerB);
            listen(add(scene, "late", 5), false, false);
        }
        return false;
    };

    harness.tap({1, 1});
    // The removal counts at once: b, next in line after a, is skipped within the same tap. The
    // addition does not: late lies on top of the others but is first asked on the next tap.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began", "c:began"}));
    journal.clear();
    harness.tap({1, 1});
    EXPECT_EQ(journal.front(), "late:began");
}

TEST_F(Touches, ListenersOfANodeGoAtItsCleanup) {
    Node* node = add(scene, "node", 0);
    listen(node, true, true);
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    // Includes the listener of node, so removing the node brings the count to one less.
    const std::size_t before = dispatcher.listenerCount();
    node->removeFromParent();
    EXPECT_EQ(dispatcher.listenerCount(), before - 1);

    // One of three removed alone first, one added again: the cleanup still takes all left.
    Node* busy = add(scene, "busy", 0);
    listen(busy, true, true);
    EventListenerTouchOneByOne* alone = listen(busy, true, true);
    listen(busy, true, true);
    dispatcher.removeEventListener(alone);
    dispatcher.addEventListenerWithSceneGraphPriority(alone, busy);
    // One less after the first node's cleanup, plus the three listeners of busy: before - 1 + 3.
    EXPECT_EQ(dispatcher.listenerCount(), before + 2);
    busy->removeFromParent();
    EXPECT_EQ(dispatcher.listenerCount(), before - 1);
}

TEST_F(Touches, EveryKeyboardListenerGetsTheBackKeyReleaseTopFirst) {
    Node* low = add(scene, "low", 0);
    Node* high = add(scene, "high", 3);
    for (Node* node : {low, high}) {
        auto* listener = EventListenerKeyboard::create();
        const std::string name = node->getName();
        listener->onKeyReleased = [this, name](KeyCode key, Event* event) {
            if (key == KeyCode::Back) {
                journal.push_back(name + ":" + event->getCurrentTarget()->getName());
            }
        };
        listener->onKeyPressed = [this](KeyCode, Event*) { journal.push_back("pressed"); };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, node);
    }
    harness.pressBack();
    // The press reaches both listeners before the release does. Both nodes get the release, with
    // no claiming as for touches, and the event's current target is the node whose listener is
    // being called.
    EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "pressed", "high:high", "low:low"}));
}

}  // namespace
