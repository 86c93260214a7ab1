// What a target cup shows while drink pours into it: the level, and the spill over its rim.
#pragma once

namespace cups {

// Speed at which the spill picture runs down the outside of the glass, points per second.
inline constexpr float kSpillSpeed = 600;
// Level above the rim at which the big bulge replaces the small one.
inline constexpr float kBigBulgeOver = 10;
// The big bulge picture, shown once the drink stands more than 10 over the rim.
inline constexpr const char* kBigBulgeFrame = "drink_overflow_0.png";
// The small bulge picture, shown while the drink stands up to 10 over the rim.
inline constexpr const char* kSmallBulgeFrame = "drink_overflow_0_1.png";

// The spill set up once, when a pour into the target starts.
struct OverflowPlan {
    float overflowArea = 0;       // area that will run over the rim and the meniscus
    float overflowDropMax = 0;    // furthest the spill picture slides down
    float overflowStartTime = 0;  // pour time at which the meniscus is passed, if poured evenly
    int spillPicture = 1;         // 1, 2 or 3: how much spills relative to the capacity
};

// Plans the spill of a pour of `sourceArea` lasting `duration` seconds into a cup of
// capacity `areaTotalMax` whose drink may bulge `meniscus` over the rim before it spills.
// The picture is 1 for a spill up to half the capacity, 2 up to the whole, else 3.
OverflowPlan planOverflow(float sourceArea, float duration, float areaTotalMax, float meniscus,
                          float overflowDropMax);

// The sprite frame of a spill picture number (1 to 3).
const char* spillPictureFrame(int spillPicture);

// Which bulge picture stands over the rim.
enum class Bulge {
    None,   // the drink is at or under the rim: neither is touched
    Small,  // shown; the big one keeps its state
    Big,    // shown, the small one hidden, the spill sliding down
};

// The spill display for a drink standing `over` points above the rim.
struct SpillState {
    Bulge bulge = Bulge::None;
    float spillY = 0;  // the spill picture's y, set only with the big bulge
};

// One pour tick of a target cup.
struct FillFrame {
    float level = 0;        // the drawn drink level (the rim height while overflowing)
    float drinkLayerY = 0;  // where the drink layer goes so its top edge draws that level
    SpillState spill;
};

// The spill for a drink `over` points above the rim at pour time `time`: the big bulge past
// 10, with the spill picture at `spillTop` less the distance it has slid (600 points per
// second since the planned start, at most overflowDropMax); else the small bulge.
SpillState spillState(float over, float spillTop, const OverflowPlan& plan, float time);

}  // namespace cups
