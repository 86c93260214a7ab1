/*
 * Turns renderer calls into a list of commands that can be inspected after the frame. Push and pop
 * calls also keep depth counters, which run even with recording off, so balanced() stays
 * meaningful then. The list and counters last until the next beginFrame().
 */
#include "engine/backends/headless/recording_renderer.h"

#include <algorithm>

namespace engine::headless {

namespace {

RenderCommand makeCommand(RenderCommand::Kind kind) {
    RenderCommand command;
    command.kind = kind;
    return command;
}

}  // namespace

RecordingRenderer::RecordingRenderer() {
    commands_.reserve(4096);
}

void RecordingRenderer::beginFrame(Size /*framePixels*/) {
    commands_.clear();
    stencilDepth_ = scissorDepth_ = targetDepth_ = 0;
    balanced_ = true;
}

void RecordingRenderer::endFrame() {
    if (stencilDepth_ != 0 || scissorDepth_ != 0 || targetDepth_ != 0) {
        balanced_ = false;
    }
}

void RecordingRenderer::setRecording(bool recording) {
    // Switching either way drops what the current frame has recorded so far.
    recording_ = recording;
    commands_.clear();
}

void RecordingRenderer::record(RenderCommand command) {
    if (!recording_) {
        return;
    }
    // The depth is stamped here, so callers must change the counter before or after record()
    // depending on which depth the command should carry.
    command.stencilDepth = stencilDepth_;
    commands_.push_back(command);
}

void RecordingRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const uint16_t> indices, BlendMode blend) {
    if (!recording_) {
        return;
    }
    RenderCommand command = makeCommand(RenderCommand::Kind::Triangles);
    command.texture = texture;
    command.vertexCount = vertices.size();
    command.indexCount = indices.size();
    command.blend = blend;
    // An empty batch is still recorded and counted, with default colour and bounds. Otherwise the
    // box covers every vertex, indexed or not: corners (10, 5), (30, 5) and (20, 25) give origin
    // (10, 5) and size 20 by 20.
    if (!vertices.empty()) {
        command.firstColor = vertices.front().color;
        float minX = vertices[0].position.x, maxX = minX;
        float minY = vertices[0].position.y, maxY = minY;
        for (const Vertex& v : vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        command.bounds = Rect{{minX, minY}, {maxX - minX, maxY - minY}};
    }
    record(command);
}

void RecordingRenderer::beginStencilMask(float alphaThreshold, bool inverted) {
    ++stencilDepth_;
    RenderCommand command = makeCommand(RenderCommand::Kind::BeginStencilMask);
    command.alphaThreshold = alphaThreshold;
    command.inverted = inverted;
    record(command);
}

void RecordingRenderer::endStencilMask() {
    // The depth stays as it is: what is drawn from here to popStencil() is still enclosed by the
    // mask.
    record(makeCommand(RenderCommand::Kind::EndStencilMask));
}

void RecordingRenderer::popStencil() {
    // Recorded before the decrement, so a pop carries the same depth as its begin: two nested
    // masks give 1, 2, 2, 1.
    record(makeCommand(RenderCommand::Kind::PopStencil));
    // An unmatched pop marks the frame unbalanced until the next beginFrame(). Going back to zero
    // keeps the depths of later commands from being one too low.
    if (--stencilDepth_ < 0) {
        balanced_ = false;
        stencilDepth_ = 0;
    }
}

void RecordingRenderer::pushScissor(Rect worldRect) {
    ++scissorDepth_;
    RenderCommand command = makeCommand(RenderCommand::Kind::PushScissor);
    command.rect = worldRect;
    record(command);
}

void RecordingRenderer::popScissor() {
    record(makeCommand(RenderCommand::Kind::PopScissor));
    if (--scissorDepth_ < 0) {
        balanced_ = false;
        scissorDepth_ = 0;
    }
}

void RecordingRenderer::pushRenderTarget(Texture* target, Color4F /*clear*/) {
    ++targetDepth_;
    RenderCommand command = makeCommand(RenderCommand::Kind::PushRenderTarget);
    command.texture = target;
    record(command);
}

void RecordingRenderer::popRenderTarget() {
    record(makeCommand(RenderCommand::Kind::PopRenderTarget));
    if (--targetDepth_ < 0) {
        balanced_ = false;
        targetDepth_ = 0;
    }
}

std::size_t RecordingRenderer::drawCount() const {
    return static_cast<std::size_t>(
        std::count_if(commands_.begin(), commands_.end(),
                      [](const auto& c) { return c.kind == RenderCommand::Kind::Triangles; }));
}

std::size_t RecordingRenderer::textureSwitches() const {
    std::size_t switches = 0;
    const Texture* last = nullptr;
    bool first = true;
    for (const auto& c : commands_) {
        if (c.kind != RenderCommand::Kind::Triangles) {
            continue;
        }
        // A null texture is a valid value, so a flag rather than null marks the first batch.
        // Batches with textures A, A, B, null, A give 3 switches; other commands between them do
        // not count.
        if (!first && c.texture != last) {
            ++switches;
        }
        last = c.texture;
        first = false;
    }
    return switches;
}

}  // namespace engine::headless
