/*
 * Grades a final level by its distance from the rim line, testing from the highest band down.
 */
#include "cups/verdict.h"

namespace cups {

SwapResult computeResultByHeight(float level, float rimLine, float redLine) {
    const float d = level - rimLine;
    if (d > kRimTolerance) {
        return SwapResult::Bad;
    }
    if (d >= 0) {
        return SwapResult::Perfect;
    }
    // Tested before the red line, so a level this close to the rim is Great even if the red line
    // lies above it.
    if (d >= -kRimTolerance) {
        return SwapResult::Great;
    }
    return level >= redLine ? SwapResult::Good : SwapResult::Bad;
}

}  // namespace cups
