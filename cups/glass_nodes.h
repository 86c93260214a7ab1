// The nodes every glass shape is drawn with, held once per glass.
#pragma once

#include "cups/spill_display.h"
#include "engine/base/ref.h"
#include "engine/draw/clipping_node.h"
#include "engine/draw/layer_color.h"

namespace cups {

// The outline the glass is rendered from (kept for the shape's later pieces), the visible
// glass and the container holding it, the drink layer and its clip, and the spill. The
// scene graph owns every node but the outline.
struct GlassNodes {
    engine::RefPtr<engine::Node> outline;
    engine::LayerColor* glassLayer = nullptr;
    engine::ClippingNode* glassClip = nullptr;
    engine::Node* container = nullptr;
    engine::LayerColor* drinkLayer = nullptr;
    engine::ClippingNode* drinkClip = nullptr;
    SpillDisplay spill;
};

}  // namespace cups
