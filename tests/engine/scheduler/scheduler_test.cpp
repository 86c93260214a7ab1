/*
 * Drives node timers through a harness clock and counts how often their callbacks run. Each test
 * starts an empty scene, schedules lambdas that write to locals captured by reference, then steps
 * time and compares the counts. The literal step lengths are binary fractions such as 0.0625, so
 * their sums land exactly on an interval and need no tolerance.
 */
#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/node.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using testing_support::Harness;

TEST(Scheduler, FirstFireComesOneIntervalLaterWithTheRealTimeSinceTheLastCall) {
    Harness harness;
    Node* node = Node::create();
    harness.runEmptyScene()->addChild(node);
    std::vector<float> calls;
    node->schedule([&](float dt) { calls.push_back(dt); }, "tick", 0.25F);

    // Uneven frames; the third crosses 0.25 and 0.5 at once.
    for (double dt : {0.125, 0.0625, 0.375, 0.25, 0.5}) {
        // Passing dt twice makes each step a single frame. Time adds up to 0.125, 0.1875, then
        // 0.5625: the first call gets all of it and 0.0625 is carried over, so the next 0.25 frame
        // reaches 0.3125 and fires again.
        harness.step(dt, dt);
    }
    // One call per frame at most; the missed whole interval is dropped, the remainder carried.
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_FLOAT_EQ(calls[0], 0.5625F);
    EXPECT_FLOAT_EQ(calls[1], 0.25F);
    EXPECT_FLOAT_EQ(calls[2], 0.5F);
}

TEST(Scheduler, DelayRepeatAndOneShotCounts) {
    Harness harness;
    Node* node = Node::create();
    harness.runEmptyScene()->addChild(node);
    int repeated = 0;
    int once = 0;
    // A repeat count of 2 means two calls after the first, so three in all, due at 0.5, 0.75 and
    // 1.0. The delay stands in for the first interval and is not added to it.
    node->schedule([&](float) { ++repeated; }, "repeat", 0.25F, 2, 0.5F);
    node->scheduleOnce([&](float) { ++once; }, 0.25F, "once");

    harness.step(0.4375);
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(once, 1);
    harness.step(0.0625);  // 0.5: the delay
    EXPECT_EQ(repeated, 1);
    harness.step(2);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("repeat"));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST(Scheduler, KeyedOneShotScheduledAgainRestartsAndDoesNotAddASecondTimer) {
    Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.3F, "setHighLevelCoverState");
    harness.step(0.25);
    // Same key, so the 0.3 s count starts over here: the next step ends 0.5 s after the first
    // request but only 0.25 s after this one.
    scene->scheduleOnce([&](float) { ++fired; }, 0.3F, "setHighLevelCoverState");
    harness.step(0.25);
    EXPECT_EQ(fired, 0);
    harness.step(0.0625);
    EXPECT_EQ(fired, 1);
    harness.step(1);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, UnschedulingInsideCallbacksIsSafe) {
    Harness harness;
    Node* node = Node::create();
    harness.runEmptyScene()->addChild(node);
    int self = 0;
    int other = 0;
    int added = 0;
    node->schedule(
        [&](float) {
            ++self;
            node->unschedule("self");
            // "other" was scheduled later and has not yet run in this frame, so cancelling it here
            // must keep its count at zero.
            node->unschedule("other");
            node->schedule([&](float) { ++added; }, "added");
        },
        "self");
    node->schedule([&](float) { ++other; }, "other");
    harness.step(4 * testing_support::kFrame);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
    // Scheduled during frame 1, the new timer runs from frame 2 on.
    EXPECT_EQ(added, 3);
}

TEST(Scheduler, TimersOfANodeOffStagePauseAndCleanupCancelsThem) {
    Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    // The reference held here keeps the node alive while it has no parent.
    engine::RefPtr<Node> node = Node::create();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick", 0.25F);
    harness.step(1);
    EXPECT_EQ(fired, 0);

    scene->addChild(node.get());
    harness.step(0.5);
    // Two intervals fit in the 0.5 s on stage; the second spent off stage counts for nothing.
    EXPECT_EQ(fired, 2);

    node->removeFromParent(false);
    harness.step(1);
    EXPECT_EQ(fired, 2);
    scene->addChild(node.get());
    harness.step(0.25);
    EXPECT_EQ(fired, 3);

    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("tick"));
}

}  // namespace
