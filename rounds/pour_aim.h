// What a player aims at: the amount of drink that fills a glass perfectly, and the hold it takes.
#pragma once

#include "cups/swap_result.h"
#include "rounds/game_type.h"

class Cup;

namespace zubrel {

// The amounts of drink, in square points, from the least to the most that a glass gives one
// verdict; both 0 when no amount up to `maxArea` gets it.
struct VerdictBand {
    float low = 0;
    float high = 0;
    // The middle of the band.
    float middle() const { return (low + high) / 2; }
};

// Searches the glass's own judgement for the first band of `verdict` up to `maxArea`
// (for Bad: too little drink).
VerdictBand verdictBand(Cup& target, SwapResult verdict, float maxArea);

// The left glass's fill rate, in square points per millisecond, for the mode and successes.
float leftCupFillSpeed(GameType mode, int successCount);

// Seconds a finger must be held to pour `area` at `fillSpeed` (the 0.2 s hold delay included).
double holdSecondsFor(float area, float fillSpeed);

}  // namespace zubrel
