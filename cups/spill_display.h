// The drink running over a target's rim: the spill picture sliding down the glass and the
// bulges standing over the brim.
#pragma once

#include <vector>

#include "cups/overflow.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/draw/clipping_node.h"
#include "engine/draw/draw_node.h"
#include "engine/draw/layer_color.h"
#include "engine/sprites/sprite.h"

namespace cups {

// Where a shape puts its spill pieces, in the cup's frame; all are anchored at (1, 0).
struct SpillLayout {
    engine::Vec2 stencilScale;     // of the 180 x 400 spill picture
    engine::Vec2 stencilPosition;  // the picture's start, above the rim
    engine::Size layerSize;        // the drink seen through the picture
    engine::Vec2 layerPosition;
    // The glass's outer shape (a convex polygon) when it is not the layer's rectangle: the
    // drink runs down inside it and never past the glass's outline.
    std::vector<engine::Vec2> silhouette;
    float bulgeScaleX = 1;  // of the 180-wide bulge pictures
    engine::Vec2 bigBulgePosition;
    engine::Vec2 smallBulgePosition;
};

// The spill pieces of one target cup, children of that cup.
class SpillDisplay {
  public:
    // Adds the pieces for spill picture `spillPicture` (1 to 3) in the drink's colour to
    // `cup`, replacing pieces built before; false (nothing added) when a picture is missing.
    bool build(engine::Node* cup, const SpillLayout& layout, int spillPicture,
               engine::Color4B color);
    // Shows the bulge of a pour tick and slides the spill picture with the big one.
    void show(const SpillState& state);
    // Sets the opacity of every piece.
    void setOpacity(uint8_t opacity);

    // The spill picture (the stencil), or null before build.
    engine::Sprite* stencil() const { return stencil_; }
    // The spill clip, or null before build.
    engine::ClippingNode* clip() const { return clip_; }
    // The bulge shown past 10 over the rim, or null before build.
    engine::Sprite* bigBulge() const { return bigBulge_; }
    // The bulge shown up to 10 over the rim, or null before build.
    engine::Sprite* smallBulge() const { return smallBulge_; }

  private:
    void remove();

    engine::Sprite* stencil_ = nullptr;
    engine::Node* layer_ = nullptr;
    engine::ClippingNode* clip_ = nullptr;
    engine::Sprite* bigBulge_ = nullptr;
    engine::Sprite* smallBulge_ = nullptr;
};

}  // namespace cups
