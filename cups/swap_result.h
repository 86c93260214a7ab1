// The verdict of one pour, from where the drink ends relative to the target's rim and red line.
#pragma once

// Perfect: from the rim line to 10 above it; Great: less than 10 below the rim; Good: at or
// above the red line; Bad: below the red line or spilled more than 10 over the rim.
enum class SwapResult : int { Perfect = 0, Great = 1, Good = 2, Bad = 3 };
