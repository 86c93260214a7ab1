/*
 * Owns a blank texture and a flipped sprite that shows it, and redirects the director's renderer
 * into that texture for a while. The calls must run beginWithClear, render any number of times,
 * then end. The renderer pointer doubles as the drawing flag: it is set only between begin and
 * end, and without it render and end do nothing.
 */
#include "engine/draw/render_texture.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    return engine::create<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: bad size %dx%d", width, height);
        return false;
    }
    // The contents live only in the renderer's copy.
    Texture* texture = Texture::createBlank(width, height);
    Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) {
        return false;
    }
    texture->setPath("render-texture");
    sprite->setFlippedY(true);
    texture_ = texture;
    sprite_ = sprite;
    return true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // A second begin is refused and leaves the current target and what it holds as they are.
    if (target_) {
        log("RenderTexture: begin while already drawing");
        return;
    }
    target_ = Director::getInstance()->getRenderer();
    if (!target_) {
        log("RenderTexture: no renderer; nothing is drawn");
        return;
    }
    target_->pushRenderTarget(texture_.get(), Color4F{r, g, b, a});
}

void RenderTexture::render(Node* node) {
    if (target_ && node) {
        // Starting from the identity leaves out the transforms of the node's parents.
        node->visit(*target_, AffineTransform::identity());
    }
}

void RenderTexture::end() {
    if (target_) {
        target_->popRenderTarget();
        // Lets the next beginWithClear through.
        target_ = nullptr;
    }
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& transform) {
    // The sprite is not added as a child, so it is visited here with this node's transform.
    sprite_->visit(renderer, transform);
}

}  // namespace engine
