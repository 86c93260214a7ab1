/*
 * Makes the pieces a glass is assembled from. renderGlass draws an outline node into a texture and
 * uses it twice: as the stencil that cuts a white layer to shape, and for the dark rim that
 * glassEdge makes. glassContainer then stacks rim, glass and extra pieces from back to front; the
 * red line and the barrier are built apart from that path. A picture that cannot be made comes
 * back as null or false, for the caller to test.
 */
#include "cups/glass_parts.h"

#include "app/type_scale.h"
#include "engine/base/log.h"
#include "engine/draw/render_texture.h"

namespace cups {

namespace {

// The glass's edge: copies of its outline in the ink colour, this far out all round.
constexpr float kEdgeWidth = 2;
constexpr engine::Color3B kEdgeColor{zubrel::kInk.r, zubrel::kInk.g, zubrel::kInk.b};
constexpr uint8_t kEdgeOpacity = 120;

// Copies of the rendered outline, turned upright like the stencil, ringed round (right, -40).
engine::Node* glassEdge(engine::Texture* texture, float right) {
    engine::Node* edge = engine::Node::create();
    if (!edge) {
        return nullptr;
    }
    // With `right` at 0 the copies stand at (2, -40), (-2, -40), (0, -38) and (0, -42), so
    // together they reach 2 points past the glass on every side.
    const engine::Vec2 offsets[] = {
        {kEdgeWidth, 0}, {-kEdgeWidth, 0}, {0, kEdgeWidth}, {0, -kEdgeWidth}};
    for (const engine::Vec2 offset : offsets) {
        engine::Sprite* copy = engine::Sprite::createWithTexture(texture);
        if (!copy) {
            return nullptr;
        }
        copy->setAnchorPoint({0, 1});
        copy->setRotation(180);
        copy->setPosition(right + offset.x, -40 + offset.y);
        copy->setColor(kEdgeColor);
        copy->setOpacity(kEdgeOpacity);
        edge->addChild(copy);
    }
    return edge;
}

}  // namespace

engine::Scale9Sprite* nineSlice(const char* frame, engine::Rect capInsets, engine::Size size,
                                engine::Vec2 anchor, engine::Vec2 position) {
    engine::Scale9Sprite* piece = engine::Scale9Sprite::create(frame, capInsets);
    if (!piece) {
        return nullptr;
    }
    const engine::Size original = piece->getOriginalSize();
    // Each side is chosen by itself: {100, kFrameSize} gives a piece 100 wide and as high as its
    // frame.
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
    // Cleared to full transparency, so that what the outline does not cover has alpha 0 and stays
    // under the stencil's threshold.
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
    // Turned half round about its top-left corner, the picture extends left and up from (right,
    // -40), the same box the layer fills from its bottom-right anchor. Move one and the other must
    // follow, as must the edge copies.
    stencil->setAnchorPoint({0, 1});
    stencil->setRotation(180);
    stencil->setPosition(right, -40);
    clip->setAlphaThreshold(kGlassAlphaThreshold);
    glass->setAnchorPoint({1, 0});
    glass->setPosition(right, -40);
    clip->addChild(glass);
    return {clip, glass, glassEdge(texture->getTexture(), right)};
}

engine::Node* glassContainer(const GlassBody& glass, std::initializer_list<engine::Node*> over) {
    engine::Node* container = engine::Node::create();
    // The edge goes in first so that it is drawn behind the glass. It may be null, as may pieces
    // of `over`; the clip is added untested.
    if (glass.edge) {
        container->addChild(glass.edge);
    }
    container->addChild(glass.clip);
    for (engine::Node* piece : over) {
        if (piece) {
            container->addChild(piece);
        }
    }
    return container;
}

engine::Sprite* barrierSprite(const Barrier& barrier, float cupWidth) {
    engine::Sprite* sprite = engine::Sprite::create(barrierTextureFile(barrier.kind));
    if (!sprite) {
        return nullptr;
    }
    sprite->setScale(barrier.scale);
    sprite->setAnchorPoint({0.5F, 0});
    // The interior runs from -cupWidth to 0, so in a cup 200 wide the barrier is centred at x =
    // -100.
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
