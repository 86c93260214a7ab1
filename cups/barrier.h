// The obstacle standing on the bottom of a target cup in the obstacle challenge.
#pragma once

// Width and height of the square and disc barrier pictures, in points.
inline constexpr float kDefaultWidth = 64;
// Area the square picture covers (64 x 64).
inline constexpr float kDefaultArea1 = 4096;
// Area the triangle picture covers (64 x 55 / 2).
inline constexpr float kDefaultArea2 = 1760;
// Area the disc picture covers (3.14 x 32 x 32).
inline constexpr float kDefaultArea3 = 3215.36f;

namespace cups {

// The cup type of a rectangle or trapezoid with a barrier on its bottom (0 is plain).
inline constexpr int kCupTypeBarrier = 3;

// The barrier's shape, as drawn at random.
enum class BarrierKind : int { Square = 0, Triangle = 1, Disc = 2 };

// One barrier, scaled uniformly from its 64-point picture.
struct Barrier {
    BarrierKind kind = BarrierKind::Square;
    float width = 0;   // 41 % to 70 % of the cup's width
    float height = 0;  // the width for a square or disc, 55 x scale for a triangle
    float area = 0;    // drink area the barrier displaces
    float scale = 1;   // width / kDefaultWidth, applied to the picture
};

// Draws a barrier for a cup of the given interior width: the kind first, then the width,
// each from a fresh random draw.
Barrier drawBarrier(float cupWidth);

// The texture file of a barrier kind.
const char* barrierTextureFile(BarrierKind kind);

}  // namespace cups
