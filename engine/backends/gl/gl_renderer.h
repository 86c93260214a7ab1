// The OpenGL ES 2 renderer: batches triangles across the frame, cuts convex and single-picture
// clips on the CPU (the stencil buffer only for the rest), render targets as framebuffer objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backends/gl/clip_geometry.h"
#include "engine/backends/gl/draw_batcher.h"
#include "engine/backends/gl/gl_textures.h"
#include "engine/backends/gl/stream_buffer.h"
#include "engine/render/renderer.h"

namespace engine::gl {

// Needs a current GL ES 2 context from init() until destruction. Every GL object it makes is
// its own and goes with it; textures drawn again by a later renderer are uploaded again.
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
    // Times a draw of the last frame needed another texture than the draw before it.
    int textureSwitchesLastFrame() const { return textureSwitchesLastFrame_; }
    // Storage specifications of the vertex stream since init (about one a frame).
    std::size_t vertexStorageSpecifications() const { return vertices_.specifications(); }
    // Textures that have GL objects of this renderer.
    std::size_t textureCount() const { return textures_->liveCount(); }
    // The current framebuffer as RGBA rows, top row first, opaque as the display shows it
    // (blending leaves translucent sprites' alpha in the framebuffer; no screen shows it).
    std::vector<uint8_t> readPixels(int width, int height) const;

  private:
    // A drawing surface: the screen or a render target.
    struct Surface {
        unsigned framebuffer = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        float unitsWide = 0;
        float unitsHigh = 0;
        // Stencil masks drawn into this surface's stencil buffer.
        int hardwareMasks = 0;
        // The first clip of the stack that applies to this surface.
        std::size_t clipBase = 0;
        Color4F clear;
    };
    // A clip in force: cut on the CPU (a convex shape, or a single textured quad whose texels
    // the shader tests), drawn in the stencil buffer, or covering nothing at all.
    struct Clip {
        enum class Kind { Polygon, TextureMask, Stencil, Nothing, Everything };
        Kind kind = Kind::Polygon;
        ConvexPolygon polygon;
        Rect bounds;
        TextureMapping mapping;
        unsigned maskTexture = 0;
        float maskThreshold = -1;
    };
    // One draw call's share of a stencil mask being recorded.
    struct MaskPart {
        const Texture* texture = nullptr;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    unsigned textureFor(const Texture* texture);
    // Clips the triangles by the clips in force and queues them.
    void queue(const Texture* texture, std::span<const Vertex> vertices,
               std::span<const uint16_t> indices, BlendMode blend);
    void queueConverted(const BatchState& state);
    Clip& pushClip(Clip::Kind kind);
    // Turns the recorded mask into the cheapest clip that draws the same.
    void finishMask();
    bool maskIsGeometry() const;
    void drawStencilMask();
    void flushBatches();
    void drawBatch(const Batch& batch);
    // Program, texture units and blending as every draw expects them.
    void prepareState();
    void applyProjection();
    void applyStencilTest();
    Surface& surface() { return targets_.empty() ? screen_ : targets_.back(); }
    void bindSurface();

    // A linked shader program and where its uniforms are.
    struct Program {
        // Compiles and links with the shared vertex shader; false (logged) when GL refuses.
        bool build(const char* fragmentSource);
        unsigned id = 0;
        int projection = -1;
        int threshold = -1;
        int maskThreshold = -1;
    };
    void useProgram(bool masked);

    Program plain_;
    Program masked_;
    bool usingMasked_ = false;
    StreamBuffer vertices_;
    StreamBuffer indices_;
    unsigned blankTexture_ = 0;
    // The texture objects made here; deleted with the renderer, while its context is current.
    std::shared_ptr<GlTextureRegistry> textures_;

    DrawBatcher batcher_;
    // GL state as last set, so batches change only what differs.
    BatchState bound_;
    bool boundValid_ = false;

    // Clips in force, reused from frame to frame; entries past clipDepth_ are spare.
    std::vector<Clip> clips_;
    std::size_t clipDepth_ = 0;

    // The stencil mask being recorded.
    bool recordingMask_ = false;
    float maskAlphaThreshold_ = 1;
    bool maskInverted_ = false;
    std::vector<Vertex> maskVertices_;
    std::vector<uint16_t> maskIndices_;
    std::vector<MaskPart> maskParts_;
    MaskScratch maskScratch_;

    // Working space of queue().
    std::vector<BatchVertex> converted_;
    std::vector<uint16_t> convertedIndices_;
    std::vector<const ConvexPolygon*> cutters_;
    std::vector<ClippedCorner> corners_;
    TriangleClipScratch clipScratch_;
    Batch stencilBatch_;

    Surface screen_;
    std::vector<Surface> targets_;
    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
    int textureSwitches_ = 0;
    int textureSwitchesLastFrame_ = 0;
};

}  // namespace engine::gl
