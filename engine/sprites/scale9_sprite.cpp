/*
 * Draws a sprite frame stretched to a box as a 3 x 3 grid: the corners keep their size while the
 * box has room for them, and the rest stretches. edgesAlong finds the grid lines of one axis in
 * the picture and in the box, slicePart cuts a slice down to what the trimmed picture covers, and
 * rebuild turns what remains into quads. Changing the frame, size or insets rebuilds the mesh at
 * once, so draw only submits it.
 */
#include "engine/sprites/scale9_sprite.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/sprites/sprite_frame_cache.h"

namespace engine {

namespace {

// Slice edges along one axis: where the caps end in the picture and in the drawn box.
struct Edges {
    std::array<float, 4> source;
    std::array<float, 4> drawn;
};

// `low` and `centre` come from the insets; an empty centre takes the middle third.
Edges edgesAlong(float original, float low, float centre, float wanted) {
    // Replaces low as well, so a picture 30 wide is cut 10, 10, 10 whatever the low inset was.
    if (centre <= 0) {
        low = original / 3;
        centre = original / 3;
    }
    // low is clamped first and centre gets what is left, so the three parts are never negative and
    // add up to the original.
    low = std::clamp(low, 0.0F, original);
    centre = std::clamp(centre, 0.0F, original - low);
    const float high = original - low - centre;
    // Original 30 with low 10 and centre 10, drawn 100 wide, gives lines at 0, 10, 90 and 100:
    // only the middle stretches.
    Edges edges{{0, low, low + centre, original}, {0, low, wanted - high, wanted}};
    // The box is too small for both caps, so they shrink in proportion and the middle vanishes.
    // Two caps of 10 in a box of 10 give k = 0.5 and lines at 0, 5, 5 and 10.
    if (wanted < low + high) {
        const float k = low + high > 0 ? wanted / (low + high) : 0;
        edges.drawn = {0, low * k, low * k, wanted};
    }
    return edges;
}

// The part of source slice i that the trimmed picture covers, and where it is drawn.
bool slicePart(const Edges& e, int i, float trimMin, float trimMax, float& from, float& to,
               float& drawnFrom, float& drawnTo) {
    const float s0 = e.source[i];
    const float s1 = e.source[i + 1];
    from = std::max(s0, trimMin);
    to = std::min(s1, trimMax);
    // Skips slices that are empty or wholly trimmed away, and keeps the division below from
    // dividing by zero.
    if (to <= from || s1 <= s0 || e.drawn[i + 1] <= e.drawn[i]) {
        return false;
    }
    // Box units per picture unit. A slice 10 to 20 drawn at 10 to 90 has k = 8, so a part starting
    // at 12 is drawn from 26.
    const float k = (e.drawn[i + 1] - e.drawn[i]) / (s1 - s0);
    drawnFrom = e.drawn[i] + (from - s0) * k;
    drawnTo = e.drawn[i] + (to - s0) * k;
    return true;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& frameName, Rect capInsets) {
    return createWithSpriteFrameName(frameName, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      Rect capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, Rect capInsets) {
    return engine::create<Scale9Sprite>(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithFile(const std::string& file, Rect capInsets) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Scale9Sprite: cannot show %s", file.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::create(texture), capInsets);
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5F, 0.5F});
    // Nine quads of 4 vertices and 6 indices each.
    mesh_.reserve(36, 54);
}

bool Scale9Sprite::init(SpriteFrame* frame, Rect capInsets) {
    if (!frame) {
        log("Scale9Sprite: no sprite frame");
        return false;
    }
    setSpriteFrame(frame, capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, Rect capInsets) {
    if (!frame) {
        return;
    }
    frame_ = frame;
    capInsets_ = capInsets;
    blend_ =
        frame->getTexture()->hasPremultipliedAlpha() ? BlendMode::Premultiplied : BlendMode::Alpha;
    // Calls the base version on purpose: the override would set sized_, and later frames could no
    // longer bring their own size.
    Node::setContentSize(sized_ ? getContentSize() : frame->getOriginalSize());
    rebuild();
}

void Scale9Sprite::setPreferredSize(Size size) {
    setContentSize(size);
}

void Scale9Sprite::setContentSize(Size size) {
    sized_ = true;
    Node::setContentSize(size);
    rebuild();
}

void Scale9Sprite::setCapInsets(Rect capInsets) {
    capInsets_ = capInsets;
    rebuild();
}

void Scale9Sprite::rebuild() {
    mesh_.clear();
    if (!frame_) {
        return;
    }
    const Size original = frame_->getOriginalSize();
    const Size box = getContentSize();
    const Edges xs =
        edgesAlong(original.width, capInsets_.origin.x, capInsets_.size.width, box.width);
    // Insets measure y from the top; slices run bottom to top.
    const float bottomCap = original.height - capInsets_.origin.y - capInsets_.size.height;
    // With height 30 and insets of y 5 and height 10, the bottom cap is 15 and edgesAlong leaves 5
    // for the top.
    const Edges ys = edgesAlong(original.height, bottomCap, capInsets_.size.height, box.height);
    const Rect trim = frame_->trimmedRectInOriginal();
    for (int j = 0; j < 3; ++j) {
        float y0, y1, dy0, dy1;
        if (!slicePart(ys, j, trim.minY(), trim.maxY(), y0, y1, dy0, dy1)) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            float x0, x1, dx0, dx1;
            if (!slicePart(xs, i, trim.minX(), trim.maxX(), x0, x1, dx0, dx1)) {
                continue;
            }
            auto corner = [&](float dx, float dy, float sx, float sy) {
                // Texture positions count down from the top-left of the trimmed picture, while sy
                // counts up, hence the flip.
                return mesh_.add({dx, dy}, frame_->texCoordAt(sx - trim.minX(), trim.maxY() - sy),
                                 {});
            };
            const uint16_t bl = corner(dx0, dy0, x0, y0);
            const uint16_t br = corner(dx1, dy0, x1, y0);
            const uint16_t tl = corner(dx0, dy1, x0, y1);
            const uint16_t tr = corner(dx1, dy1, x1, y1);
            mesh_.quad(bl, br, tl, tr);
        }
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!frame_) {
        return;
    }
    // Colour and opacity are passed at draw time, so changing them needs no rebuild.
    mesh_.draw(renderer, getTexture(), transform, getDisplayedColor(), getDisplayedOpacity(),
               blend_ == BlendMode::Premultiplied, blend_);
}

}  // namespace engine
