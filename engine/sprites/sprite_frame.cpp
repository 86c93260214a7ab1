/*
 * Checks and stores where a picture lies in a sheet, then works out where the trimmed piece sits
 * in the untrimmed picture and which texture coordinate belongs to a point of it. The shorter
 * create overloads fill in defaults and end in init, which refuses a rect outside the sheet. Both
 * calculations rely on init having succeeded.
 */
#include "engine/sprites/sprite_frame.h"

#include "engine/base/log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    return create(texture, Rect{{0, 0}, texture->getContentSize()});
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) {
    return create(texture, rect, false, {0, 0}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return engine::create<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    // A rotated 40x20 frame covers 20x40 pixels of the sheet, so the fit is tested with the sides
    // swapped.
    const Size stored = rotated ? Size{rect.size.height, rect.size.width} : rect.size;
    const Size sheet = texture->getContentSize();
    if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0 ||
        rect.origin.x + stored.width > sheet.width ||
        rect.origin.y + stored.height > sheet.height) {
        log("SpriteFrame: rect {{%g,%g},{%g,%g}} does not fit the %gx%g texture %s", rect.origin.x,
            rect.origin.y, rect.size.width, rect.size.height, sheet.width, sheet.height,
            texture->getPath().c_str());
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// With an original of 100x80, a rect of 60x40 and offset (5, -10), the corner is (20 + 5, 20 - 10)
// = (25, 10).
Rect SpriteFrame::trimmedRectInOriginal() const {
    return Rect{{(originalSize_.width - rect_.size.width) / 2 + offset_.x,
                 (originalSize_.height - rect_.size.height) / 2 + offset_.y},
                rect_.size};
}

Vec2 SpriteFrame::texCoordAt(float x, float yDown) const {
    const Size sheet = texture_->getContentSize();
    // Turned clockwise in the sheet: the upright top-left corner sits at the stored top-right.
    const float sheetX =
        rotated_ ? rect_.origin.x + (rect_.size.height - yDown) : rect_.origin.x + x;
    // Upright x runs down the sheet: for a rotated 40x30 rect at (10, 20), the upright top-right
    // corner (40, 0) lands at (40, 60).
    const float sheetY = rotated_ ? rect_.origin.y + x : rect_.origin.y + yDown;
    return {sheetX / sheet.width, sheetY / sheet.height};
}

}  // namespace engine
