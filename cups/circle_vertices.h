// The outline of the round clip that shows avatars: a circle of 36 000 points.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace cups {

// Points on the round clip's outline.
inline constexpr int kCircleVertexCount = 36000;

// The circle of the given radius about the origin, one point every 0.01 degree from angle
// 0 counter-clockwise. The unit circle is computed once; each call scales it, so every clip
// gets the radius it asks for.
std::vector<engine::Vec2> circleVertices(float radius);

}  // namespace cups
