#include "cups/glass_parts.h"

#include "engine/base/log.h"
#include "engine/draw/render_texture.h"

namespace cups {

engine::Scale9Sprite* nineSlice(const char* frame, engine::Rect capInsets, engine::Size size,
                                engine::Vec2 anchor, engine::Vec2 position) {
    engine::Scale9Sprite* piece = engine::Scale9Sprite::create(frame, capInsets);
    if (!piece) {
        return nullptr;
    }
    const engine::Size original = piece->getOriginalSize();
    piece->setPreferredSize({size.width == kFrameSize ? original.width : size.width,
                             size.height == kFrameSize ? original.height : size.height});
    piece->setAnchorPoint(anchor);
    piece->setPosition(position);
    return piece;
}

GlassBody renderGlass(engine::Node* outline, engine::Vec2 outlinePosition, engine::Size size,
                      float right) {
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) {
        return {};
    }
    outline->setPosition(outlinePosition);
    texture->beginWithClear(0, 0, 0, 0);
    texture->render(outline);
    texture->end();

    // The texture's rows run bottom-up, so its plain sprite turned half round is upright.
    engine::Sprite* stencil = engine::Sprite::createWithTexture(texture->getTexture());
    engine::ClippingNode* clip = stencil ? engine::ClippingNode::create(stencil) : nullptr;
    engine::LayerColor* glass =
        engine::LayerColor::create({255, 255, 255, kGlassOpacity}, size.width, size.height);
    if (!clip || !glass) {
        return {};
    }
    stencil->setAnchorPoint({0, 1});
    stencil->setRotation(180);
    stencil->setPosition(right, -40);
    clip->setAlphaThreshold(kGlassAlphaThreshold);
    glass->setAnchorPoint({1, 0});
    glass->setPosition(right, -40);
    clip->addChild(glass);
    return {clip, glass};
}

engine::Sprite* barrierSprite(const Barrier& barrier, float cupWidth) {
    engine::Sprite* sprite = engine::Sprite::create(barrierTextureFile(barrier.kind));
    if (!sprite) {
        return nullptr;
    }
    sprite->setScale(barrier.scale);
    sprite->setAnchorPoint({0.5F, 0});
    sprite->setPosition(-cupWidth / 2, 0);
    return sprite;
}

bool addRedLine(engine::Node& cup, const Placement& place) {
    // Two points of cap at each end keep the line's rounded ends whatever its length.
    constexpr engine::Rect kRedLineInsets{{2, 2}, {1, 1}};
    engine::Scale9Sprite* redLine =
        nineSlice("line_red.png", kRedLineInsets, place.size, place.anchor, place.position);
    if (!redLine) {
        return false;
    }
    cup.addChild(redLine, 1, "RedLine");
    return true;
}

}  // namespace cups
