#include "desktop/bot_frames.h"

#include "engine/backends/headless/headless_backend.h"
#include "engine/base/installation.h"

namespace desktop {
namespace {

// Longest wait for the game to start, a turn to open or a verdict to arrive: 30 s of frames.
constexpr int kPatienceFrames = 30 * 64;

}  // namespace

void botFrame(engine::headless::HeadlessBackend& backend, double& simulated) {
    backend.runFrame(kBotFrame);
    simulated += kBotFrame;
}

bool botRunUntil(engine::headless::HeadlessBackend& backend, double& simulated,
                 const std::function<bool()>& done) {
    for (int passed = 0; passed < kPatienceFrames;) {
        if (!engine::installation::brokenReason().empty()) {
            return false;
        }
        if (done()) {
            return true;
        }
        // Idle frames change nothing `done` could read, so it is asked again only after work.
        const int ran = backend.runFrames(kPatienceFrames - passed, kBotFrame);
        for (int i = 0; i < ran; ++i) {
            simulated += kBotFrame;
        }
        passed += ran;
    }
    return done();
}

}  // namespace desktop
