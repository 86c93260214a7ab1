#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Empty pixels between glyphs so that filtering never picks up a neighbour.
constexpr int kPadding = 1;

std::size_t byteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int initialHeight, int maxHeight)
    : width_(width),
      initialHeight_(initialHeight),
      height_(initialHeight),
      maxHeight_(std::max(maxHeight, initialHeight)) {
    pixels_.resize(byteCount(width_, height_));
    fillBlank(0);
}

void GlyphAtlas::clear() {
    height_ = initialHeight_;
    shelfY_ = 0;
    shelfHeight_ = 0;
    cursorX_ = 0;
    pixels_.resize(byteCount(width_, height_));
    fillBlank(0);
    texture_.reset();
    dirty_ = true;
}

void GlyphAtlas::fillBlank(std::size_t fromByte) {
    for (std::size_t i = fromByte; i < pixels_.size(); i += 4) {
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
        pixels_[i + 3] = 0;
    }
}

GlyphAtlas* GlyphAtlas::getInstance() {
    // 2048 wide and up to 4096 high holds a few thousand glyphs at interface sizes.
    static GlyphAtlas* const atlas = new GlyphAtlas(2048, 256, 4096);
    return atlas;
}

std::optional<AtlasSlot> GlyphAtlas::add(int width, int height, const uint8_t* coverage,
                                         int pitch) {
    if (width <= 0 || height <= 0 || width + kPadding > width_) {
        return std::nullopt;
    }
    if (cursorX_ + width + kPadding > width_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    while (shelfY_ + height + kPadding > height_) {
        if (!grow()) {
            return std::nullopt;
        }
    }
    const AtlasSlot slot{cursorX_, shelfY_};
    for (int row = 0; row < height; ++row) {
        const uint8_t* source = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
        uint8_t* target =
            pixels_.data() + byteCount(width_, slot.y + row) + static_cast<std::size_t>(slot.x) * 4;
        for (int column = 0; column < width; ++column) {
            target[static_cast<std::size_t>(column) * 4 + 3] = source[column];
        }
    }
    cursorX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    dirty_ = true;
    return slot;
}

bool GlyphAtlas::grow() {
    if (height_ * 2 > maxHeight_) {
        return false;
    }
    const std::size_t oldBytes = pixels_.size();
    height_ *= 2;
    pixels_.resize(byteCount(width_, height_));
    fillBlank(oldBytes);
    texture_.reset();
    dirty_ = true;
    return true;
}

Texture* GlyphAtlas::texture() {
    if (!texture_) {
        texture_ = Texture::create(width_, height_, pixels_);
        dirty_ = false;
    } else if (dirty_) {
        texture_->setPixels(pixels_);
        dirty_ = false;
    }
    return texture_.get();
}

}  // namespace engine
