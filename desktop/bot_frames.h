// The bot's time: frames of the headless game, counted as game time played.
#pragma once

#include <functional>

namespace engine::headless {
class HeadlessBackend;
}

namespace desktop {

inline constexpr double kBotFrame = 1.0 / 64;

// One frame; `simulated` counts the game time played.
void botFrame(engine::headless::HeadlessBackend& backend, double& simulated);

// Frames until `done`, at most half a minute of game time; false when it never came or the
// installation broke meanwhile.
bool botRunUntil(engine::headless::HeadlessBackend& backend, double& simulated,
                 const std::function<bool()>& done);

}  // namespace desktop
