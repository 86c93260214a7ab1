// The OpenGL ES 2 renderer: batches triangles by texture and blend, stencil and scissor clips,
// render targets as framebuffer objects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine::sdl {

// Needs a current GL ES 2 context from init() until destruction.
class GlRenderer final : public Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shader and makes the blank texture; false (logged) when GL refuses.
    bool init();

    void beginFrame(Size framePixels) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices, BlendMode blend) override;
    void beginStencilMask(float alphaThreshold, bool inverted) override;
    void endStencilMask() override;
    void popStencil() override;
    void pushScissor(Rect worldRect) override;
    void popScissor() override;
    void pushRenderTarget(Texture* target, Color4F clear) override;
    void popRenderTarget() override;

    // Draw calls issued during the last frame.
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // The current framebuffer as RGBA rows, top row first.
    std::vector<uint8_t> readPixels(int width, int height) const;

  private:
    struct GlVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    // A drawing surface: the screen or a render target.
    struct Surface {
        unsigned framebuffer = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        float unitsWide = 0;
        float unitsHigh = 0;
        int stencilDepth = 0;
        std::vector<Rect> scissors;
        Color4F clear;
    };
    unsigned textureFor(const Texture* texture);
    void flush();
    // Program, texture unit and blending as every draw expects them.
    void prepareState();
    void applyProjection();
    void applyScissor();
    void applyStencilTest();
    Surface& surface() { return targets_.empty() ? screen_ : targets_.back(); }
    void bindSurface();

    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned blankTexture_ = 0;
    int projectionUniform_ = -1;
    int thresholdUniform_ = -1;
    int samplerUniform_ = -1;

    std::vector<GlVertex> vertices_;
    std::vector<uint16_t> indices_;
    unsigned batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Alpha;
    float alphaThreshold_ = -1;

    Surface screen_;
    std::vector<Surface> targets_;
    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
};

}  // namespace engine::sdl
