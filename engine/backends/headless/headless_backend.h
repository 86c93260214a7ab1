// The backend without window or GPU: time from a manual clock, scripted touches and keys.
#pragma once

#include <cstdint>

#include "engine/app/backend.h"
#include "engine/backends/headless/recording_renderer.h"
#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/input/key_code.h"

namespace engine::headless {

// Drives the director while it exists (open from construction); restores the system clock
// when destroyed. Time moves only when told: runFrame(app) steps one frame of kFrameSeconds.
class HeadlessBackend final : public Backend {
  public:
    // The frame runFrame(app) steps: exact in binary, so sums of frames carry no drift.
    static constexpr double kFrameSeconds = 1.0 / 64;

    // A frame of the given pixel size, and a clock starting at the given Unix time.
    explicit HeadlessBackend(Size framePixels = {720, 1280}, int64_t unixSeconds = 1700000000,
                             int utcOffsetSeconds = 0);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Installs the manual clock, the frame size and the recording renderer (done already by
    // the constructor; opening again changes nothing). Never fails.
    bool open(Application* app = nullptr) override;
    // Steps one frame of kFrameSeconds; there is no platform to quit, so always true.
    bool runFrame(Application* app = nullptr) override;
    // Nothing to show: the recording renderer holds what was drawn.
    void present() override {}
    ManualClock& clock() override { return clock_; }

    // Moves the clock by dt and runs one frame.
    void runFrame(double dt);
    // Runs frames of `frame` seconds until `seconds` have passed; the last frame may be shorter.
    void step(double seconds, double frame = 1.0 / 64);
    // Runs frames of `frame` seconds until one has work or `most` have passed, and returns how
    // many passed. With large steps off, that is one frame run whole; with them on, the frames
    // with nothing to do before it only move the clock and the timers' time, so every callback
    // still comes in its frame with its delta, at a fraction of the cost.
    int runFrames(int most, double frame);
    // Off by default: tests that step frame by frame see every frame run whole.
    void setLargeSteps(bool on) { largeSteps_ = on; }

    // Input in design coordinates, delivered in the next frame.
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void touchCancel(Vec2 point);
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);

    // Whether frames keep their draw commands (on by default); runs that read none turn it off.
    void setRecording(bool recording) { renderer_.setRecording(recording); }

    // What the last frame would have drawn.
    const RecordingRenderer& renderer() const { return renderer_; }

  private:
    Size framePixels_;
    ManualClock clock_;
    RecordingRenderer renderer_;
    int touchId_ = 0;
    bool largeSteps_ = false;
};

}  // namespace engine::headless
