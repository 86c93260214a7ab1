/*
 * Lays out a text in a font with an optional fallback and draws it as textured quads. A change of
 * text, font, size, box or alignment runs relayout at once, so the content size is right straight
 * after the setter. Changes of text colour, outline or shadow only mark the meshes stale. The next
 * draw that needs geometry rebuilds them, with one mesh for each pair of font and atlas page that
 * holds glyphs of the text. Setters return early when nothing changes, which spares both steps.
 */
#include "engine/text/label.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/text/font_cache.h"
#include "engine/text/text_defaults.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Returns a reference to the shared setting itself, so setSystemFontFile can assign through it.
// Labels already made keep their fonts until they load fonts again.
std::string& systemFontFile() {
    return TextDefaults::getInstance()->systemFontFile;
}

std::string resolveFontName(const std::string& fontName) {
    // An empty or unknown name gives the system font, which may itself be unset; loadFonts then
    // refuses the empty name.
    if (!fontName.empty() && FileUtils::getInstance()->isFileExist(fontName)) {
        return fontName;
    }
    return systemFontFile();
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    return engine::create<Label>(text, fontFile, fontSize, dimensions, horizontal, vertical);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, Size dimensions, TextHAlignment horizontal,
                                   TextVAlignment vertical) {
    return engine::create<Label>(text, resolveFontName(fontName), fontSize, dimensions, horizontal,
                                 vertical);
}

void Label::setSystemFontFile(const std::string& fontFile) {
    systemFontFile() = fontFile;
}

const std::string& Label::getSystemFontFile() {
    return systemFontFile();
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 Size dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    // Fonts come first because the layout needs them; on failure nothing else of the label has
    // been set.
    if (!loadFonts(fontFile, fontSize)) {
        return false;
    }
    setAnchorPoint({0.5F, 0.5F});
    text_ = text;
    utf8::decodeInto(text_, codePoints_);
    dimensions_ = dimensions;
    horizontal_ = horizontal;
    vertical_ = vertical;
    relayout();
    return true;
}

// Looks up both fonts into locals and stores them only when the main one has loaded, so a failed
// change leaves the label with its old font, name and size.
bool Label::loadFonts(const std::string& fontFile, float size) {
    if (fontFile.empty()) {
        log("Label: no font file (and no system font file set)");
        return false;
    }
    Font* font = FontCache::getInstance()->getFont(fontFile, size);
    if (!font) {
        return false;
    }
    Font* fallback = nullptr;
    const std::string& system = systemFontFile();
    // Full paths are compared, not names, so a label already using the system font gets no second
    // copy of it as fallback. A fallback that fails to load stays null and does not fail the call.
    if (!system.empty() &&
        FileUtils::getInstance()->fullPathForFilename(system) != font->getPath()) {
        fallback = FontCache::getInstance()->getFont(system, size);
    }
    font_ = font;
    fallback_ = fallback;
    fontFile_ = fontFile;
    fontSize_ = size;
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    utf8::decodeInto(text_, codePoints_);
    relayout();
}

bool Label::setTTFFontFile(const std::string& fontFile) {
    if (fontFile == fontFile_) {
        return true;
    }
    if (!loadFonts(fontFile, fontSize_)) {
        log("Label: keeping font %s", fontFile_.c_str());
        return false;
    }
    relayout();
    return true;
}

bool Label::setFontName(const std::string& fontName) {
    // An unknown name still succeeds when the system font loads in its place.
    return setTTFFontFile(resolveFontName(fontName));
}

bool Label::setFontSize(float size) {
    if (size == fontSize_) {
        return true;
    }
    if (!loadFonts(fontFile_, size)) {
        return false;
    }
    relayout();
    return true;
}

// Tests the laid-out ink, outline and shadow included, against `room` and then against the label's
// own box. A zero or negative side sets no limit. A text with a word split across lines counts as
// not fitting, whatever its size.
bool Label::fits(Size room) const {
    if (getSplitWordCount() > 0) {
        return false;
    }
    const Rect ink = getGlyphBounds();
    if ((room.width > 0 && ink.size.width > room.width) ||
        (room.height > 0 && ink.size.height > room.height)) {
        return false;
    }
    // Being small enough is not sufficient, the ink must also lie inside: in a box 40 high, ink
    // from -2 to 30 fails.
    if (dimensions_.height > 0 && (ink.minY() < 0 || ink.maxY() > dimensions_.height)) {
        return false;
    }
    return dimensions_.width <= 0 || (ink.minX() >= 0 && ink.maxX() <= dimensions_.width);
}

bool Label::shrinkToFit(Size room, float minimumSize) {
    // Goes down in whole steps and lays out again after each, so fits judges the new size. From
    // 20.5 with a minimum of 12 the last size tried is 12.5. The label keeps the last size reached
    // even when that does not fit.
    while (!fits(room) && fontSize_ - 1 >= minimumSize) {
        if (!setFontSize(fontSize_ - 1)) {
            return false;
        }
    }
    return fits(room);
}

void Label::setTextColor(Color4B color) {
    if (color == textColor_) {
        return;
    }
    textColor_ = color;
    // The colour is stored in each vertex, so the quads must be rebuilt, but no glyph moves and no
    // layout is needed.
    meshesStale_ = true;
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, vertical_);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(horizontal_, alignment);
}

// The two single setters come through here with the other axis unchanged, and changing both axes
// costs one layout.
void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical) {
    if (horizontal == horizontal_ && vertical == vertical_) {
        return;
    }
    horizontal_ = horizontal;
    vertical_ = vertical;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) {
        return;
    }
    dimensions_ = dimensions;
    relayout();
}

float Label::getLineHeight() const {
    return font_ ? font_->getLineHeight() : 0;
}

// The one place where the layout is renewed. The main font is listed before the fallback, which
// may be null. The content size is read after the layout, and the meshes go stale because they
// hold the old glyph positions.
void Label::relayout() {
    const std::array<Font*, 2> fonts{font_.get(), fallback_.get()};
    layout_.layout(codePoints_, fonts, dimensions_, horizontal_, vertical_);
    setContentSize(layout_.contentSize());
    meshesStale_ = true;
}

namespace {

// Directions of the outline copies: eight around the glyph, enough for edges up to a few units
// at the sizes texts are drawn.
constexpr std::array<Vec2, 8> kOutlineDirections{{{1, 0},
                                                  {0.7071F, 0.7071F},
                                                  {0, 1},
                                                  {-0.7071F, 0.7071F},
                                                  {-1, 0},
                                                  {-0.7071F, -0.7071F},
                                                  {0, -1},
                                                  {0.7071F, -0.7071F}}};

}  // namespace

void Label::enableOutline(Color4B color, float width) {
    if (width < 0) {
        width = 0;
    }
    if (color == outlineColor_ && width == outlineWidth_) {
        return;
    }
    // Without a width the colour is stored as clear, so a label without an outline has one form.
    outlineColor_ = width > 0 ? color : Color4B{0, 0, 0, 0};
    outlineWidth_ = width;
    meshesStale_ = true;
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    if (color == shadowColor_ && offset == shadowOffset_) {
        return;
    }
    shadowColor_ = color;
    shadowOffset_ = offset;
    meshesStale_ = true;
}

Rect Label::getGlyphBounds() const {
    Rect ink = layout_.glyphBounds();
    // Blank text has no ink, so it gets no outline or shadow margin either.
    if (ink.size.width <= 0 && ink.size.height <= 0) {
        return ink;
    }
    const float edge = getOutlineWidth();
    float minX = ink.minX() - edge;
    float minY = ink.minY() - edge;
    float maxX = ink.maxX() + edge;
    float maxY = ink.maxY() + edge;
    if (shadowColor_.a > 0) {
        // The shadow can only widen the bounds. Ink from 0 to 100 with an edge of 2 and a shadow 5
        // to the right spans min(-2, 3) = -2 to max(102, 107) = 107.
        minX = std::min(minX, ink.minX() + shadowOffset_.x - edge);
        minY = std::min(minY, ink.minY() + shadowOffset_.y - edge);
        maxX = std::max(maxX, ink.maxX() + shadowOffset_.x + edge);
        maxY = std::max(maxY, ink.maxY() + shadowOffset_.y + edge);
    }
    return Rect{{minX, minY}, {maxX - minX, maxY - minY}};
}

// Adds one copy of the text, shifted and in one colour, taking just the glyphs of the mesh's font
// and page. Returns false when the mesh is full, which tells addQuads to stop.
bool Label::addGlyphQuads(FontMesh& target, Vec2 offset, Color4B color) {
    const auto atlasWidth = static_cast<float>(target.font->atlasWidth());
    const auto atlasHeight = static_cast<float>(target.atlasHeight);
    NodeMesh& mesh = target.mesh;
    for (const PlacedGlyph& placed : layout_.glyphs()) {
        if (placed.font != target.font || !placed.glyph->inAtlas ||
            placed.glyph->slot.page != target.page) {
            continue;
        }
        // Checked for all four corners before adding the first, so a full mesh never ends in part
        // of a quad.
        if (!mesh.fits(4)) {
            log("Label: text too long to draw in full (%zu characters)", codePoints_.size());
            return false;
        }
        const GlyphInfo& g = *placed.glyph;
        const float u0 = static_cast<float>(g.slot.x) / atlasWidth;
        const float v0 = static_cast<float>(g.slot.y) / atlasHeight;
        const float u1 = static_cast<float>(g.slot.x + g.width) / atlasWidth;
        const float v1 = static_cast<float>(g.slot.y + g.height) / atlasHeight;
        const float left = placed.topLeft.x + offset.x;
        const float top = placed.topLeft.y + offset.y;
        const float right = left + static_cast<float>(g.width);
        // Label space has y up while atlas rows run down, so the bottom edge is top minus height
        // and is paired with the larger v1 below.
        const float bottom = top - static_cast<float>(g.height);
        const uint16_t bl = mesh.add({left, bottom}, {u0, v1}, color);
        const uint16_t br = mesh.add({right, bottom}, {u1, v1}, color);
        const uint16_t tl = mesh.add({left, top}, {u0, v0}, color);
        const uint16_t tr = mesh.add({right, top}, {u1, v0}, color);
        mesh.quad(bl, br, tl, tr);
    }
    return true;
}

void Label::addQuads(FontMesh& target) {
    // Back to front: the shadow (with its own edge), the outline, then the letters.
    const float edge = getOutlineWidth();
    // Once a pass runs out of room the later ones are skipped, which also keeps the message to one
    // for each mesh built. With shadow and outline a glyph takes 1 + 8 + 8 + 1 = 18 quads.
    bool room = true;
    if (shadowColor_.a > 0) {
        room = addGlyphQuads(target, shadowOffset_, shadowColor_);
        for (const Vec2 direction : kOutlineDirections) {
            if (room && edge > 0) {
                // The shadow's edge repeats the outline's eight offsets around the shifted text.
                // The diagonals use 0.7071, about half the square root of 2, so every copy lies
                // the same distance out.
                room = addGlyphQuads(target, shadowOffset_ + direction * edge, shadowColor_);
            }
        }
    }
    for (const Vec2 direction : kOutlineDirections) {
        if (room && edge > 0) {
            room = addGlyphQuads(target, direction * edge, outlineColor_);
        }
    }
    if (room) {
        addGlyphQuads(target, {}, textColor_);
    }
}

void Label::buildMeshes() {
    meshesStale_ = false;
    // Counts the meshes filled in this build. Existing entries are cleared and refilled before new
    // ones are added.
    std::size_t used = 0;
    for (Font* font : {font_.get(), fallback_.get()}) {
        if (!font) {
            continue;
        }
        std::vector<int> pages;
        for (const PlacedGlyph& placed : layout_.glyphs()) {
            if (placed.font == font && placed.glyph->inAtlas &&
                std::find(pages.begin(), pages.end(), placed.glyph->slot.page) == pages.end()) {
                pages.push_back(placed.glyph->slot.page);
            }
        }
        // Sorted so that the order of the meshes depends on the pages and not on which glyph comes
        // first in the text.
        std::sort(pages.begin(), pages.end());
        for (const int page : pages) {
            if (used == meshes_.size()) {
                meshes_.emplace_back();
            }
            // Taken after the possible emplace_back above, which may move the elements of the
            // vector.
            FontMesh& target = meshes_[used++];
            target.font = font;
            target.page = page;
            target.atlasHeight = font->atlasHeight(page);
            target.mesh.clear();
            addQuads(target);
        }
    }
    // Drops meshes left over from an earlier build that needed more pages or fonts.
    meshes_.resize(used);
}

bool Label::meshesOutdated() const {
    return meshesStale_ || std::any_of(meshes_.begin(), meshes_.end(), [](const FontMesh& target) {
               return target.font->atlasHeight(target.page) != target.atlasHeight;
           });
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (layout_.glyphs().empty() || textColor_.a == 0 || getDisplayedOpacity() == 0) {
        return;
    }
    // The quads are built for renderers that read them, on the first frame after a change.
    if (!renderer.readsGeometry()) {
        // Leaves the stale mark untouched, so a later renderer that does read geometry still gets
        // a rebuild.
        return;
    }
    if (meshesOutdated()) {
        buildMeshes();
    }
    for (FontMesh& target : meshes_) {
        if (!target.mesh.empty()) {
            // The texture is fetched on each draw and not kept, because the atlas replaces it when
            // a page grows and uploads newly packed glyphs at this call. The displayed colour and
            // opacity are passed here too, so a change in them needs no new quads.
            target.mesh.draw(renderer, target.font->atlasTexture(target.page), transform,
                             getDisplayedColor(), getDisplayedOpacity(), false, BlendMode::Alpha);
        }
    }
}

}  // namespace engine
