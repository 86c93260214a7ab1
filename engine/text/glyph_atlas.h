// Packs rendered glyph coverage into a growing texture; every font and size shares one, so
// texts of different fonts draw together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

// Top-left pixel of a packed glyph in the atlas.
struct AtlasSlot {
    int x = 0;
    int y = 0;
};

// Shelf packer over white RGBA pixels whose alpha is the glyph coverage. The texture is
// rebuilt lazily: packing many glyphs costs one upload when the atlas is next drawn.
class GlyphAtlas {
  public:
    // Width is fixed; height starts at `initialHeight` and doubles up to `maxHeight`.
    explicit GlyphAtlas(int width = 1024, int initialHeight = 128, int maxHeight = 4096);

    // The atlas every font renders into; it lives until the process ends, as fonts may.
    static GlyphAtlas* getInstance();

    // Starts empty at the first height again (the process reset, once the fonts are gone): slots
    // handed out before no longer hold their glyphs.
    void clear();

    // Copies an 8-bit coverage bitmap (rows `pitch` bytes apart) in; nullopt when it cannot fit.
    std::optional<AtlasSlot> add(int width, int height, const uint8_t* coverage, int pitch);

    // The texture holding everything added so far (replaced when the atlas grows).
    Texture* texture();
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    bool grow();

    void fillBlank(std::size_t fromByte);

    int width_;
    int initialHeight_;
    int height_;
    int maxHeight_;
    // Current shelf: its top row, height, and the next free column.
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
    std::vector<uint8_t> pixels_;
    RefPtr<Texture> texture_;
    bool dirty_ = true;
};

}  // namespace engine
