/*
 * Draws textured triangles through OpenGL ES 2, cutting them on the CPU where possible and using
 * the stencil buffer otherwise. Within a frame, drawTriangles either records into the mask being
 * built or goes through queue, which applies the clip stack and fills batcher_. A flush turns the
 * batches into draw calls, and it must precede a change of surface or stencil state, because
 * batches carry neither. Render targets stack as surfaces over one shared clip stack, each
 * starting at its own clipBase. bound_ mirrors the blend and texture state last sent to GL, and
 * boundValid_ is cleared when that mirror no longer holds.
 */
#include "engine/backends/gl/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine::gl {

namespace {

// Both programs link this vertex shader, so one attribute layout serves them. The plain program's
// fragment shader simply has no use for v_maskCoord.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec2 a_maskCoord;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec2 v_maskCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_maskCoord = a_maskCoord;
}
)";

// Plain drawing. A non-negative u_alphaThreshold discards fragments whose alpha is at or below
// it (stencil masks with an alpha test).
constexpr const char* kPlainFragmentShader = R"(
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

// Drawing clipped by a picture: fragments where the mask texture's alpha is at or below
// u_maskThreshold are discarded. A program of its own keeps the second texture read off
// every other draw.
constexpr const char* kMaskedFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform float u_maskThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec2 v_maskCoord;
void main() {
    if (texture2D(u_mask, v_maskCoord).a <= u_maskThreshold) {
        discard;
    }
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Returns 0 after logging when the source does not compile, with the half-made shader already
// deleted. On success the caller owns the shader. The log text is cut to fit the 512-byte buffer,
// terminator included.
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

// Seeds the box from the first vertex, so the span must not be empty; drawTriangles turns empty
// draws away before queue gets here.
Rect vertexBounds(std::span<const Vertex> vertices) {
    Vec2 low = vertices.front().position;
    Vec2 high = low;
    for (const Vertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

// Blends one colour channel by barycentric weights. It rounds instead of truncating, so halfway
// between 0 and 255 gives 128, and the clamp catches weights that rounding errors push slightly
// outside 0 to 1, which would otherwise wrap in the cast.
uint8_t mixChannel(float w0, float w1, float w2, uint8_t a, uint8_t b, uint8_t c) {
    return static_cast<uint8_t>(std::clamp(std::lround(w0 * a + w1 * b + w2 * c), 0L, 255L));
}

// Acts on whichever texture is bound to the active unit, so bind first. The default minifying
// filter expects mipmaps, which are not uploaded here, and OpenGL ES 2 requires edge clamping for
// sizes that are not powers of two.
void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlRenderer::GlRenderer() : textures_(std::make_shared<GlTextureRegistry>()) {
    // A clipped polygon of n corners becomes n - 2 triangles, so three indices per vertex is more
    // than a full batch of clipped geometry can need.
    converted_.reserve(DrawBatcher::kMaxVertices);
    convertedIndices_.reserve(DrawBatcher::kMaxVertices * 3);
}

// Deletes GL objects, so the GL context must still be current.
GlRenderer::~GlRenderer() {
    for (const Program* program : {&plain_, &masked_}) {
        if (program->id) {
            glDeleteProgram(program->id);
        }
    }
    if (blankTexture_) {
        glDeleteTextures(1, &blankTexture_);
    }
}

// Compiles and links one program, then looks up its uniforms. Each fragment shader declares just
// one of the two thresholds, so the other location is -1, and GL ignores writes to that location.
bool GlRenderer::Program::build(const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Locations take effect at link time, so they must be bound before glLinkProgram. The numbers
    // 0 to 3 must match the glVertexAttribPointer calls in drawBatch.
    glBindAttribLocation(id, 0, "a_position");
    glBindAttribLocation(id, 1, "a_texCoord");
    glBindAttribLocation(id, 2, "a_color");
    glBindAttribLocation(id, 3, "a_maskCoord");
    glLinkProgram(id);
    // GL keeps attached shaders alive until the program is deleted, so their names can be given up
    // now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("GlRenderer: shader program does not link");
        return false;
    }
    projection = glGetUniformLocation(id, "u_projection");
    threshold = glGetUniformLocation(id, "u_alphaThreshold");
    maskThreshold = glGetUniformLocation(id, "u_maskThreshold");
    // glUniform1i writes to the program in use, hence glUseProgram first. Unit 0 holds the picture
    // and unit 1 the mask, as drawBatch binds them.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(id, "u_mask"), 1);
    return true;
}

// Needs a current GL context and must succeed before anything is drawn. A false return means a
// shader failed to compile or link, and the reason is in the log.
bool GlRenderer::init() {
    if (!plain_.build(kPlainFragmentShader) || !masked_.build(kMaskedFragmentShader)) {
        return false;
    }
    // Room for a full batch; a busier frame grows them once.
    vertices_.create(GL_ARRAY_BUFFER, DrawBatcher::kMaxVertices * sizeof(BatchVertex));
    indices_.create(GL_ELEMENT_ARRAY_BUFFER, DrawBatcher::kMaxVertices * 3 * sizeof(uint16_t));

    // One opaque white texel stands in for a missing texture: multiplying by it leaves the vertex
    // colour unchanged, so untextured shapes use the same shaders as pictures.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &blankTexture_);
    glBindTexture(GL_TEXTURE_2D, blankTexture_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// Starts a frame on the screen surface, dropping clips, render targets and an unfinished mask
// recording left from before. targets_ must be empty before bindSurface, since applyProjection and
// applyStencilTest prefer the top target over the screen.
void GlRenderer::beginFrame(Size framePixels) {
    textures_->deleteReleased();
    vertices_.beginFrame();
    indices_.beginFrame();
    drawCalls_ = 0;
    textureSwitches_ = 0;
    targets_.clear();
    clipDepth_ = 0;
    recordingMask_ = false;
    screen_ = Surface{};
    screen_.pixelWidth = static_cast<int>(framePixels.width);
    screen_.pixelHeight = static_cast<int>(framePixels.height);
    // The design height is fixed at 1280; the width follows the frame's aspect.
    screen_.unitsHigh = 1280;
    // A frame of 1080 by 1920 pixels gives 1080 * 1280 / 1920 = 720 units of width. The floor of 1
    // avoids dividing by zero when the frame has no height.
    screen_.unitsWide = framePixels.width * 1280 / std::max(1.0F, framePixels.height);
    screen_.clear = Color4F{0, 0, 0, 1};
    prepareState();
    bindSurface();
}

// Puts GL into the state the rest of the renderer assumes, whatever ran before. Clearing
// boundValid_ makes the next drawBatch send its blend mode and textures again instead of relying
// on bound_.
void GlRenderer::prepareState() {
    glUseProgram(plain_.id);
    usingMasked_ = false;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The GL scissor stays off because pushScissor cuts geometry instead; left on, it would also
    // limit glClear.
    glDisable(GL_SCISSOR_TEST);
    glUniform1f(plain_.threshold, -1);
    boundValid_ = false;
}

// Makes the current surface the drawing destination and wipes it. popRenderTarget repeats the
// binding without this function, because the outer surface must keep what it already shows.
void GlRenderer::bindSurface() {
    Surface& s = surface();
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, s.pixelWidth, s.pixelHeight);
    // glClear obeys the stencil write mask, and applyStencilTest may have left it at 0. Without
    // this line, old mask bits would survive the clear.
    glStencilMask(0xFF);
    glClearColor(s.clear.r, s.clear.g, s.clear.b, s.clear.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyProjection();
    applyStencilTest();
}

// The counters are copied after the flush because the flush itself still adds draw calls and
// texture switches.
void GlRenderer::endFrame() {
    flushBatches();
    drawCallsLastFrame_ = drawCalls_;
    textureSwitchesLastFrame_ = textureSwitches_;
}

// Maps the surface's units, with the origin at the bottom left, to GL's -1 to 1 range. On a
// surface 720 units wide, x = 0 lands on -1 and x = 720 on 720 * 2 / 720 - 1 = 1. The matrix is
// stored by columns.
void GlRenderer::applyProjection() {
    const Surface& s = targets_.empty() ? screen_ : targets_.back();
    const float sx = 2.0F / s.unitsWide;
    const float sy = 2.0F / s.unitsHigh;
    const float matrix[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    // Uniforms belong to a program, so both need the new matrix. Afterwards the program that
    // usingMasked_ names is put back, since useProgram trusts that flag.
    for (const Program* program : {&plain_, &masked_}) {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->projection, 1, GL_FALSE, matrix);
    }
    glUseProgram(usingMasked_ ? masked_.id : plain_.id);
}

// Sets the test for ordinary content from the number of stencil masks in force. Batches queued
// under the previous number must be flushed before this is called.
void GlRenderer::applyStencilTest() {
    const Surface& s = targets_.empty() ? screen_ : targets_.back();
    if (s.hardwareMasks == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Content passes where every enclosing mask has set its bit.
    const GLuint all = (1U << s.hardwareMasks) - 1;
    glEnable(GL_STENCIL_TEST);
    // Content reads the stencil bits but must not change them, or later draws under the same mask
    // would be clipped differently.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Returns the GL name for a texture, creating it on first use and uploading pixels when the
// generation differs from the one last uploaded. It may bind to the active unit, which drawBatch
// leaves at unit 0.
unsigned GlRenderer::textureFor(const Texture* texture) {
    if (!texture) {
        return blankTexture_;
    }
    GlTextureObjects& objects = GlTextureRegistry::objectsFor(textures_, *texture);
    if (!objects.name) {
        glGenTextures(1, &objects.name);
        glBindTexture(GL_TEXTURE_2D, objects.name);
        setTextureParameters();
        // The bind went past drawBatch, so bound_ may now name a texture that is no longer on the
        // unit.
        boundValid_ = false;
    }
    if (objects.generation != texture->getGeneration()) {
        glBindTexture(GL_TEXTURE_2D, objects.name);
        // File pictures are decoded for this upload alone, straight into it.
        const bool uploaded = texture->withPixels([texture](const uint8_t* rgba) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(),
                         texture->getPixelsHigh(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        });
        if (!uploaded) {
            // Drawn clear rather than left undefined; the failure is logged once.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(),
                         texture->getPixelsHigh(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        // Stored after a failed upload too, so the picture is not tried again until its generation
        // changes.
        objects.generation = texture->getGeneration();
        boundValid_ = false;
    }
    return objects.name;
}

// Entry point for geometry. While a mask is being recorded the triangles are kept for finishMask
// and the blend mode is dropped, as a mask writes no colour; otherwise they are queued at once
// under the current clips.
void GlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty() || vertices.size() > DrawBatcher::kMaxVertices) {
        return;
    }
    if (!recordingMask_) {
        queue(texture, vertices, indices, blend);
        return;
    }
    // Mask indices are 16-bit over the whole mask, so a part that would pass the limit is left out
    // entirely, while the parts before it stay.
    if (maskVertices_.size() + vertices.size() > DrawBatcher::kMaxVertices) {
        log("GlRenderer: a stencil mask of more than %zu vertices is cut short",
            DrawBatcher::kMaxVertices);
        return;
    }
    // The start offsets are the sizes before insertion, so this must precede the two appends
    // below.
    MaskPart part{texture, maskVertices_.size(), vertices.size(), maskIndices_.size(),
                  indices.size()};
    maskVertices_.insert(maskVertices_.end(), vertices.begin(), vertices.end());
    // Indices count from the start of the whole mask, so it can be judged as one shape.
    for (const uint16_t index : indices) {
        // If four vertices are already recorded, index 2 of this part is stored as 6;
        // drawStencilMask subtracts firstVertex to get 2 back.
        maskIndices_.push_back(static_cast<uint16_t>(part.firstVertex + index));
    }
    maskParts_.push_back(part);
}

// Applies the current surface's clips, then passes the triangles to batcher_. A clip that hides
// the whole draw ends it early, a clip that encloses it costs nothing, and the rest become cutters
// for clipTriangle.
void GlRenderer::queue(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices, BlendMode blend) {
    BatchState state{textureFor(texture), blend, 0, -1};
    const Rect bounds = vertexBounds(vertices);
    const Clip* mask = nullptr;
    cutters_.clear();
    // Clips below clipBase belong to the surfaces underneath and do not apply inside a render
    // target.
    for (std::size_t i = surface().clipBase; i < clipDepth_; ++i) {
        const Clip& clip = clips_[i];
        if (clip.kind == Clip::Kind::Nothing) {
            return;
        }
        // The remaining kinds cut no geometry: Everything hides nothing, and Stencil is enforced
        // by the GL stencil test when the batch is drawn.
        if (clip.kind != Clip::Kind::Polygon && clip.kind != Clip::Kind::TextureMask) {
            continue;
        }
        if (!rectsOverlap(clip.bounds, bounds)) {
            return;
        }
        if (clip.kind == Clip::Kind::TextureMask) {
            // One pointer is enough, since finishMask does not add a second texture mask to a
            // surface that already has one in force.
            mask = &clip;
        }
        // A texture mask's outline also cuts. Outside it the clamped mask texture would repeat its
        // edge texels instead of hiding the content.
        if (!polygonContains(clip.polygon, bounds)) {
            cutters_.push_back(&clip.polygon);
        }
    }
    if (mask) {
        state.maskTexture = mask->maskTexture;
        state.maskThreshold = mask->maskThreshold;
    }
    const auto toBatch = [mask](const Vertex& v) {
        // The mapping works from the world position, so corners created by clipping get the right
        // mask coordinate without interpolation.
        const Vec2 maskCoord = mask ? mask->mapping.apply(v.position) : Vec2{};
        return BatchVertex{v.position.x, v.position.y, v.texCoord.x, v.texCoord.y, maskCoord.x,
                           maskCoord.y,  v.color.r,    v.color.g,    v.color.b,    v.color.a};
    };
    converted_.clear();
    convertedIndices_.clear();
    // Nothing to cut, so the caller's vertices and indices keep their numbering.
    if (cutters_.empty()) {
        for (const Vertex& v : vertices) {
            converted_.push_back(toBatch(v));
        }
        batcher_.add(state, converted_, indices, bounds);
        return;
    }
    // Each triangle is cut separately and its remainder gets vertices of its own. Trailing indices
    // that do not fill a triangle are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        clipTriangle(a.position, b.position, c.position, cutters_, corners_, clipScratch_);
        if (corners_.empty()) {
            continue;
        }
        // Passes on what has been gathered so the 16-bit indices cannot overflow. This must happen
        // before base is taken, because queueConverted empties converted_.
        if (converted_.size() + corners_.size() > DrawBatcher::kMaxVertices) {
            queueConverted(state);
        }
        const auto base = static_cast<uint16_t>(converted_.size());
        for (const ClippedCorner& corner : corners_) {
            // The three weights sum to 1, so the first corner's share follows from the two stored
            // ones.
            const float w0 = 1 - corner.w1 - corner.w2;
            Vertex v;
            v.position = corner.position;
            v.texCoord = {w0 * a.texCoord.x + corner.w1 * b.texCoord.x + corner.w2 * c.texCoord.x,
                          w0 * a.texCoord.y + corner.w1 * b.texCoord.y + corner.w2 * c.texCoord.y};
            v.color = {mixChannel(w0, corner.w1, corner.w2, a.color.r, b.color.r, c.color.r),
                       mixChannel(w0, corner.w1, corner.w2, a.color.g, b.color.g, c.color.g),
                       mixChannel(w0, corner.w1, corner.w2, a.color.b, b.color.b, c.color.b),
                       mixChannel(w0, corner.w1, corner.w2, a.color.a, b.color.a, c.color.a)};
            converted_.push_back(toBatch(v));
        }
        // The remainder is convex, so a fan from its first corner covers it: five corners 0 to 4
        // give (0,1,2), (0,2,3) and (0,3,4).
        for (std::size_t k = 1; k + 1 < corners_.size(); ++k) {
            convertedIndices_.push_back(base);
            convertedIndices_.push_back(static_cast<uint16_t>(base + k));
            convertedIndices_.push_back(static_cast<uint16_t>(base + k + 1));
        }
    }
    queueConverted(state);
}

// Hands over the clipped triangles and resets the working space. The box is measured from the cut
// vertices, not the source draw, so the batcher sees fewer overlaps and can join more draws.
void GlRenderer::queueConverted(const BatchState& state) {
    if (!converted_.empty()) {
        Vec2 low{converted_.front().x, converted_.front().y};
        Vec2 high = low;
        for (const BatchVertex& v : converted_) {
            low = {std::min(low.x, v.x), std::min(low.y, v.y)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y)};
        }
        batcher_.add(state, converted_, convertedIndices_, {low, {high.x - low.x, high.y - low.y}});
    }
    converted_.clear();
    convertedIndices_.clear();
}

// Takes the next slot, reusing one popped earlier along with its polygon's storage. Bounds and
// mapping keep their old values, so callers that push a Polygon or TextureMask must set what queue
// reads. Do not hold the reference across another pushClip, which may grow clips_.
GlRenderer::Clip& GlRenderer::pushClip(Clip::Kind kind) {
    if (clipDepth_ == clips_.size()) {
        clips_.emplace_back();
    }
    Clip& clip = clips_[clipDepth_++];
    clip.kind = kind;
    clip.polygon.clear();
    clip.maskTexture = 0;
    clip.maskThreshold = -1;
    return clip;
}

// From here until endStencilMask, drawTriangles records instead of drawing. Recordings do not
// nest: a second call discards the first one's shapes.
void GlRenderer::beginStencilMask(float alphaThreshold, bool inverted) {
    recordingMask_ = true;
    maskAlphaThreshold_ = alphaThreshold;
    maskInverted_ = inverted;
    maskVertices_.clear();
    maskIndices_.clear();
    maskParts_.clear();
}

void GlRenderer::endStencilMask() {
    if (!recordingMask_) {
        return;
    }
    recordingMask_ = false;
    finishMask();
}

// Tells whether the mask's alpha test passes everywhere, so that the outline alone describes it. A
// textured part under a real threshold gives false because its texels are not examined.
bool GlRenderer::maskIsGeometry() const {
    // A threshold of 1 or more (or none at all) means the shape's geometry alone counts.
    if (maskAlphaThreshold_ >= 1 || maskAlphaThreshold_ < 0) {
        return true;
    }
    for (const MaskPart& part : maskParts_) {
        if (part.texture) {
            return false;
        }
    }
    return std::all_of(maskVertices_.begin(), maskVertices_.end(), [this](const Vertex& v) {
        // Interpolated alpha never drops below the lowest vertex alpha. With a threshold of 0.5,
        // alpha 128 passes (0.502) and 127 does not (0.498).
        return static_cast<float>(v.color.a) / 255 > maskAlphaThreshold_;
    });
}

// Turns the recording into exactly one clip, matching one popStencil. It tries a convex polygon
// first, then a single picture read as a mask texture, and falls back to the stencil buffer, which
// forces a flush.
void GlRenderer::finishMask() {
    if (maskParts_.empty()) {
        // A mask without shapes hides everything; inverted, it hides nothing.
        pushClip(maskInverted_ ? Clip::Kind::Everything : Clip::Kind::Nothing);
        return;
    }
    // The area outside a shape is not a convex polygon, so inverted masks go straight to the
    // stencil.
    if (!maskInverted_) {
        Clip& clip = pushClip(Clip::Kind::Polygon);
        if (maskIsGeometry() &&
            convexMaskOutline(maskVertices_, maskIndices_, clip.polygon, maskScratch_)) {
            clip.bounds = polygonBounds(clip.polygon);
            return;
        }
        // A batch has room for one mask texture, so a second picture mask must use the stencil.
        // The search stops before the slot just pushed.
        const bool textureMaskInForce =
            std::any_of(clips_.begin() + static_cast<std::ptrdiff_t>(surface().clipBase),
                        clips_.begin() + static_cast<std::ptrdiff_t>(clipDepth_ - 1),
                        [](const Clip& c) { return c.kind == Clip::Kind::TextureMask; });
        const uint8_t alpha = maskVertices_.front().color.a;
        // Uneven vertex alpha would need a different threshold at each point, while the shader
        // takes one per draw.
        const bool evenAlpha = std::all_of(maskVertices_.begin(), maskVertices_.end(),
                                           [alpha](const Vertex& v) { return v.color.a == alpha; });
        const std::optional<TextureMapping> mapping =
            maskParts_.size() == 1 && maskParts_.front().texture && evenAlpha
                ? parallelogramMapping(maskVertices_)
                : std::nullopt;
        if (!textureMaskInForce && mapping &&
            convexMaskOutline(maskVertices_, maskIndices_, clip.polygon, maskScratch_)) {
            // The texel test folds in the mask's own opacity: a * texel > t.
            const float threshold =
                alpha ? std::max(0.0F, maskAlphaThreshold_) * 255 / static_cast<float>(alpha) : 1;
            // With t = 0.5, alpha 255 gives a threshold of 0.5, but alpha 100 gives 0.5 * 255 /
            // 100 = 1.275. No texel alpha exceeds 1, so from there on the mask lets nothing
            // through.
            clip.kind = threshold >= 1 ? Clip::Kind::Nothing : Clip::Kind::TextureMask;
            clip.bounds = polygonBounds(clip.polygon);
            clip.mapping = *mapping;
            clip.maskTexture = textureFor(maskParts_.front().texture);
            clip.maskThreshold = threshold;
            return;
        }
        // Gives back the slot taken on trial; the pushClip below reuses it and clears the polygon.
        --clipDepth_;
    }
    pushClip(Clip::Kind::Stencil);
    drawStencilMask();
}

// Gives the mask its own stencil bit, so nested masks combine without redrawing the outer ones.
// Earlier content is flushed first because it must be tested against the old bits.
void GlRenderer::drawStencilMask() {
    flushBatches();
    Surface& s = surface();
    ++s.hardwareMasks;
    // The second nested mask gets 1 << 1 = 2, leaving the first mask's bit 1 alone.
    const GLuint bit = 1U << (s.hardwareMasks - 1);
    glEnable(GL_STENCIL_TEST);
    // Start this level's bit clear (set, when inverted) across the surface, then let the mask's
    // fragments flip it; colour stays untouched.
    glStencilMask(bit);
    glClearStencil(maskInverted_ ? static_cast<GLint>(bit) : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // GL_NEVER rejects each fragment, and the stencil-fail action then writes the reference value
    // through the write mask. Fragments the shader discards write nothing, which is how the alpha
    // threshold shapes the mask.
    glStencilFunc(GL_NEVER, maskInverted_ ? 0 : static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    useProgram(false);
    // A threshold of 1 or more means no alpha test, but the shader would discard everything at
    // that value, so it gets -1 instead.
    glUniform1f(plain_.threshold, maskAlphaThreshold_ < 1 ? maskAlphaThreshold_ : -1);
    for (const MaskPart& part : maskParts_) {
        stencilBatch_.state = {textureFor(part.texture), BlendMode::Alpha, 0, -1};
        stencilBatch_.vertices.clear();
        for (std::size_t i = 0; i < part.vertexCount; ++i) {
            const Vertex& v = maskVertices_[part.firstVertex + i];
            stencilBatch_.vertices.push_back({v.position.x, v.position.y, v.texCoord.x,
                                              v.texCoord.y, 0, 0, v.color.r, v.color.g, v.color.b,
                                              v.color.a});
        }
        stencilBatch_.indices.clear();
        for (std::size_t i = 0; i < part.indexCount; ++i) {
            stencilBatch_.indices.push_back(
                static_cast<uint16_t>(maskIndices_[part.firstIndex + i] - part.firstVertex));
        }
        drawBatch(stencilBatch_);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUniform1f(plain_.threshold, -1);
    // Switches from writing the mask to testing against it, with the new bit included.
    applyStencilTest();
}

// Removes the clip pushed by the matching endStencilMask. Cut geometry was settled when queued, so
// a flush is needed only for a real stencil mask, and before hardwareMasks drops. Clips of an
// outer surface are left alone.
void GlRenderer::popStencil() {
    if (clipDepth_ <= surface().clipBase) {
        return;
    }
    if (clips_[--clipDepth_].kind == Clip::Kind::Stencil) {
        flushBatches();
        Surface& s = surface();
        s.hardwareMasks = std::max(0, s.hardwareMasks - 1);
        applyStencilTest();
    }
}

// Adds a world rectangle to the clip stack without touching GL, so batching goes on. An empty
// rectangle becomes Nothing, which makes queue drop the draws beneath it.
void GlRenderer::pushScissor(Rect worldRect) {
    const bool empty = worldRect.size.width <= 0 || worldRect.size.height <= 0;
    Clip& clip = pushClip(empty ? Clip::Kind::Nothing : Clip::Kind::Polygon);
    rectanglePolygon(worldRect, clip.polygon);
    clip.bounds = worldRect;
}

// Must pair with pushScissor: it neither flushes nor updates the stencil test, as removing a
// stencil mask would require.
void GlRenderer::popScissor() {
    if (clipDepth_ > surface().clipBase) {
        --clipDepth_;
    }
}

void GlRenderer::useProgram(bool masked) {
    if (masked != usingMasked_) {
        glUseProgram(masked ? masked_.id : plain_.id);
        usingMasked_ = masked;
    }
}

void GlRenderer::flushBatches() {
    batcher_.flush([this](const Batch& batch) { drawBatch(batch); });
}

// Sends the state that differs from bound_, then the geometry. The stencil test, projection and
// colour mask are taken as they stand.
void GlRenderer::drawBatch(const Batch& batch) {
    const BatchState& state = batch.state;
    if (!boundValid_ || state.blend != bound_.blend) {
        switch (state.blend) {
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
    }
    if (!boundValid_ || state.maskTexture != bound_.maskTexture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, state.maskTexture ? state.maskTexture : blankTexture_);
    }
    // Must come before the uniform below, because glUniform1f writes to the program in use.
    useProgram(state.maskThreshold >= 0);
    if (state.maskThreshold >= 0 && (!boundValid_ || state.maskThreshold != bound_.maskThreshold)) {
        glUniform1f(masked_.maskThreshold, state.maskThreshold);
    }
    // Unit 0 is made active again even if its texture stays, because textureFor binds and uploads
    // on the active unit.
    glActiveTexture(GL_TEXTURE0);
    if (!boundValid_ || state.texture != bound_.texture) {
        glBindTexture(GL_TEXTURE_2D, state.texture);
        // The first bind after a reset is not counted as a switch.
        if (boundValid_) {
            ++textureSwitches_;
        }
    }
    bound_ = state;
    boundValid_ = true;

    const std::size_t base =
        vertices_.append(batch.vertices.data(), batch.vertices.size() * sizeof(BatchVertex));
    const std::size_t first =
        indices_.append(batch.indices.data(), batch.indices.size() * sizeof(uint16_t));
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    // The attribute pointers start at this batch's place in the buffer, so its indices can count
    // from 0 and stay within 16 bits.
    const auto at = [base](std::size_t member) {
        return reinterpret_cast<const void*>(base + member);
    };
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
    }
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, u)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, r)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, maskU)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(first));
    ++drawCalls_;
}

// Redirects drawing into a texture until popRenderTarget. Pending batches are flushed first, as
// they belong to the surface in use until now. A null target pushes nothing, so it must not be
// matched by a pop.
void GlRenderer::pushRenderTarget(Texture* target, Color4F clear) {
    if (!target) {
        return;
    }
    flushBatches();
    // Outlines are rendered while a scene is built, possibly before the first frame.
    if (targets_.empty()) {
        prepareState();
    }
    // Creates the GL texture if needed, since the framebuffer below attaches it by name.
    textureFor(target);
    GlTextureObjects* data = &GlTextureRegistry::objectsFor(textures_, *target);
    // The framebuffer and its stencil storage are built once per texture and reused by later
    // pushes.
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
    // Inside a target one unit is one pixel, unlike the screen with its fixed design height.
    s.unitsWide = static_cast<float>(s.pixelWidth);
    s.unitsHigh = static_cast<float>(s.pixelHeight);
    s.clipBase = clipDepth_;
    s.clear = clear;
    targets_.push_back(s);
    bindSurface();
}

// Finishes the target while it is still bound, then returns to the surface below without clearing
// it. Clips still pushed inside the target are dropped with it.
void GlRenderer::popRenderTarget() {
    if (targets_.empty()) {
        return;
    }
    flushBatches();
    clipDepth_ = targets_.back().clipBase;
    targets_.pop_back();
    Surface& s = surface();
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, s.pixelWidth, s.pixelHeight);
    applyProjection();
    applyStencilTest();
}

// Reads the framebuffer now bound and returns rows from top to bottom. Batches still queued are
// not in the picture, so call it after endFrame.
std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Alpha left by blending says nothing about the visible picture, so the image is made opaque.
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        rgba[alpha] = 255;
    }
    // GL reads bottom row first.
    std::vector<uint8_t> flipped(rgba.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With a height of 3, row 0 from GL becomes row 2 of the result and row 1 stays in place.
    for (int y = 0; y < height; ++y) {
        std::copy_n(
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
            flipped.begin() +
                static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    }
    return flipped;
}

}  // namespace engine::gl
