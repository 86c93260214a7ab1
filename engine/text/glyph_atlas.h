// Packs rendered glyph coverage into growing textures; every font and size shares them, so
// texts of different fonts draw together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

// Where a packed glyph is: its page and its top-left pixel there.
struct AtlasSlot {
    int page = 0;
    int x = 0;
    int y = 0;
};

// Shelf packer over white RGBA pixels whose alpha is the glyph coverage. Glyphs go into the
// last page, which grows; once it is full at its largest, a further page starts, so a long
// session never runs out of room. Textures are rebuilt lazily: packing many glyphs costs one
// upload when a page is next drawn.
class GlyphAtlas {
  public:
    // Width is fixed; a page's height starts at `initialHeight` and doubles up to `maxHeight`.
    explicit GlyphAtlas(int width = 1024, int initialHeight = 128, int maxHeight = 4096);

    // The atlas every font renders into; it lives until the process ends, as fonts may.
    static GlyphAtlas* getInstance();

    // Starts empty with one page at the first height again (the process reset, once the fonts
    // are gone): slots handed out before no longer hold their glyphs.
    void clear();

    // Copies an 8-bit coverage bitmap (rows `pitch` bytes apart) in; nullopt only when it is
    // larger than a whole page.
    std::optional<AtlasSlot> add(int width, int height, const uint8_t* coverage, int pitch);

    // The texture of a page holding everything added to it so far (replaced when it grows).
    Texture* texture(int page = 0);
    int width() const { return width_; }
    int height(int page = 0) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    struct Page {
        int height = 0;
        // Current shelf: its top row, height, and the next free column.
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
        std::vector<uint8_t> pixels;
        RefPtr<Texture> texture;
        bool dirty = true;
    };

    void addPage();
    // A place for the bitmap on `page`, growing it if need be; nullopt when the page is full.
    std::optional<AtlasSlot> place(int page, int width, int height);
    bool grow(Page& page);
    static void fillBlank(Page& page, std::size_t fromByte);

    int width_;
    int initialHeight_;
    int maxHeight_;
    std::vector<Page> pages_;
};

}  // namespace engine
