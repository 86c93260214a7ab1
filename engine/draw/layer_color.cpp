/*
 * Keeps one four-corner mesh in step with the content size and submits it on each draw. Every size
 * change goes through setContentSize, which rebuilds the mesh, while colour and opacity stay in
 * the node and are applied only in draw, so fading or tinting never touches the vertices.
 */
#include "engine/draw/layer_color.h"

#include "engine/director/director.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = engine::create<LayerColor>();
    return layer && layer->initWithColor(color, width, height) ? layer : nullptr;
}

LayerColor::LayerColor() {
    // One quad: four corners and two triangles of three indices each.
    mesh_.reserve(4, 6);
}

bool LayerColor::init() {
    return Layer::init();
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    // The colour is split: red, green and blue go to the node's colour, alpha to its opacity.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize({width, getContentSize().height});
}

void LayerColor::changeHeight(float height) {
    setContentSize({getContentSize().width, height});
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize({width, height});
}

void LayerColor::setContentSize(Size size) {
    Layer::setContentSize(size);
    rebuild();
}

void LayerColor::rebuild() {
    mesh_.clear();
    const Size size = getContentSize();
    // A 200 by 100 layer gets the corners (0, 0), (200, 0), (0, 100) and (200, 100), added in the
    // order in which quad takes them.
    const uint16_t bl = mesh_.add({0, 0}, {}, {});
    const uint16_t br = mesh_.add({size.width, 0}, {}, {});
    const uint16_t tl = mesh_.add({0, size.height}, {}, {});
    const uint16_t tr = mesh_.add({size.width, size.height}, {}, {});
    mesh_.quad(bl, br, tl, tr);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    mesh_.draw(renderer, nullptr, transform, getDisplayedColor(), getDisplayedOpacity(),
               blend_ == BlendMode::Premultiplied, blend_);
}

}  // namespace engine
