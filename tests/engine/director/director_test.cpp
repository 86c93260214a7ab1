/*
 * Drives the Director through a test harness with a clock of its own, so that frames and time pass
 * only when a test says so. The tests cover when a scene is replaced, how the visible size follows
 * the window, what time reaches the timers, and where work posted by other threads runs. The last
 * one compares frames run singly with frames passed in large steps, which must give the same
 * callbacks. The Director is a shared instance, so each test builds its Harness before using it.
 */
#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

#include "engine/base/main_thread_queue.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace {

using engine::Director;
using testing_support::Harness;

TEST(Director, ReplacementWaitsForTheNextFrameAndReleasesTheOldScene) {
    Harness harness;
    engine::Scene* first = harness.runEmptyScene();
    // Does not keep the scene alive, so it can show that the replacement let go of it.
    engine::WeakPtr<engine::Scene> weakFirst(first);
    engine::Scene* second = engine::Scene::create();

    Director::getInstance()->replaceScene(second);
    // replaceScene() only notes the new scene; the old one stays current and running until the
    // step below.
    EXPECT_EQ(harness.scene(), first);
    EXPECT_TRUE(first->isRunning());
    harness.step();
    EXPECT_EQ(harness.scene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(weakFirst.get(), nullptr);
}

TEST(Director, VisibleSizeKeepsTheHeightAndFollowsTheAspect) {
    struct Case {
        engine::Size frame;
        float visibleWidth;
    };
    // The width is 1280 times the frame's aspect: 1080 by 2400 gives 1280 * 1080 / 2400 = 576, and
    // 1536 by 2048 gives 960.
    for (const Case& c : {Case{{720, 1280}, 720}, Case{{405, 720}, 720}, Case{{1080, 2400}, 576},
                          Case{{1536, 2048}, 960}}) {
        Harness harness(c.frame);
        EXPECT_FLOAT_EQ(Director::getInstance()->getVisibleSize().width, c.visibleWidth);
        EXPECT_FLOAT_EQ(Director::getInstance()->getVisibleSize().height, 1280);
        EXPECT_FLOAT_EQ(engine::Scene::create()->getContentSize().width, c.visibleWidth);
    }
    Harness harness({405, 720});
    // Frame coordinates grow downwards and design coordinates upwards, so the bottom left corner
    // of the window is the design's origin.
    const engine::Vec2 p = Director::getInstance()->frameToDesign({0, 720});
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
}

TEST(Director, TimeAwayInTheBackgroundIsNotCounted) {
    Harness harness;
    engine::Node* node = engine::Node::create();
    harness.runEmptyScene()->addChild(node);
    float total = 0;
    node->schedule([&](float dt) { total += dt; }, "sum");
    harness.step(0.5);
    Director::getInstance()->stopAnimation();
    // Neither this step nor the minute below may reach the timer: the sum is 0.5 + 0.25 = 0.75.
    // Were the time reference not renewed on starting again, the first delta would include the
    // time away.
    harness.step(10);
    harness.clock().advance(60);
    Director::getInstance()->startAnimation();
    harness.step(0.25);
    EXPECT_FLOAT_EQ(total, 0.75F);
}

TEST(Director, WorkPostedFromAnotherThreadRunsInTheNextFrameOnTheMainThread) {
    Harness harness;
    harness.runEmptyScene();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] {
        engine::MainThreadQueue::getInstance()->post([&] { ranOn = std::this_thread::get_id(); });
    });
    // Joining first makes sure the work is already queued and that reading `ranOn` here does not
    // race with the worker.
    worker.join();
    // A default id belongs to no thread, so the work has not run yet, not even on the worker.
    EXPECT_EQ(ranOn, std::thread::id{});
    harness.step();
    EXPECT_EQ(ranOn, mainThread);
}

// Every callback of a scene with timers, a one-shot that starts a movement and a pause, as
// (frame, delta, clock) lines, over `frames` frames passed by runFrames.
std::vector<std::string> callbacksOverFrames(bool largeSteps, int frames) {
    Harness harness;
    // Recorded frames are drawn one by one, which would keep large steps from being taken.
    harness.backend().setRecording(false);
    harness.backend().setLargeSteps(largeSteps);
    engine::Node* node = engine::Node::create();
    harness.runEmptyScene()->addChild(node);
    std::vector<std::string> calls;
    // Writes the frame number, delta and clock into the line, so a callback that comes a frame
    // early or late makes the two runs differ.
    auto note = [&calls, &harness](const char* what, float dt) {
        calls.push_back(
            std::string(what) + " " + std::to_string(Director::getInstance()->getTotalFrames()) +
            " " + std::to_string(dt) + " " + std::to_string(harness.clock().monotonicSeconds()));
    };
    node->schedule([&](float dt) { note("tick", dt); }, "tick", 0.3F);
    node->scheduleOnce(
        [&](float dt) {
            note("once", dt);
            // Starts the movement from inside a timer, so the run goes from idle to busy at a
            // moment that only the callback decides.
            node->runAction(engine::Sequence::create(
                {engine::MoveBy::create(0.25F, {10, 0}),
                 engine::CallFunc::create([&] { note("moved", node->getPosition().x); })}));
        },
        1.1F, "once");
    node->scheduleOnce(
        [&](float dt) {
            note("pause", dt);
            // Stops the node's repeating tick, which leaves the remaining frames without work for
            // it.
            node->pause();
        },
        2.5F, "pause");
    // runFrames() returns how many frames it passed, which can be fewer than asked, so the rest is
    // requested until all are through.
    int passed = 0;
    while (passed < frames) {
        passed += harness.backend().runFrames(frames - passed, testing_support::kFrame);
    }
    note("end", Director::getInstance()->getDeltaTime());
    return calls;
}

TEST(Director, IdleFramesPassInLargeStepsWithEveryCallbackInItsFrame) {
    const std::vector<std::string> frameByFrame = callbacksOverFrames(false, 300);
    EXPECT_EQ(callbacksOverFrames(true, 300), frameByFrame);
    // Guards against two runs that agree only because hardly anything was called.
    ASSERT_GE(frameByFrame.size(), 8U);

    Harness harness;
    harness.backend().setRecording(false);
    harness.backend().setLargeSteps(true);
    engine::Node* node = engine::Node::create();
    harness.runEmptyScene()->addChild(node);
    node->scheduleOnce([](float) {}, 1, "once");
    // The first frame releases what creating the scene left to the autorelease pool.
    EXPECT_EQ(harness.backend().runFrames(1000, testing_support::kFrame), 1);
    // The batch ends at the one-shot instead of passing all 1000 frames, since a callback has to
    // run in its own frame.
    EXPECT_EQ(harness.backend().runFrames(1000, testing_support::kFrame), 63)
        << "the frames before the one-shot only pass";
    EXPECT_EQ(harness.backend().runFrames(1000, testing_support::kFrame), 1000)
        << "nothing left to do";
    // A running action changes the node in every frame, so frames can no longer be passed
    // together.
    node->runAction(engine::MoveBy::create(1, {1, 1}));
    EXPECT_EQ(harness.backend().runFrames(1000, testing_support::kFrame), 1) << "a movement";
    // With the movement stopped, recording is the only thing left that can hold the next call to a
    // single frame.
    node->stopAllActions();
    harness.backend().setRecording(true);
    EXPECT_EQ(harness.backend().runFrames(1000, testing_support::kFrame), 1)
        << "a frame someone reads is drawn";
}

}  // namespace
