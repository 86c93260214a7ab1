/*
 * Works out energy from a count and the moment it will be full, instead of running a timer per
 * point. The first three functions are plain arithmetic on values passed in; spendEnergy() applies
 * one of them to the game state and then starts the mode.
 */
#include "rounds/energy.h"

#include "content/game_state/game_state.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "rounds/hud_layer.h"

namespace zubrel {

namespace {

constexpr int kFull = GameState::kMaxEnergy;
constexpr int kSecondsPerPoint = GameState::kSecondsPerEnergy;

}  // namespace

std::optional<Energy> energyAfterSpend(Energy energy, int64_t now) {
    if (energy.count < kEnergyCost) {
        return std::nullopt;
    }
    if (energy.count < kFull) {
        // Each point spent moves the full moment back by one point's time, which keeps the
        // progress already made towards the next point.
        energy.fullTime += int64_t{kEnergyCost} * kSecondsPerPoint;
    } else if (energy.count < kFull + kEnergyCost) {
        // From full (or just above) the clock starts now: full again once the lowered value
        // has come back.
        energy.fullTime = now + int64_t{kSecondsPerPoint} * (kFull + kEnergyCost - energy.count);
    }
    // At 22 or more of 20 neither branch ran: the lowered count is still full and needs no time.
    energy.count -= kEnergyCost;
    return energy;
}

int regeneratedEnergy(Energy energy, int64_t now) {
    if (energy.count >= kFull) {
        return energy.count;
    }
    const int64_t remaining = energy.fullTime - now;
    if (remaining < 0) {
        return kFull;
    }
    // Rounded up, since a partly regained point is still missing: at 300 seconds per point, 300
    // left means one missing and 301 means two.
    const int64_t missing = (remaining + kSecondsPerPoint - 1) / kSecondsPerPoint;
    return missing <= kFull - 1 ? kFull - static_cast<int>(missing) : energy.count;
}

int secondsToNextPoint(Energy energy, int64_t now) {
    return static_cast<int>((energy.fullTime - now) % kSecondsPerPoint);
}

bool spendEnergy(HUDLayer* hud, std::function<void()> startMode) {
    GameState* state = GameState::getInstance();
    const std::optional<Energy> after = energyAfterSpend(
        {state->getEnergyCount(), state->getEnergyFullTime()}, engine::clock().unixSeconds());
    if (!after) {
        if (hud) {
            hud->openShopPanel(BuyType::Energy, true);
        } else {
            engine::log("spendEnergy: not enough energy, and no HUD to open the shop from");
        }
        return false;
    }
    // Stored before the animation, so the price is paid by the time startMode runs.
    state->setEnergyFullTime(static_cast<int>(after->fullTime));
    state->setEnergyCount(after->count);
    if (hud) {
        hud->runEnergyMinus(std::move(startMode));
    } else if (startMode) {
        startMode();
    }
    return true;
}

}  // namespace zubrel
