// What the scene graph draws through; backends implement it (the headless one draws nothing).
#pragma once

#include "engine/base/geometry.h"

namespace engine {

// Receives one frame of drawing. Drawing nodes add their own calls to this interface.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Starts a frame of the given size in pixels.
    virtual void beginFrame(Size framePixels) = 0;
    // Finishes the frame (presenting it, where there is a screen).
    virtual void endFrame() = 0;
};

// A renderer that draws nothing.
class NullRenderer final : public Renderer {
  public:
    void beginFrame(Size /*framePixels*/) override {}
    void endFrame() override {}
};

}  // namespace engine
