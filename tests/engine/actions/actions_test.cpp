/*
 * Checks how actions change a node over time: starting, sequencing, zero durations, cancelling,
 * waiting off stage, combining, and the manager's count of ending actions. A test queues actions
 * with runAction, moves time on by stepping the harness, then reads the outcome from the node, the
 * manager or captured counters. The fixture supplies a running empty scene with one node already
 * in it. Lambdas given to CallFunc capture test locals by reference, so the harness may be stepped
 * only while those locals are alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;
using testing_support::kFrame;

class Actions : public ::testing::Test {
  protected:
    // Members are initialised before this body, in declaration order, so the harness exists before
    // Node::create is called. The node is kept as a raw pointer; a test that detaches it and goes
    // on using it has to hold a reference of its own.
    Actions() { harness.runEmptyScene()->addChild(node); }
    Harness harness;
    Node* node = Node::create();
};

TEST_F(Actions, AnActionAdvancesFromTheFrameAfterItStartsAndEndsExactlyAtItsDuration) {
    node->runAction(MoveBy::create(4 * kFrame, {8, 0}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    harness.step();
    // One of four frames has passed, so a quarter of the 8 units is covered.
    EXPECT_FLOAT_EQ(node->getPositionX(), 2);
    harness.step(3 * kFrame);
    EXPECT_FLOAT_EQ(node->getPositionX(), 8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

TEST_F(Actions, ASequenceStartsItsNextItemInTheSameStepAndRunsCallbacksInOrder) {
    std::vector<std::string> calls;
    // Stays -1 if the second call-back never runs. The lambda captures frame by reference and so
    // records the loop counter's value at the moment of the call.
    int frameOfCall = -1;
    int frame = 0;
    node->runAction(Sequence::create({
        CallFunc::create([&] { calls.push_back("first"); }),
        DelayTime::create(2 * kFrame),
        CallFunc::create([&] {
            calls.push_back("second");
            frameOfCall = frame;
        }),
        MoveTo::create(2 * kFrame, {10, 0}),
    }));
    // Frame 1 runs the first call-back and already counts towards the delay, frame 2 ends the
    // delay, frames 3 and 4 carry the move, and frame 5 is spare.
    for (frame = 1; frame <= 5; ++frame) {
        harness.step();
        if (frame == 1) {
            EXPECT_EQ(calls, std::vector<std::string>{"first"});
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The delay completes in frame 2 and the call-back after it runs in that same frame.
    EXPECT_EQ(frameOfCall, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(Actions, ZeroDurationActionsCompleteInTheirFirstStep) {
    node->setVisible(false);
    node->runAction(
        Sequence::create({Show::create(), ScaleTo::create(0, 3), FadeTo::create(0, 7)}));
    // One step has to finish the whole sequence; if every item took a frame of its own, scale and
    // opacity would not have changed yet.
    harness.step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->getOpacity(), 7);
}

TEST_F(Actions, StoppingActionsCancelsPendingCallbacks) {
    int called = 0;
    node->runAction(
        Sequence::create({DelayTime::create(0.25F), CallFunc::create([&] { ++called; })}));
    harness.step(0.125);
    // Half of the 0.25 delay has passed, so the call-back is still pending; the full second
    // stepped next would reach it if the sequence survived.
    node->stopAllActions();
    harness.step(1);
    EXPECT_EQ(called, 0);

    // A call-back that stops its own node's actions ends the sequence there.
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          ++called;
                                          // Stops the sequence from inside its own step. The next
                                          // item adds 100, so a sequence that wrongly went on
                                          // would show as 101 instead of 1.
                                          node->stopAllActions();
                                      }),
                                      CallFunc::create([&] { called += 100; })}));
    harness.step(1);
    EXPECT_EQ(called, 1);
}

TEST_F(Actions, ActionsOfANodeOffStageWaitAndCleanupCancelsThem) {
    // Holds the node while it has no parent, so that it can be put back on stage below.
    RefPtr<Node> keep(node);
    node->runAction(MoveBy::create(0.5F, {64, 0}));
    harness.step(0.25);
    node->removeFromParent(false);
    // The first 0.25 of 0.5 covers 32 of the 64 units, this second off stage adds nothing, and the
    // last 0.25 on stage covers the other 32.
    harness.step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 32);
    harness.scene()->addChild(node);
    harness.step(0.25);
    EXPECT_FLOAT_EQ(node->getPositionX(), 64);

    node->runAction(MoveBy::create(1, {64, 0}));
    node->removeFromParent(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

TEST_F(Actions, RepeatSpawnTargetedAndEaseReachTheirEnds) {
    Node* other = Node::create();
    harness.scene()->addChild(other);
    node->runAction(Repeat::create(
        Sequence::create({MoveBy::create(2 * kFrame, {1, 0}), MoveBy::create(2 * kFrame, {0, 1})}),
        3));
    other->runAction(Spawn::create({EaseExponentialIn::create(RotateBy::create(0.25F, 90)),
                                    EaseExponentialOut::create(ScaleTo::create(0.5F, 2, 4)),
                                    TargetedAction::create(node, FadeOut::create(0.125F))}));
    // A round takes 4 frames and adds 1 to x and 1 to y, so three rounds fill exactly 12 frames
    // and end at 3, 3. The fade is part of the Spawn run by the other node, but TargetedAction
    // applies it to this one.
    harness.step(12 * kFrame);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    harness.step(0.5);
    EXPECT_FLOAT_EQ(other->getRotation(), 90);
    EXPECT_FLOAT_EQ(other->getScaleX(), 2);
    EXPECT_FLOAT_EQ(other->getScaleY(), 4);
}

TEST_F(Actions, RepeatForeverKeepsItsRhythmAndRemoveSelfDetaches) {
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25F), CallFunc::create([&] { ++ticks; })})));
    harness.step(2);
    // 2 / 0.25 gives 8 rounds; time lost at each restart would leave the count short.
    EXPECT_EQ(ticks, 8);

    Node* child = Node::create();
    node->addChild(child);
    child->runAction(Sequence::create({DelayTime::create(kFrame), RemoveSelf::create()}));
    harness.step(2 * kFrame);
    EXPECT_EQ(node->getChildrenCount(), 0U);
}

TEST_F(Actions, OnlyActionsOnStageThatEndByThemselvesCountAsEnding) {
    ActionManager& actions = Director::getInstance()->getActionManager();
    node->runAction(RepeatForever::create(RotateBy::create(kFrame, 5)));
    Node* offStage = Node::create();
    // A finite action, but on a node that was never added to the scene, so it must not raise the
    // count.
    offStage->runAction(MoveBy::create(kFrame, {1, 0}));
    EXPECT_EQ(actions.endingActionCount(), 0U);
    // A blink that is set going at the end of a slide: ending until the slide is over.
    node->runAction(Sequence::create({MoveBy::create(3 * kFrame, {6, 0}), CallFunc::create([this] {
                                          node->runAction(
                                              RepeatForever::create(FadeOut::create(kFrame)));
                                      })}));
    EXPECT_EQ(actions.endingActionCount(), 1U);
    harness.step(2 * kFrame);
    EXPECT_EQ(actions.endingActionCount(), 1U);
    // The third frame ends the slide, whose call-back starts the endless blink. The count drops
    // from 1 to 0 while two actions still run: the rotation and the blink.
    harness.step();
    EXPECT_EQ(actions.endingActionCount(), 0U);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2U);
    offStage->stopAllActions();
}

TEST_F(Actions, RotateToTakesTheShortWayRound) {
    node->setRotation(350);
    // From 350 to 10 is 20 degrees forward, so halfway is 360, or 0 after fmod; going back 340
    // degrees would be at 180 there. The fmod accepts an end at 370 as well as at 10.
    node->runAction(RotateTo::create(0.25F, 10));
    harness.step(0.125);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0F), 0, 1e-4);
    harness.step(0.125);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0F), 10, 1e-4);
}

}  // namespace
