// The colour every text on a light picture or panel is drawn in (docs/type-scale.md): a warm
// dark brown that sits with the art, never pure black.
#pragma once

#include "engine/base/color.h"

namespace zubrel {

inline constexpr engine::Color4B kInk{90, 58, 34, 255};

}  // namespace zubrel
