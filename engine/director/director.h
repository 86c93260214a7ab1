// Runs the frame loop: input, queued main-thread work, actions, timers, scene switch, drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/key_code.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

class ProcessState;

class Renderer;
class Scene;

// The design resolution: 720 x 1280 with the height fixed; the width follows the screen.
inline constexpr float kDesignWidth = 720;
inline constexpr float kDesignHeight = 1280;

// The process-wide director. It lives until the process ends.
class Director {
  public:
    static Director* getInstance();

    // Shows the first scene at once (entering it inside this call).
    void runWithScene(Scene* scene);
    // Asks for a new scene; the switch happens in the next frame, and until then the old scene
    // stays the running scene.
    void replaceScene(Scene* scene);
    // The scene on screen, or null before the first one.
    Scene* getRunningScene() const { return running_.get(); }
    // Leaves and releases the running and any pending scene (tests tear down with it).
    void endScenes();

    // Size of the drawable surface in pixels; sets the visible size through the design rule.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    // The visible area in design units: 1280 high, as wide as the screen's aspect makes it.
    Size getVisibleSize() const { return visibleSize_; }
    Size getWinSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Design units per pixel of the frame's height.
    float getContentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    // Converts a point of the frame (pixels, origin top-left, y down) to design units.
    Vec2 frameToDesign(Vec2 framePoint) const;

    // Stops and restarts the frame loop (background and foreground). The first delta after a
    // restart counts from the restart, so time spent away is not counted.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // Seconds between frames that a backend aims for: it paces to this when presenting does not
    // wait for the display by itself. 1/60 unless set; zero or less is ignored.
    void setAnimationInterval(double seconds) {
        if (seconds > 0) {
            animationInterval_ = seconds;
        }
    }
    double getAnimationInterval() const { return animationInterval_; }

    // Runs one frame with the delta taken from the clock; does nothing while stopped.
    void mainLoop();
    // When the frame mainLoop() would run has nothing to do (no input, task, action, due timer,
    // scene switch, object to release or frame to draw), passes it: the clock's delta goes to
    // the timers and the frame is counted. False, with nothing changed, when it has work.
    bool passIdleFrame();
    // Seconds of the frame being run (or the last one).
    float getDeltaTime() const { return deltaTime_; }
    // Frames run so far.
    uint64_t getTotalFrames() const { return frames_; }

    // Input from the backend, dispatched at the start of the next frame.
    void queueTouchBegan(int id, Vec2 designPoint);
    void queueTouchMoved(int id, Vec2 designPoint);
    void queueTouchEnded(int id, Vec2 designPoint);
    void queueTouchCancelled(int id, Vec2 designPoint);
    void queueKeyPressed(KeyCode key);
    void queueKeyReleased(KeyCode key);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    // The renderer scenes are drawn with; null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // The renderer in use, for drawing outside the frame (render textures); may be null.
    Renderer* getRenderer() const { return renderer_; }

  private:
    friend class engine::ProcessState;
    Director();
    struct InputEvent {
        enum class Kind {
            TouchBegan,
            TouchMoved,
            TouchEnded,
            TouchCancelled,
            KeyPressed,
            KeyReleased
        };
        Kind kind;
        int id = 0;
        Vec2 point;
        KeyCode key = KeyCode::Unknown;
    };
    void runFrame(float dt);
    // The delta mainLoop() would run the next frame with.
    float nextDelta(double now) const;
    void dispatchInput();
    void switchScene();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    Renderer* renderer_ = nullptr;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<InputEvent> input_;
    std::vector<InputEvent> dispatching_;
    Size frameSize_{kDesignWidth, kDesignHeight};
    Size visibleSize_{kDesignWidth, kDesignHeight};
    float contentScale_ = 1;
    double animationInterval_ = 1.0 / 60;
    double lastTime_ = 0;
    bool haveLastTime_ = false;
    bool animating_ = true;
    float deltaTime_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace engine
