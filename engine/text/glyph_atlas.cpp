/*
 * Packs glyph bitmaps in rows, called shelves, on RGBA pages kept in memory, and hands out
 * textures made from them. Adding a glyph finds a place on the last page, growing it or starting
 * another if needed, then writes the coverage and marks the page dirty. The upload waits until
 * texture is called for that page. Slots stay valid while a page grows, because rows are added
 * below the existing ones.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Empty pixels between glyphs so that filtering never picks up a neighbour.
constexpr int kPadding = 1;

// Widened before multiplying so the product is not computed in int. Also serves as the byte offset
// of a row when given the row number as height.
std::size_t byteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int initialHeight, int maxHeight)
    : width_(width), initialHeight_(initialHeight), maxHeight_(std::max(maxHeight, initialHeight)) {
    addPage();
}

void GlyphAtlas::clear() {
    pages_.clear();
    addPage();
}

void GlyphAtlas::addPage() {
    Page& page = pages_.emplace_back();
    page.height = initialHeight_;
    page.pixels.resize(byteCount(width_, page.height));
    fillBlank(page, 0);
}

// White with zero alpha, not black, so filtering at a glyph's edge blends in no dark colour.
void GlyphAtlas::fillBlank(Page& page, std::size_t fromByte) {
    for (std::size_t i = fromByte; i < page.pixels.size(); i += 4) {
        page.pixels[i] = page.pixels[i + 1] = page.pixels[i + 2] = 255;
        page.pixels[i + 3] = 0;
    }
}

GlyphAtlas* GlyphAtlas::getInstance() {
    // A page 2048 wide and up to 4096 high holds a few thousand glyphs at interface sizes.
    static GlyphAtlas* const atlas = new GlyphAtlas(2048, 256, 4096);
    return atlas;
}

std::optional<AtlasSlot> GlyphAtlas::add(int width, int height, const uint8_t* coverage,
                                         int pitch) {
    if (width <= 0 || height <= 0 || width + kPadding > width_ || height + kPadding > maxHeight_) {
        return std::nullopt;
    }
    std::optional<AtlasSlot> slot = place(pageCount() - 1, width, height);
    // Only the last page is tried; room left on earlier pages is not revisited.
    if (!slot) {
        addPage();
        slot = place(pageCount() - 1, width, height);
    }
    // Still possible when doubling cannot reach the maximum: from 100 with a limit of 300 a page
    // stops at 200, so a glyph 250 high passes the first test but finds no place.
    if (!slot) {
        return std::nullopt;
    }
    Page& page = pages_[static_cast<std::size_t>(slot->page)];
    for (int row = 0; row < height; ++row) {
        const uint8_t* source = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
        uint8_t* target = page.pixels.data() + byteCount(width_, slot->y + row) +
                          static_cast<std::size_t>(slot->x) * 4;
        for (int column = 0; column < width; ++column) {
            // Only alpha is written; the colour stays white so that the vertex colour can tint the
            // glyph.
            target[static_cast<std::size_t>(column) * 4 + 3] = source[column];
        }
    }
    page.dirty = true;
    return slot;
}

std::optional<AtlasSlot> GlyphAtlas::place(int index, int width, int height) {
    Page& page = pages_[static_cast<std::size_t>(index)];
    int shelfY = page.shelfY;
    int shelfHeight = page.shelfHeight;
    int cursorX = page.cursorX;
    // With a width of 2048 and the cursor at 2000, a glyph 50 wide needs 2051 columns and opens a
    // new shelf below the current one.
    if (cursorX + width + kPadding > width_) {
        shelfY += shelfHeight;
        shelfHeight = 0;
        cursorX = 0;
    }
    while (shelfY + height + kPadding > page.height) {
        if (!grow(page)) {
            return std::nullopt;
        }
    }
    // The shelf is written back only once the place is certain. A taller glyph may raise the
    // current shelf, since nothing lies below it yet: a shelf of 11 rows becomes 31 for a glyph 30
    // high.
    page.shelfY = shelfY;
    page.cursorX = cursorX + width + kPadding;
    page.shelfHeight = std::max(shelfHeight, height + kPadding);
    return AtlasSlot{index, cursorX, shelfY};
}

bool GlyphAtlas::grow(Page& page) {
    if (page.height * 2 > maxHeight_) {
        return false;
    }
    // Appending rows keeps the old pixels where they were because the width is fixed, so only the
    // bytes from here on need blanking.
    const std::size_t oldBytes = page.pixels.size();
    page.height *= 2;
    page.pixels.resize(byteCount(width_, page.height));
    fillBlank(page, oldBytes);
    // The old texture has the old height, so texture must create a new one instead of updating it.
    page.texture.reset();
    page.dirty = true;
    return true;
}

int GlyphAtlas::height(int page) const {
    return page >= 0 && page < pageCount() ? pages_[static_cast<std::size_t>(page)].height : 0;
}

Texture* GlyphAtlas::texture(int index) {
    if (index < 0 || index >= pageCount()) {
        return nullptr;
    }
    Page& page = pages_[static_cast<std::size_t>(index)];
    if (!page.texture) {
        page.texture = Texture::create(width_, page.height, page.pixels);
        page.dirty = false;
    } else if (page.dirty) {
        page.texture->setPixels(page.pixels);
        page.dirty = false;
    }
    return page.texture.get();
}

}  // namespace engine
