/*
 * Runs the director on a manual clock and a recording renderer, both owned here and installed by
 * pointer. Each frame moves the clock first and then runs the main loop, so callbacks see the new
 * time. Touches and keys are only queued on the director.
 */
#include "engine/backends/headless/headless_backend.h"

#include <algorithm>

#include "engine/director/director.h"

namespace engine::headless {

HeadlessBackend::HeadlessBackend(Size framePixels, int64_t unixSeconds, int utcOffsetSeconds)
    : framePixels_(framePixels), clock_(unixSeconds, utcOffsetSeconds) {
    open();
}

bool HeadlessBackend::open(Application* /*app*/) {
    if (Director::getInstance()->getRenderer() == &renderer_) {
        return true;
    }
    setClock(&clock_);
    Director* director = Director::getInstance();
    director->setFrameSize(framePixels_);
    director->setRenderer(&renderer_);
    director->startAnimation();
    return true;
}

bool HeadlessBackend::runFrame(Application* /*app*/) {
    runFrame(kFrameSeconds);
    return true;
}

HeadlessBackend::~HeadlessBackend() {
    Director* director = Director::getInstance();
    // Scenes end while the renderer and clock are still installed; the members themselves die
    // after this body.
    director->endScenes();
    director->setRenderer(nullptr);
    setClock(nullptr);
    director->startAnimation();
}

void HeadlessBackend::runFrame(double dt) {
    clock_.advance(dt);
    Director::getInstance()->mainLoop();
}

void HeadlessBackend::step(double seconds, double frame) {
    // The frame must be positive or the loop never ends. Stepping 0.04 by 1/64 runs two full
    // frames and one of 0.00875.
    while (seconds > 0) {
        const double dt = std::min(seconds, frame);
        runFrame(dt);
        seconds -= dt;
    }
}

int HeadlessBackend::runFrames(int most, double frame) {
    Director* director = Director::getInstance();
    for (int passed = 1; passed <= most; ++passed) {
        clock_.advance(frame);
        // With large steps off, passIdleFrame() is not even called. With them on, two idle frames
        // before a busy one return 3.
        if (!largeSteps_ || !director->passIdleFrame()) {
            director->mainLoop();
            return passed;
        }
    }
    return std::max(most, 0);
}

void HeadlessBackend::touchDown(Vec2 point) {
    // Moves and ups use the latest id, so only one touch can be followed at a time.
    ++touchId_;
    Director::getInstance()->queueTouchBegan(touchId_, point);
}

void HeadlessBackend::touchMove(Vec2 point) {
    Director::getInstance()->queueTouchMoved(touchId_, point);
}

void HeadlessBackend::touchUp(Vec2 point) {
    Director::getInstance()->queueTouchEnded(touchId_, point);
}

void HeadlessBackend::touchCancel(Vec2 point) {
    Director::getInstance()->queueTouchCancelled(touchId_, point);
}

void HeadlessBackend::keyDown(KeyCode key) {
    Director::getInstance()->queueKeyPressed(key);
}

void HeadlessBackend::keyUp(KeyCode key) {
    Director::getInstance()->queueKeyReleased(key);
}

}  // namespace engine::headless
