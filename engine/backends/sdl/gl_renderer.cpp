/*
 * Collects triangles in a batch on the CPU and sends them to OpenGL ES 2 when the texture, the
 * blend mode or other drawing state is about to change. drawTriangles() appends to the batch and
 * flush() uploads and draws it. GL applies whatever state is current at the draw, so the stencil,
 * scissor and render target methods flush before they touch that state. Clipping is kept per
 * Surface, one for the screen and one for each pushed target, and the last pushed is the current
 * one. init() has to succeed before anything is drawn, and beginFrame() and endFrame() bracket the
 * screen's drawing.
 */
#include "engine/backends/sdl/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine::sdl {

namespace {

// Positions arrive in surface units and u_projection takes them to clip space. The attribute names
// must match the ones init() binds to locations 0, 1 and 2.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// A negative threshold draws normally; otherwise fragments at or below it are discarded
// (stencil masks with an alpha test).
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (u_alphaThreshold >= 0.0 && color.a <= u_alphaThreshold) {
        discard;
    }
    gl_FragColor = color;
}
)";

// Indices are 16-bit, so a batch of 65535 vertices uses indices 0 to 65534 and every one still
// fits.
constexpr std::size_t kMaxBatchVertices = 65535;

// The GL side of a texture: its name, the pixel generation uploaded, and its framebuffer
// when it has been a render target.
class GlTexture final : public TextureBackendData {
  public:
    // Runs GL calls, so the context must still be current when a texture lets go of this data.
    // Names still at 0 were not created and are skipped.
    ~GlTexture() override {
        if (stencil) {
            glDeleteRenderbuffers(1, &stencil);
        }
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
        }
        if (name) {
            glDeleteTextures(1, &name);
        }
    }
    GLuint name = 0;
    // Compared with the texture's own generation in textureFor(); a difference causes an upload.
    uint64_t generation = 0;
    GLuint framebuffer = 0;
    GLuint stencil = 0;
};

// Returns 0 on failure, after logging up to 511 characters of the driver's message; init() treats
// 0 as fatal.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
        log("GlRenderer: shader does not compile: %s", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Acts on the texture bound at the moment, so bind first. The default minifying filter needs
// mipmaps, which are not made here, and ES 2 samples textures whose sides are not powers of two
// only with edge clamping.
void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlRenderer::GlRenderer() {
    // Reserving the full batch keeps vertices_ from reallocating, because drawTriangles() does not
    // let it grow past this size. The index figure is only an estimate and that vector may still
    // grow.
    vertices_.reserve(kMaxBatchVertices);
    indices_.reserve(kMaxBatchVertices * 3);
}

// GL calls again: the context has to outlive the renderer. Names left at 0 by an init() that
// stopped early are skipped.
GlRenderer::~GlRenderer() {
    if (program_) {
        glDeleteProgram(program_);
    }
    if (vertexBuffer_) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    if (blankTexture_) {
        glDeleteTextures(1, &blankTexture_);
    }
}

bool GlRenderer::init() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Locations take effect at link time, so they are bound before glLinkProgram(). flush() relies
    // on these numbers when it describes the vertex layout.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_texCoord");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // The program keeps attached shaders alive, so these calls only mark them to go when the
    // program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("GlRenderer: shader program does not link");
        return false;
    }
    projectionUniform_ = glGetUniformLocation(program_, "u_projection");
    thresholdUniform_ = glGetUniformLocation(program_, "u_alphaThreshold");
    samplerUniform_ = glGetUniformLocation(program_, "u_texture");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);

    // One white texel stands in when there is no texture: the shader multiplies by 1, which leaves
    // the vertex colour as it is.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &blankTexture_);
    glBindTexture(GL_TEXTURE_2D, blankTexture_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// Starts the screen from a fresh Surface, so scissors, stencil depth and targets left from the
// last frame are dropped. Framebuffer 0 is the window's own.
void GlRenderer::beginFrame(Size framePixels) {
    drawCalls_ = 0;
    targets_.clear();
    screen_ = Surface{};
    screen_.pixelWidth = static_cast<int>(framePixels.width);
    screen_.pixelHeight = static_cast<int>(framePixels.height);
    // The design height is fixed at 1280; the width follows the frame's aspect.
    screen_.unitsHigh = 1280;
    // A 1080x1920 frame gives 1080 * 1280 / 1920 = 720 units across. The lower bound of 1 keeps a
    // frame of zero height from dividing by zero.
    screen_.unitsWide = framePixels.width * 1280 / std::max(1.0F, framePixels.height);
    screen_.clear = Color4F{0, 0, 0, 1};
    prepareState();
    bindSurface();
}

// Uniform calls act on the program in use, so glUseProgram() comes first. The threshold goes back
// to -1, which turns the alpha test off.
void GlRenderer::prepareState() {
    glUseProgram(program_);
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    alphaThreshold_ = -1;
    glUniform1f(thresholdUniform_, alphaThreshold_);
}

// Binds and also clears the current surface, so it is meant for starting one; popRenderTarget()
// returns to a surface without it to keep what was drawn there.
void GlRenderer::bindSurface() {
    Surface& s = surface();
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, s.pixelWidth, s.pixelHeight);
    // glClear() obeys the scissor and the stencil write mask. Both are opened first, or parts of
    // the surface and some stencil bits would keep old values.
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
    glClearColor(s.clear.r, s.clear.g, s.clear.b, s.clear.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyProjection();
    applyScissor();
    applyStencilTest();
}

// The last batch would stay undrawn without this flush. The count is taken after it so that draw
// is included.
void GlRenderer::endFrame() {
    flush();
    drawCallsLastFrame_ = drawCalls_;
}

// Maps 0..unitsWide and 0..unitsHigh to -1..1 with the origin at the bottom left. With 1280 units
// high, y = 640 gives 640 * 2 / 1280 - 1 = 0, the middle. The matrix is written column by column,
// as GL expects, so the -1, -1 near the end is the translation.
void GlRenderer::applyProjection() {
    const Surface& s = targets_.empty() ? screen_ : targets_.back();
    const float sx = 2.0F / s.unitsWide;
    const float sy = 2.0F / s.unitsHigh;
    const float matrix[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(projectionUniform_, 1, GL_FALSE, matrix);
}

void GlRenderer::applyScissor() {
    Surface& s = surface();
    if (s.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Only the innermost rectangle is needed, since pushScissor() has already cut it to the ones
    // around it.
    const Rect& r = s.scissors.back();
    const float scale = static_cast<float>(s.pixelHeight) / s.unitsHigh;
    glEnable(GL_SCISSOR_TEST);
    // glScissor() takes whole pixels and rejects negative sizes. On a 1920-pixel screen the scale
    // is 1.5, so an origin of 101 becomes 151 and a width of 101 becomes 152.
    glScissor(static_cast<GLint>(std::floor(r.origin.x * scale)),
              static_cast<GLint>(std::floor(r.origin.y * scale)),
              static_cast<GLsizei>(std::max(0.0F, std::ceil(r.size.width * scale))),
              static_cast<GLsizei>(std::max(0.0F, std::ceil(r.size.height * scale))));
}

void GlRenderer::applyStencilTest() {
    const Surface& s = targets_.empty() ? screen_ : targets_.back();
    if (s.stencilDepth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Content passes where every enclosing mask has set its bit.
    const GLuint all = (1U << s.stencilDepth) - 1;
    glEnable(GL_STENCIL_TEST);
    // Content only tests the stencil; a zero write mask keeps it from changing the masks.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Gives the GL name to draw with, creating and uploading on demand. It may change the bound
// texture, which is harmless to a pending batch because flush() binds its own.
unsigned GlRenderer::textureFor(const Texture* texture) {
    if (!texture) {
        return blankTexture_;
    }
    auto* data = static_cast<GlTexture*>(texture->getBackendData());
    if (!data) {
        auto created = std::make_unique<GlTexture>();
        data = created.get();
        // The texture takes ownership of the GL data here; the raw pointer stays usable because
        // the object itself does not move.
        texture->setBackendData(std::move(created));
        glGenTextures(1, &data->name);
        glBindTexture(GL_TEXTURE_2D, data->name);
        setTextureParameters();
    }
    // Pixels go up again only when the generation has moved on, so drawing an unchanged texture
    // costs no upload.
    if (data->generation != texture->getGeneration()) {
        glBindTexture(GL_TEXTURE_2D, data->name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(),
                     0, GL_RGBA, GL_UNSIGNED_BYTE, texture->getPixels().data());
        data->generation = texture->getGeneration();
    }
    return data->name;
}

void GlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices, BlendMode blend) {
    // A mesh too large for one batch is dropped whole, not split.
    if (vertices.empty() || indices.empty() || vertices.size() > kMaxBatchVertices) {
        return;
    }
    const unsigned name = textureFor(texture);
    // Triangles join the batch while texture and blend stay the same and the vertices fit. With
    // 65530 waiting, 5 more still fit and 6 force a flush first.
    if (name != batchTexture_ || blend != batchBlend_ ||
        vertices_.size() + vertices.size() > kMaxBatchVertices) {
        flush();
        batchTexture_ = name;
        batchBlend_ = blend;
    }
    // Incoming indices count from the caller's first vertex, so they are shifted by what the batch
    // already holds: after 4 vertices, index 2 becomes 6. Each index must be below the number of
    // vertices passed in.
    const auto base = static_cast<uint16_t>(vertices_.size());
    for (const Vertex& v : vertices) {
        vertices_.push_back({v.position.x, v.position.y, v.texCoord.x, v.texCoord.y, v.color.r,
                             v.color.g, v.color.b, v.color.a});
    }
    for (uint16_t index : indices) {
        indices_.push_back(static_cast<uint16_t>(base + index));
    }
}

// Draws the batch under the GL state of this moment and empties it. Calling it with nothing
// pending is cheap and issues no draw, so state changes can call it freely.
void GlRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    switch (batchBlend_) {
        case BlendMode::Alpha:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, r)));
    // The null pointer is an offset of 0 into the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

// Opens one more mask level. Triangles drawn from here until endStencilMask() shape the mask and
// are not seen; content drawn after that is clipped until popStencil().
void GlRenderer::beginStencilMask(float alphaThreshold, bool inverted) {
    flush();
    Surface& s = surface();
    ++s.stencilDepth;
    // Each nesting level owns one stencil bit: the first uses 1, the second 2, the third 4.
    const GLuint bit = 1U << (s.stencilDepth - 1);
    glEnable(GL_STENCIL_TEST);
    // Start this level's bit clear (set, when inverted) across the surface, then let the mask's
    // fragments flip it; colour stays untouched.
    glStencilMask(bit);
    glClearStencil(inverted ? static_cast<GLint>(bit) : 0);
    const bool scissored = !s.scissors.empty();
    // The clear must reach beyond the current scissor too, or old values of this bit would remain
    // there. The write mask set above protects the outer levels' bits.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    if (scissored) {
        applyScissor();
    }
    // The test fails on purpose for every fragment, and the fail action GL_REPLACE writes the
    // reference into this level's bit. Fragments discarded by the alpha test never get that far
    // and leave no mark: with a threshold of 0.5, an alpha of 0.4 does not count.
    glStencilFunc(GL_NEVER, inverted ? 0 : static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // A threshold of 1 or more means the shape's geometry alone counts.
    alphaThreshold_ = alphaThreshold < 1 ? alphaThreshold : -1;
    glUniform1f(thresholdUniform_, alphaThreshold_);
}

void GlRenderer::endStencilMask() {
    // The mask's shapes may still be waiting in the batch; they have to be drawn before colour
    // writes return, or they would show up as content.
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    alphaThreshold_ = -1;
    glUniform1f(thresholdUniform_, alphaThreshold_);
    applyStencilTest();
}

// Ends the innermost mask. Its bit stays in the buffer, but the narrower test ignores it and the
// next mask on that level clears it. A call at depth 0 changes no depth.
void GlRenderer::popStencil() {
    flush();
    Surface& s = surface();
    if (s.stencilDepth > 0) {
        --s.stencilDepth;
    }
    applyStencilTest();
}

void GlRenderer::pushScissor(Rect worldRect) {
    flush();
    Surface& s = surface();
    if (!s.scissors.empty()) {
        const Rect& outer = s.scissors.back();
        const float minX = std::max(outer.minX(), worldRect.minX());
        const float minY = std::max(outer.minY(), worldRect.minY());
        const float maxX = std::min(outer.maxX(), worldRect.maxX());
        const float maxY = std::min(outer.maxY(), worldRect.maxY());
        // Nested clips intersect: 0..100 with 80..150 leaves 80..100, a width of 20. Rectangles
        // that do not meet get size 0, which hides everything instead of giving a negative size.
        worldRect = Rect{{minX, minY}, {std::max(0.0F, maxX - minX), std::max(0.0F, maxY - minY)}};
    }
    s.scissors.push_back(worldRect);
    applyScissor();
}

// Restores the enclosing rectangle, or turns the test off when none is left.
void GlRenderer::popScissor() {
    flush();
    Surface& s = surface();
    if (!s.scissors.empty()) {
        s.scissors.pop_back();
    }
    applyScissor();
}

// Redirects drawing into a texture until popRenderTarget(), clearing it first. Targets nest, and a
// null target is ignored.
void GlRenderer::pushRenderTarget(Texture* target, Color4F clear) {
    if (!target) {
        return;
    }
    flush();
    // Outlines are rendered while a scene is built, possibly before the first frame.
    if (targets_.empty()) {
        prepareState();
    }
    // Gives the texture its name and storage before it is attached below.
    textureFor(target);
    auto* data = static_cast<GlTexture*>(target->getBackendData());
    // The framebuffer and its stencil buffer are made on the first use as a target and reused
    // later, so masks work in a target as on the screen.
    if (!data->framebuffer) {
        glGenFramebuffers(1, &data->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, data->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data->name, 0);
        glGenRenderbuffers(1, &data->stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, data->stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target->getPixelsWide(),
                              target->getPixelsHigh());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  data->stencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log("GlRenderer: render target %dx%d is incomplete", target->getPixelsWide(),
                target->getPixelsHigh());
        }
    }
    Surface s;
    s.framebuffer = data->framebuffer;
    s.pixelWidth = target->getPixelsWide();
    s.pixelHeight = target->getPixelsHigh();
    // A target's unit is one pixel, so scissor rectangles apply at scale 1. Its own empty scissor
    // list and zero stencil depth keep the outer clips from reaching in.
    s.unitsWide = static_cast<float>(s.pixelWidth);
    s.unitsHigh = static_cast<float>(s.pixelHeight);
    s.clear = clear;
    targets_.push_back(std::move(s));
    bindSurface();
}

void GlRenderer::popRenderTarget() {
    if (targets_.empty()) {
        return;
    }
    // Pending triangles belong to the target and must be drawn before another framebuffer is
    // bound.
    flush();
    targets_.pop_back();
    Surface& s = surface();
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, s.pixelWidth, s.pixelHeight);
    // Projection, scissor and stencil test are global GL state that the target has overwritten, so
    // the outer surface's values are set again.
    applyProjection();
    applyScissor();
    applyStencilTest();
}

// Reads the bound framebuffer without flushing, so triangles still in the batch are missing; call
// it after endFrame() and before the buffers are swapped.
std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first.
    std::vector<uint8_t> flipped(rgba.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < height; ++y) {
        std::copy_n(
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
            flipped.begin() +
                static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    }
    return flipped;
}

}  // namespace engine::sdl
