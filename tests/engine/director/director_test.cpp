#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/main_thread_queue.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace {

using engine::Director;
using testing_support::Harness;

TEST(Director, ReplacementWaitsForTheNextFrameAndReleasesTheOldScene) {
    Harness harness;
    engine::Scene* first = harness.runEmptyScene();
    engine::WeakPtr<engine::Scene> weakFirst(first);
    engine::Scene* second = engine::Scene::create();

    Director::getInstance()->replaceScene(second);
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
    for (const Case& c : {Case{{720, 1280}, 720}, Case{{405, 720}, 720}, Case{{1080, 2400}, 576},
                          Case{{1536, 2048}, 960}}) {
        Harness harness(c.frame);
        EXPECT_FLOAT_EQ(Director::getInstance()->getVisibleSize().width, c.visibleWidth);
        EXPECT_FLOAT_EQ(Director::getInstance()->getVisibleSize().height, 1280);
        EXPECT_FLOAT_EQ(engine::Scene::create()->getContentSize().width, c.visibleWidth);
    }
    Harness harness({405, 720});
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
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    harness.step();
    EXPECT_EQ(ranOn, mainThread);
}

}  // namespace
