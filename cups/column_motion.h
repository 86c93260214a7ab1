// How the stream of drink between the two cups is stretched and where it ends.
#pragma once

namespace cups {

// Height of the stream pictures, in points: a y scale of length / 720 draws that length.
inline constexpr float kColumnFrameHeight = 720;
// Length of the start and end animations of the stream, in seconds.
inline constexpr float kColumnAnimSeconds = 0.2f;
// How far above the drink surface the stream's top stops while the end frames play.
inline constexpr float kColumnEndAboveSurface = 145;

// The y scale that makes the stream `length` points long.
inline float columnScaleY(float length) {
    return length / kColumnFrameHeight;
}

// Where the stream moves while it ends, for a stream last `length` long over a surface at
// height `surface`: 145 above the surface, or 0 (in place) when it is already closer.
inline float columnEndY(float length, float surface) {
    return length - surface - kColumnEndAboveSurface >= 0
               ? kColumnEndAboveSurface - length + surface
               : 0;
}

}  // namespace cups
