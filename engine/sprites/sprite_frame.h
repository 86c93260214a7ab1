// A named piece of a texture: where it lies in the sheet and how it sits in its untrimmed size.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

// Rects are in texture pixels with the origin at the sheet's top-left corner (y down). A
// rotated frame is stored turned 90° clockwise in the sheet: its rect keeps the upright size,
// and it covers rect.size.height x rect.size.width pixels there. The offset moves the trimmed
// rect's centre from the original picture's centre (design units, y up).
class SpriteFrame : public Ref {
  public:
    // The whole texture, or a rect of it, untrimmed and upright.
    static SpriteFrame* create(Texture* texture);
    static SpriteFrame* create(Texture* texture, Rect rect);
    // A trimmed and possibly rotated piece of an atlas.
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset,
                               Size originalSize);
    bool init(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* getTexture() const { return texture_.get(); }
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    // Size of the picture before trimming; what a sprite of the frame measures.
    Size getOriginalSize() const { return originalSize_; }

    // Where the trimmed rect lies inside the original size (design units, origin lower-left).
    Rect trimmedRectInOriginal() const;
    // Texture coordinate (0..1, v down) of a point of the trimmed rect given in its own pixels
    // from its upright top-left corner.
    Vec2 texCoordAt(float x, float yDown) const;

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
