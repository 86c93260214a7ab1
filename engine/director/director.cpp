/*
 * Drives the program one frame at a time. Input is queued as it arrives, and runFrame then
 * dispatches it, runs main-thread tasks, steps actions and timers, switches scenes, draws and
 * drains the autorelease pool, in that order. Replacing a running scene is therefore only a
 * request until the logic steps are done. passIdleFrame is the shortcut for a frame in which none
 * of these steps has work.
 */
#include "engine/director/director.h"

#include "engine/app/process_state.h"

#include "engine/base/autorelease_pool.h"
#include "engine/base/clock.h"
#include "engine/base/main_thread_queue.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

Director* Director::getInstance() {
    return ProcessState::getInstance()->director();
}

Director::Director() {
    // Both buffers get room because dispatchInput swaps them.
    input_.reserve(16);
    dispatching_.reserve(16);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    // With a scene already running this becomes a deferred switch. replaceScene calls back only
    // when nothing runs, so the two cannot loop.
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // A second request before the switch replaces the first, whose scene is then never entered by
    // it.
    next_ = scene;
}

void Director::switchScene() {
    if (!next_) {
        return;
    }
    // old keeps the leaving scene alive through its exit calls, during which running_ already
    // names the new one. next_ is empty by then, so a replaceScene made from these callbacks waits
    // for the next frame.
    RefPtr<Scene> old = std::move(running_);
    running_ = std::move(next_);
    next_.reset();
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::endScenes() {
    next_.reset();
    if (RefPtr<Scene> old = std::move(running_)) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    input_.clear();
    // Releases what the exit calls autoreleased, without waiting for another frame to end.
    AutoreleasePool::getInstance()->drain();
}

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    frameSize_ = pixels;
    // Only the height sets the scale: 1536 x 2048 pixels gives 1.6 and a visible size of 960 x
    // 1280.
    const float scale = pixels.height / kDesignHeight;
    visibleSize_ = Size{pixels.width / scale, kDesignHeight};
}

Vec2 Director::frameToDesign(Vec2 framePoint) const {
    const float scale = frameSize_.height / kDesignHeight;
    // Subtracting from the height turns y upwards: in a 1080 x 1920 frame the scale is 1.5, and
    // pixel (540, 480) becomes (360, 960).
    return {framePoint.x / scale, (frameSize_.height - framePoint.y) / scale};
}

void Director::startAnimation() {
    animating_ = true;
    lastTime_ = clock().monotonicSeconds();
    haveLastTime_ = true;
}

float Director::nextDelta(double now) const {
    const float dt = haveLastTime_ ? static_cast<float>(now - lastTime_) : 0.0F;
    // A clock that went backwards counts as no time passed; a long gap is handed on uncapped.
    return dt < 0 ? 0 : dt;
}

void Director::mainLoop() {
    if (!animating_) {
        return;
    }
    const double now = clock().monotonicSeconds();
    const float dt = nextDelta(now);
    lastTime_ = now;
    haveLastTime_ = true;
    runFrame(dt);
}

bool Director::passIdleFrame() {
    // Each test stands for a step of runFrame, so a step added there needs a test here or idle
    // frames would skip its work.
    if (!animating_ || !input_.empty() || next_ || (renderer_ && renderer_->readsGeometry()) ||
        actions_.hasWork() || MainThreadQueue::getInstance()->pending() != 0 ||
        AutoreleasePool::getInstance()->size() != 0) {
        return false;
    }
    const double now = clock().monotonicSeconds();
    const float dt = nextDelta(now);
    // Comes after the other tests because success moves the timers on, and the frame can no longer
    // be refused.
    if (!scheduler_.advanceWithoutCalls(dt)) {
        return false;
    }
    // Steps nothing, but keeps the actions' frame count in step with a frame run whole.
    actions_.update(dt);
    // Stored only on success: after a refusal, mainLoop still measures from the old time and loses
    // nothing.
    lastTime_ = now;
    haveLastTime_ = true;
    deltaTime_ = dt;
    ++frames_;
    return true;
}

void Director::runFrame(float dt) {
    deltaTime_ = dt;
    ++frames_;
    dispatchInput();
    MainThreadQueue::getInstance()->runPending();
    actions_.update(dt);
    scheduler_.update(dt);
    // Runs after actions and timers, so a scene they ask for is entered and drawn in this same
    // frame.
    switchScene();
    // A renderer whose frames nobody reads (the bot's) is spared the walk of the scene.
    if (renderer_ && renderer_->readsGeometry()) {
        renderer_->beginFrame(frameSize_);
        if (running_) {
            running_->visit(*renderer_, AffineTransform::identity());
        }
        renderer_->endFrame();
    }
    // Comes last so that objects autoreleased during the frame stay usable in its later steps.
    AutoreleasePool::getInstance()->drain();
}

void Director::dispatchInput() {
    // Handlers may queue more input. It lands in the other vector, so this loop stays valid and
    // the new events wait for the next frame.
    dispatching_.swap(input_);
    for (const InputEvent& event : dispatching_) {
        // Read anew for each event, since an earlier handler may have changed or ended the running
        // scene.
        Scene* scene = running_.get();
        switch (event.kind) {
            case InputEvent::Kind::TouchBegan:
                dispatcher_.touchBegan(scene, event.id, event.point);
                break;
            case InputEvent::Kind::TouchMoved:
                dispatcher_.touchMoved(event.id, event.point);
                break;
            case InputEvent::Kind::TouchEnded:
                dispatcher_.touchEnded(event.id, event.point);
                break;
            case InputEvent::Kind::TouchCancelled:
                dispatcher_.touchCancelled(event.id, event.point);
                break;
            case InputEvent::Kind::KeyPressed:
                dispatcher_.keyPressed(scene, event.key);
                break;
            case InputEvent::Kind::KeyReleased:
                dispatcher_.keyReleased(scene, event.key);
                break;
        }
    }
    dispatching_.clear();
}

void Director::queueTouchBegan(int id, Vec2 p) {
    input_.push_back({InputEvent::Kind::TouchBegan, id, p, KeyCode::Unknown});
}
void Director::queueTouchMoved(int id, Vec2 p) {
    input_.push_back({InputEvent::Kind::TouchMoved, id, p, KeyCode::Unknown});
}
void Director::queueTouchEnded(int id, Vec2 p) {
    input_.push_back({InputEvent::Kind::TouchEnded, id, p, KeyCode::Unknown});
}
void Director::queueTouchCancelled(int id, Vec2 p) {
    input_.push_back({InputEvent::Kind::TouchCancelled, id, p, KeyCode::Unknown});
}
void Director::queueKeyPressed(KeyCode key) {
    // Key events fill id and point with placeholders that dispatchInput does not read.
    input_.push_back({InputEvent::Kind::KeyPressed, 0, {}, key});
}
void Director::queueKeyReleased(KeyCode key) {
    input_.push_back({InputEvent::Kind::KeyReleased, 0, {}, key});
}

}  // namespace engine
