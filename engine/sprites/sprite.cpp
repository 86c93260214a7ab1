/*
 * Keeps one textured quad in step with a sprite frame, the content size and the two flip flags.
 * Files, names and textures are turned into a SpriteFrame first and then go through
 * setSpriteFrame(SpriteFrame*), which picks the blend mode, takes over the size and has
 * rebuildQuad write the mesh. A flip rebuilds the same mesh. Since draw just submits it, code that
 * changes the geometry has to call rebuildQuad itself.
 */
#include "engine/sprites/sprite.h"

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/sprites/sprite_frame_cache.h"

namespace engine {

Sprite* Sprite::create() {
    return engine::create<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    return sprite && sprite->initWithFile(file) ? sprite : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // A missing name is logged twice: by the cache, then by initWithSpriteFrame on the null frame.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    return sprite && sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    return sprite && sprite->initWithTexture(texture) ? sprite : nullptr;
}

Sprite::Sprite() {
    setAnchorPoint({0.5F, 0.5F});
    mesh_.reserve(4, 6);
}

bool Sprite::init() {
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot show %s", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setSpriteFrame(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        setSpriteFrame(frame);
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // Compared before frame_ is replaced, since getTexture() reads it. A blend mode set by the
    // caller survives a switch within one sheet, while another texture, or the first one, resets
    // it.
    const bool textureChanged = getTexture() != frame->getTexture();
    frame_ = frame;
    if (textureChanged) {
        blend_ = frame->getTexture()->hasPremultipliedAlpha() ? BlendMode::Premultiplied
                                                              : BlendMode::Alpha;
    }
    // The size must come before the quad, because rebuildQuad mirrors within getContentSize().
    Node::setContentSize(frame->getOriginalSize());
    rebuildQuad();
}

void Sprite::setTexture(const std::string& file) {
    if (Texture* texture = TextureCache::getInstance()->addImage(file)) {
        setTexture(texture);
    }
}

void Sprite::setTexture(Texture* texture) {
    if (texture) {
        // The texture is wrapped in a full-size frame so that frame_ stays the one source of
        // texture, size and quad.
        setSpriteFrame(SpriteFrame::create(texture));
    }
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ != flipped) {
        flippedX_ = flipped;
        rebuildQuad();
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ != flipped) {
        flippedY_ = flipped;
        rebuildQuad();
    }
}

void Sprite::rebuildQuad() {
    mesh_.clear();
    if (!frame_) {
        return;
    }
    const Size box = getContentSize();
    Rect placed = frame_->trimmedRectInOriginal();
    // Flipping mirrors the trimmed piece inside the box, offset included.
    if (flippedX_) {
        // A piece 30 wide at x 10 in a box 100 wide ends at 40, so it moves to x 60.
        placed.origin.x = box.width - placed.maxX();
    }
    if (flippedY_) {
        placed.origin.y = box.height - placed.maxY();
    }
    const Size piece = frame_->getRect().size;
    uint16_t corners[4];
    // i counts bottom-left, bottom-right, top-left, top-right. Positions run y up but texCoordAt
    // takes y down, so an unflipped bottom corner (cy 0) gets v 1; flipping Y gives it v 0.
    for (int i = 0; i < 4; ++i) {
        const float cx = static_cast<float>(i % 2);
        const float cy = static_cast<float>(i / 2);
        const float u = flippedX_ ? 1 - cx : cx;
        const float v = flippedY_ ? cy : 1 - cy;
        corners[i] = mesh_.add(
            {placed.origin.x + cx * placed.size.width, placed.origin.y + cy * placed.size.height},
            frame_->texCoordAt(u * piece.width, v * piece.height), {});
    }
    mesh_.quad(corners[0], corners[1], corners[2], corners[3]);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!frame_) {
        return;
    }
    mesh_.draw(renderer, getTexture(), transform, getDisplayedColor(), getDisplayedOpacity(),
               blend_ == BlendMode::Premultiplied, blend_);
}

}  // namespace engine
