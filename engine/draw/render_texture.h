// Draws a subtree once into a texture, for use as a picture or a stencil.
#pragma once

#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite.h"

namespace engine {

// An offscreen RGBA texture of a fixed pixel size. Between beginWithClear and end every
// render(node) goes into it through the director's renderer, at once: world units are the
// texture's pixels with the origin at its lower-left corner, as if it were the screen.
//
// The texture's first row holds the bottom of the drawing, so a plain sprite of getTexture()
// shows the drawing upside down (turned 180° it is upright, mirrored left to right).
// getSprite() is flipped vertically and shows it upright. Headless, nothing is rasterised:
// the texture keeps its size and stays transparent.
class RenderTexture : public Node {
  public:
    // Null (logged) unless both sizes are positive.
    static RenderTexture* create(int width, int height);
    using Node::init;
    bool init(int width, int height);

    // Starts drawing into the texture, cleared to the colour (0..1 each).
    void beginWithClear(float r, float g, float b, float a);
    // Draws the node and its subtree into the texture; only between begin and end.
    void render(Node* node);
    // Ends drawing into the texture.
    void end();

    Texture* getTexture() const { return texture_.get(); }
    // The sprite the node shows: the texture upright, anchored at its centre, at the node's
    // origin.
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    Renderer* target_ = nullptr;
};

}  // namespace engine
