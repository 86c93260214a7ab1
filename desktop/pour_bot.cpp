/*
 * Plays one pour as a player's finger would: choose an area to fill, convert it to a hold time,
 * then hold a touch on the backend for that long. The random generator is the only state that
 * changes between pours, so the order of aim calls matters for a given seed.
 */
#include "desktop/pour_bot.h"

#include <algorithm>

#include "cups/cup.h"
#include "desktop/bot_frames.h"
#include "engine/backends/headless/headless_backend.h"
#include "rounds/main_layer.h"
#include "rounds/pour_aim.h"
#include "rounds/table_layout.h"

namespace desktop {
namespace {

// The hold delay (0.2 s) and a tenth of a second of drink.
constexpr double kShortestHold = 0.3;

}  // namespace

PourBot::PourBot(long seed, double skill)
    : random_(static_cast<std::mt19937::result_type>(seed)), skill_(std::clamp(skill, 0.0, 1.0)) {}

float PourBot::miss(Cup& target) {
    return 0.1F * target.getAreaTotalMax();
}

float PourBot::aim(Cup& target) {
    const float capacity = zubrel::table::kLeftCupWidth * zubrel::table::kLeftCupHeight;
    const zubrel::VerdictBand band = zubrel::verdictBand(target, SwapResult::Perfect, capacity);
    const float goal = band.high > band.low ? band.middle() : capacity;
    // Returns before the distribution is built, because its deviation must be above zero.
    if (skill_ >= 1) {
        return goal;
    }
    // Skill 0.8 gives a deviation of 0.2 * 0.25, or 5% of the goal.
    std::normal_distribution<double> error(0, (1 - skill_) * 0.25 * goal);
    return std::clamp(static_cast<float>(goal + error(random_)), 0.0F, capacity);
}

double PourBot::holdSeconds(const zubrel::MainLayer& game, float area) {
    return std::max(
        zubrel::holdSecondsFor(
            area, zubrel::leftCupFillSpeed(game.getGameType(), game.getCounters().successCount)),
        kShortestHold);
}

void holdLeftGlass(engine::headless::HeadlessBackend& backend, double seconds, double& simulated) {
    const engine::Vec2 finger{180, 400};
    backend.touchDown(finger);
    // A hold of 2.5 frames runs two full frames and a half one; `simulated` is added to, never
    // reset.
    for (double t = 0; t < seconds; t += kBotFrame) {
        backend.runFrame(std::min(kBotFrame, seconds - t));
        simulated += std::min(kBotFrame, seconds - t);
    }
    backend.touchUp(finger);
}

}  // namespace desktop
