// The headless renderer: draws nothing and keeps the last frame's commands for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine::headless {

// One recorded renderer call.
struct RenderCommand {
    enum class Kind {
        Triangles,
        BeginStencilMask,
        EndStencilMask,
        PopStencil,
        PushScissor,
        PopScissor,
        PushRenderTarget,
        PopRenderTarget,
    };
    Kind kind = Kind::Triangles;
    const Texture* texture = nullptr;
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    BlendMode blend = BlendMode::Alpha;
    float alphaThreshold = 0;
    bool inverted = false;
    Rect rect;
    // Stencil masks enclosing the command (the mask being drawn included).
    int stencilDepth = 0;
    // Colour of the first vertex, for checks of tint and opacity.
    Color4B firstColor;
    // Bounding box of the vertices in world design units.
    Rect bounds;
};

// Records every call of the frame being drawn; the list is replaced at each frame start.
class RecordingRenderer final : public Renderer {
  public:
    RecordingRenderer();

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

    // Off: the calls are taken and dropped, and nodes skip their vertices (runs that read no
    // frame, such as the bot). On by default.
    void setRecording(bool recording);
    bool readsGeometry() const override { return recording_; }

    const std::vector<RenderCommand>& commands() const { return commands_; }
    // Triangle batches of the last frame.
    std::size_t drawCount() const;
    // Times the texture changed between consecutive triangle batches.
    std::size_t textureSwitches() const;
    // False when a pop had no matching push or a push was left open at the frame's end.
    bool balanced() const { return balanced_; }

  private:
    void record(RenderCommand command);

    std::vector<RenderCommand> commands_;
    int stencilDepth_ = 0;
    int scissorDepth_ = 0;
    int targetDepth_ = 0;
    bool balanced_ = true;
    bool recording_ = true;
};

}  // namespace engine::headless
