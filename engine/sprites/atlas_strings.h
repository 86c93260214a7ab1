// Parsing of the "{x,y}" and "{{x,y},{w,h}}" strings that property-list atlases use.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {

// "{x,y}" as a point; nullopt when malformed.
std::optional<Vec2> parseAtlasPoint(std::string_view text);
// "{w,h}" as a size; nullopt when malformed.
std::optional<Size> parseAtlasSize(std::string_view text);
// "{{x,y},{w,h}}" as a rect; nullopt when malformed.
std::optional<Rect> parseAtlasRect(std::string_view text);

}  // namespace engine
