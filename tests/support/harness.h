// Runs scenes headless for tests: exact time steps, scripted touches and keys, node look-up.
#pragma once

#include <memory>
#include <string_view>

#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/headless/recording_renderer.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"

namespace testing_support {

// One frame of the harness: 1/64 s, exact in binary so sums of frames carry no drift.
inline constexpr double kFrame = 1.0 / 64;

// Owns a headless backend with a manual clock and captures the log. On destruction the
// running scene is torn down and the process state is reset (engine services and the game's
// singletons), so the next test starts as a new process would.
class Harness {
  public:
    explicit Harness(engine::Size framePixels = {720, 1280}, int64_t unixSeconds = 1700000000);
    ~Harness();

    // Shows the scene (at once when it is the first).
    void runScene(engine::Scene* scene);
    // A new empty scene, shown at once.
    engine::Scene* runEmptyScene();
    engine::Scene* scene() const;

    // Runs frames of kFrame (or `frame`) seconds until `seconds` have passed.
    void step(double seconds = kFrame, double frame = kFrame);
    // Finger down at a design point, one frame, up, one frame.
    void tap(engine::Vec2 point);
    // Finger down, held for `seconds` of frames, then up, then one more frame.
    void hold(engine::Vec2 point, double seconds);
    void touchDown(engine::Vec2 point) { backend_->touchDown(point); }
    void touchMove(engine::Vec2 point) { backend_->touchMove(point); }
    void touchUp(engine::Vec2 point) { backend_->touchUp(point); }
    // Presses and releases the back key, then runs one frame.
    void pressBack();

    // The node at a '/'-separated path of names under the running scene, or null.
    engine::Node* node(std::string_view path) const;

    engine::ManualClock& clock() { return backend_->clock(); }
    engine::headless::HeadlessBackend& backend() { return *backend_; }
    // The draw commands of the last frame.
    const engine::headless::RecordingRenderer& renderer() const { return backend_->renderer(); }
    const LogCapture& log() const { return log_; }
    LogCapture& log() { return log_; }

  private:
    LogCapture log_;
    std::unique_ptr<engine::headless::HeadlessBackend> backend_;
};

}  // namespace testing_support
