#include "desktop/bot_frames.h"

#include "engine/backends/headless/headless_backend.h"
#include "engine/base/installation.h"

namespace desktop {
namespace {

// Longest wait for the game to start, a turn to open or a verdict to arrive.
constexpr double kPatience = 30;

}  // namespace

void botFrame(engine::headless::HeadlessBackend& backend, double& simulated) {
    backend.runFrame(kBotFrame);
    simulated += kBotFrame;
}

bool botRunUntil(engine::headless::HeadlessBackend& backend, double& simulated,
                 const std::function<bool()>& done) {
    for (double t = 0; t < kPatience; t += kBotFrame) {
        if (!engine::installation::brokenReason().empty()) {
            return false;
        }
        if (done()) {
            return true;
        }
        botFrame(backend, simulated);
    }
    return done();
}

}  // namespace desktop
