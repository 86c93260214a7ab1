/*
 * Draws one picture at the node's content size through a single child, either a plain sprite or a
 * nine-slice sprite. Loading a picture or switching the mode goes through rebuild, which swaps the
 * child and then applies the current size to the new one. The frame is held apart from the child,
 * so a mode switch needs no new lookup.
 */
#include "engine/ui/picture_renderer.h"

#include "engine/render/texture_cache.h"
#include "engine/sprites/scale9_sprite.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"

namespace engine::ui {

SpriteFrame* findPictureFrame(const std::string& name, TextureResType type) {
    if (type == TextureResType::PLIST) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    Texture* texture = TextureCache::getInstance()->addImage(name);
    return texture ? SpriteFrame::create(texture) : nullptr;
}

PictureRenderer* PictureRenderer::create() {
    return engine::create<PictureRenderer>();
}

bool PictureRenderer::init() {
    setAnchorPoint({0.5F, 0.5F});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

bool PictureRenderer::load(const std::string& name, TextureResType type) {
    SpriteFrame* frame = findPictureFrame(name, type);
    if (!frame) {
        return false;
    }
    frame_ = frame;
    rebuild();
    return true;
}

Size PictureRenderer::getPictureSize() const {
    return frame_ ? frame_->getOriginalSize() : Size{};
}

void PictureRenderer::setScale9Enabled(bool enabled) {
    if (scale9_ != enabled) {
        scale9_ = enabled;
        rebuild();
    }
}

void PictureRenderer::setCapInsets(Rect insets) {
    capInsets_ = insets;
    // Without slices the insets are just stored; rebuild hands them over when it makes the
    // nine-slice child.
    if (slices_) {
        slices_->setCapInsets(insets);
    }
}

Node* PictureRenderer::getDrawnNode() const {
    if (slices_) {
        return slices_.get();
    }
    return sprite_.get();
}

void PictureRenderer::rebuild() {
    // Must come before the resets below: getDrawnNode reads those pointers, and the old child
    // would otherwise stay attached.
    if (Node* old = getDrawnNode()) {
        old->removeFromParent();
    }
    sprite_.reset();
    slices_.reset();
    if (!frame_) {
        return;
    }
    Node* drawn = nullptr;
    if (scale9_) {
        slices_ = Scale9Sprite::createWithSpriteFrame(frame_.get(), capInsets_);
        drawn = slices_.get();
    } else {
        sprite_ = Sprite::createWithSpriteFrame(frame_.get());
        drawn = sprite_.get();
    }
    if (drawn) {
        addChild(drawn);
    }
    // The size is unchanged, but the new child has yet to be scaled and centred for it.
    setContentSize(getContentSize());
}

void PictureRenderer::setContentSize(Size size) {
    Node::setContentSize(size);
    const Size picture = getPictureSize();
    if (slices_) {
        slices_->setPreferredSize(size);
    } else if (sprite_ && picture.width > 0 && picture.height > 0) {
        sprite_->setScale(size.width / picture.width, size.height / picture.height);
    }
    if (Node* drawn = getDrawnNode()) {
        drawn->setPosition({size.width / 2, size.height / 2});
    }
}

}  // namespace engine::ui
