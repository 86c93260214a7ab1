/*
 * Exercises a backend through the base interface: opening and closing it, and running single
 * frames. Opening shows up in process-wide places, the director's renderer and frame size and the
 * global clock, and destroying the backend must undo the renderer and the clock. In the frame
 * test, input is queued on the concrete headless object, while frames, presenting and time go
 * through the Backend reference.
 */
#include "engine/app/backend.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/backends/headless/headless_backend.h"
#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace {

using engine::Director;

// What any backend promises, driven through the contract alone; the headless backend is the
// one every machine has.
TEST(BackendContract, OpenInstallsTheFrameRendererAndClockAndClosingTakesThemBack) {
    {
        std::unique_ptr<engine::Backend> backend =
            std::make_unique<engine::headless::HeadlessBackend>(engine::Size{1080, 1920});
        ASSERT_TRUE(backend->open());
        EXPECT_TRUE(backend->open()) << "opening twice changes nothing";
        EXPECT_NE(Director::getInstance()->getRenderer(), nullptr);
        EXPECT_EQ(Director::getInstance()->getFrameSize(), (engine::Size{1080, 1920}));
        EXPECT_EQ(&engine::clock(), &backend->clock());
    }
    // The inner block has destroyed the backend without an explicit close, so its destructor must
    // have done the clean-up.
    EXPECT_EQ(Director::getInstance()->getRenderer(), nullptr);
    // The default clock is recognised by its type: a ManualClock here would mean the backend's
    // clock is still installed.
    EXPECT_EQ(dynamic_cast<engine::ManualClock*>(&engine::clock()), nullptr);
}

TEST(BackendContract, EachFrameFeedsTheQueuedInputAndOneFrameOfTimeIntoTheDirector) {
    engine::headless::HeadlessBackend headless;
    engine::Backend& backend = headless;
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&began](engine::Touch*, engine::Event*) {
        ++began;
        return true;
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                         layer);
    const double start = backend.clock().monotonicSeconds();
    // The director is shared by the whole process and may already have counted frames, so the
    // checks compare differences from these starting values.
    const uint64_t frames = Director::getInstance()->getTotalFrames();

    headless.touchDown({100, 100});
    EXPECT_EQ(began, 0) << "input waits for the frame";
    EXPECT_TRUE(backend.runFrame());
    backend.present();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames + 1);
    EXPECT_DOUBLE_EQ(backend.clock().monotonicSeconds() - start,
                     engine::headless::HeadlessBackend::kFrameSeconds);
    headless.touchUp({100, 100});
    EXPECT_TRUE(backend.runFrame());
    // The scene belongs to the shared director, not to this test's locals, so it has to be ended
    // explicitly.
    Director::getInstance()->endScenes();
}

}  // namespace
