// Building blocks every glass shape draws with: nine-slice pieces, the rendered glass body,
// the barrier picture.
#pragma once

#include <initializer_list>
#include <optional>

#include "cups/barrier.h"
#include "cups/placement.h"
#include "engine/base/geometry.h"
#include "engine/draw/clipping_node.h"
#include "engine/draw/layer_color.h"
#include "engine/sprites/scale9_sprite.h"
#include "engine/sprites/sprite.h"

namespace cups {

// Size value that takes the frame's own width or height.
inline constexpr float kFrameSize = -1;
// Opacity of the white glass silhouette.
inline constexpr uint8_t kGlassOpacity = 178;
// Opacity of the drink while a barrier stands in it, so the barrier shows through.
inline constexpr uint8_t kDrinkOverBarrierOpacity = 178;
// Threshold of the glass stencil: the outline's soft edges do not count.
inline constexpr float kGlassAlphaThreshold = 0.2F;

// A nine-slice piece of the sprite frame, sized (kFrameSize keeps the frame's side),
// anchored and placed; null (logged) when the frame is missing.
engine::Scale9Sprite* nineSlice(const char* frame, engine::Rect capInsets, engine::Size size,
                                engine::Vec2 anchor, engine::Vec2 position);

// The visible glass: a white layer seen through the outline, which is rendered once into a
// texture whose sprite, turned 180 degrees, is the stencil.
struct GlassBody {
    engine::ClippingNode* clip = nullptr;
    engine::LayerColor* glassLayer = nullptr;
    // A dark rim just outside the glass, drawn behind it, so that a white glass still reads on
    // a pale sky; on a dark one the white glass reads by itself.
    engine::Node* edge = nullptr;
};

// Renders `outline` (placed at `outlinePosition`) into a texture of `size` (whole pixels)
// and builds the glass clip whose stencil and layer stand with their top-left (anchor
// (1, 0) for the layer) at (right, -40); null members when the texture cannot be made.
GlassBody renderGlass(engine::Node* outline, engine::Vec2 outlinePosition, engine::Size size,
                      float right);

// The node the glass turns with: its edge, the glass, then `over` (tint, highlight...) on top;
// null pieces are skipped.
engine::Node* glassContainer(const GlassBody& glass, std::initializer_list<engine::Node*> over);

// Adds the red line ("line_red.png" stretched between its caps) to `cup` as the child "RedLine"
// at z-order 1; false (logged) when the frame is missing.
bool addRedLine(engine::Node& cup, const Placement& place);

// The barrier's picture, scaled and standing on the middle of a bottom `cupWidth` wide;
// null (logged) when the texture is missing.
engine::Sprite* barrierSprite(const Barrier& barrier, float cupWidth);

}  // namespace cups
