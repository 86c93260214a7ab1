// What the scene graph draws through; backends implement it (the headless one records).
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

class Texture;

// One corner of a triangle: position in world design units, texture coordinate, colour.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// How a draw blends with what is already there.
enum class BlendMode {
    // Straight alpha: src * a + dst * (1 - a).
    Alpha,
    // Premultiplied alpha: src + dst * (1 - a).
    Premultiplied,
    // Glow: src * a + dst.
    Additive,
};

// Receives one frame of drawing as commands, in draw order. Every call has a matching pop.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Starts a frame of the given size in pixels, cleared to black.
    virtual void beginFrame(Size framePixels) = 0;
    // Finishes the frame (presenting it, where there is a screen).
    virtual void endFrame() = 0;

    // False when nothing will read what is drawn (a headless run that keeps no commands):
    // nodes may then skip working out their vertices. Drawing calls stay valid either way.
    virtual bool readsGeometry() const { return true; }

    // Indexed triangles; a null texture draws the vertex colours alone.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices, BlendMode blend) = 0;

    // Clipping by a drawn shape: draws between beginStencilMask and endStencilMask only mark the
    // mask (where their alpha exceeds the threshold); draws after it, until popStencil, appear
    // only inside the mask (outside, when inverted) and inside every enclosing mask.
    virtual void beginStencilMask(float alphaThreshold, bool inverted) = 0;
    virtual void endStencilMask() = 0;
    virtual void popStencil() = 0;

    // Rectangular clipping in world design units, intersected with enclosing rectangles.
    virtual void pushScissor(Rect worldRect) = 0;
    virtual void popScissor() = 0;

    // Draws into a texture (cleared to `clear`) until popRenderTarget; world units map 1:1 to
    // the texture's pixels with the origin at its lower-left corner.
    virtual void pushRenderTarget(Texture* target, Color4F clear) = 0;
    virtual void popRenderTarget() = 0;
};

}  // namespace engine
