// Judging a target cup: where the final drink level stands against the rim and red line.
#pragma once

#include "cups/swap_result.h"

namespace cups {

// Highest level above the rim line that still counts as a full glass (the drink's bulge).
inline constexpr float kRimTolerance = 10;

// The verdict for a final level: up to 10 over the rim is Perfect, more is spilled (Bad);
// less than 10 under the rim is Great; lower still is Good down to the red line, Bad below.
// Every comparison is in single precision, so a level exactly on a boundary lands as listed.
SwapResult computeResultByHeight(float level, float rimLine, float redLine);

}  // namespace cups
