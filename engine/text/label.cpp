#include "engine/text/label.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/text/font_cache.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Glyphs per draw call: four vertices each must stay addressable by 16-bit indices.
constexpr std::size_t kGlyphsPerBatch = 65536 / 4;

std::string& systemFontFile() {
    static std::string file;
    return file;
}

std::string resolveFontName(const std::string& fontName) {
    if (!fontName.empty() && FileUtils::instance().isFileExist(fontName)) {
        return fontName;
    }
    return systemFontFile();
}

uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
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

bool Label::loadFonts(const std::string& fontFile, float size) {
    if (fontFile.empty()) {
        log("Label: no font file (and no system font file set)");
        return false;
    }
    Font* font = FontCache::getInstance().getFont(fontFile, size);
    if (!font) {
        return false;
    }
    Font* fallback = nullptr;
    const std::string& system = systemFontFile();
    if (!system.empty() && FileUtils::instance().fullPathForFilename(system) != font->getPath()) {
        fallback = FontCache::getInstance().getFont(system, size);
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

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, vertical_);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(horizontal_, alignment);
}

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

void Label::relayout() {
    const std::array<Font*, 2> fonts{font_.get(), fallback_.get()};
    layout_.layout(codePoints_, fonts, dimensions_, horizontal_, vertical_);
    setContentSize(layout_.contentSize());
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (layout_.glyphs().empty()) {
        return;
    }
    const Color3B tint = getDisplayedColor();
    const Color4B color{multiply(textColor_.r, tint.r), multiply(textColor_.g, tint.g),
                        multiply(textColor_.b, tint.b),
                        multiply(textColor_.a, getDisplayedOpacity())};
    if (color.a == 0) {
        return;
    }
    drawGlyphsOf(font_.get(), renderer, transform, color);
    if (fallback_) {
        drawGlyphsOf(fallback_.get(), renderer, transform, color);
    }
}

void Label::drawGlyphsOf(Font* font, Renderer& renderer, const AffineTransform& transform,
                         Color4B color) {
    vertices_.clear();
    for (const PlacedGlyph& placed : layout_.glyphs()) {
        if (placed.font != font) {
            continue;
        }
        const GlyphInfo& g = *placed.glyph;
        const auto atlasWidth = static_cast<float>(font->atlasWidth());
        const auto atlasHeight = static_cast<float>(font->atlasHeight());
        const float u0 = static_cast<float>(g.slot.x) / atlasWidth;
        const float v0 = static_cast<float>(g.slot.y) / atlasHeight;
        const float u1 = static_cast<float>(g.slot.x + g.width) / atlasWidth;
        const float v1 = static_cast<float>(g.slot.y + g.height) / atlasHeight;
        const Vec2 topLeft = placed.topLeft;
        const Vec2 bottomRight{topLeft.x + static_cast<float>(g.width),
                               topLeft.y - static_cast<float>(g.height)};
        vertices_.push_back({transform.apply({topLeft.x, bottomRight.y}), {u0, v1}, color});
        vertices_.push_back({transform.apply(bottomRight), {u1, v1}, color});
        vertices_.push_back({transform.apply({bottomRight.x, topLeft.y}), {u1, v0}, color});
        vertices_.push_back({transform.apply(topLeft), {u0, v0}, color});
    }
    if (vertices_.empty()) {
        return;
    }
    const std::size_t glyphCount = vertices_.size() / 4;
    const std::size_t batch = std::min(glyphCount, kGlyphsPerBatch);
    while (indices_.size() < batch * 6) {
        const auto base = static_cast<uint16_t>(indices_.size() / 6 * 4);
        for (const uint16_t corner : {0, 1, 2, 2, 3, 0}) {
            indices_.push_back(static_cast<uint16_t>(base + corner));
        }
    }
    Texture* texture = font->atlasTexture();
    for (std::size_t first = 0; first < glyphCount; first += kGlyphsPerBatch) {
        const std::size_t count = std::min(kGlyphsPerBatch, glyphCount - first);
        renderer.drawTriangles(texture, std::span(vertices_).subspan(first * 4, count * 4),
                               std::span(indices_).first(count * 6), BlendMode::Alpha);
    }
}

}  // namespace engine
