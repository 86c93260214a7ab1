// Reading the layout format's small JSON shapes (pairs, colours, rectangles) into engine types.
#pragma once

#include <rapidjson/document.h>

#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine::layout_json {

// Numbers beyond this size are refused: no layout needs them, and floats cannot hold them all.
inline constexpr double kNumberLimit = 1e6;

// A number within kNumberLimit.
std::optional<float> readNumber(const rapidjson::Value& value);
// [a, b] of numbers.
std::optional<Vec2> readPair(const rapidjson::Value& value);
// [r, g, b] of integers 0..255.
std::optional<Color3B> readColor3(const rapidjson::Value& value);
// [r, g, b, a] of integers 0..255.
std::optional<Color4B> readColor4(const rapidjson::Value& value);
// [x, y, width, height] of numbers.
std::optional<Rect> readRect(const rapidjson::Value& value);
// A scale: one number for both axes, or [x, y].
std::optional<Vec2> readScale(const rapidjson::Value& value);
// An integer in 0..255.
std::optional<uint8_t> readByte(const rapidjson::Value& value);

// The member's value, or null when the object lacks it.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name);

}  // namespace engine::layout_json
