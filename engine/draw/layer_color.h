// A solid-colour rectangle layer: backdrops, tints, flashes and clipping shapes.
#pragma once

#include "engine/base/color.h"
#include "engine/render/node_mesh.h"
#include "engine/scene/layer.h"

namespace engine {

// Fills its content size with its colour; the colour's alpha is the layer's opacity, so fades
// change it. Anchor (0, 0); like any node it is placed and rotated by its anchor, so an anchor
// set later moves the rectangle relative to the position.
class LayerColor : public Layer {
  public:
    // The size of the visible area, at (0, 0).
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    LayerColor();
    bool init() override;
    bool initWithColor(Color4B color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setContentSize(Size size) override;

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    void rebuild();

    NodeMesh mesh_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
