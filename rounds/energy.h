// The energy rules: what a mode costs, how points come back, and the one way to pay.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace zubrel {

class HUDLayer;

// Points a challenge or a duel costs.
inline constexpr int kEnergyCost = 2;

// The game state's two energy values.
struct Energy {
    int count = 0;
    // Unix seconds at which energy is full again; meaningful only below full.
    int64_t fullTime = 0;
    bool operator==(const Energy&) const = default;
};

// The energy after paying for one mode at `now`; nullopt when there is not enough.
std::optional<Energy> energyAfterSpend(Energy energy, int64_t now);

// The count regeneration has reached at `now`: full once the full time has passed, otherwise
// full less the missing points; unchanged at or above full and while more than 19 points are
// missing.
int regeneratedEnergy(Energy energy, int64_t now);

// Seconds until the next point comes back while the full time lies ahead: the HUD counts it
// down from "04:59" to "00:00".
int secondsToNextPoint(Energy energy, int64_t now);

// What the challenge selection, the result screen's retry and matchmaking do to start a mode
// that costs energy. With enough energy it pays from the game state, plays the HUD's spend
// animation and then runs `startMode` (at once when there is no HUD), and returns true.
// Otherwise nothing is spent, the HUD opens the energy shop with its not-enough animation,
// and it returns false.
bool spendEnergy(HUDLayer* hud, std::function<void()> startMode);

}  // namespace zubrel
