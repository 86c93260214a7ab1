// A textured quad: a whole picture or one sprite frame, tinted and faded like any node.
#pragma once

#include <string>

#include "engine/render/node_mesh.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite_frame.h"

namespace engine {

// A sprite measures its frame's original size and is anchored at its centre. Trimmed frames
// are drawn where they sat in the original picture; rotated frames are drawn upright.
class Sprite : public Node {
  public:
    // No texture: the sprite draws nothing and measures nothing.
    static Sprite* create();
    // The picture file found through the search paths; null (logged) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    // The frame from the sprite-frame cache; null (logged) when missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The whole texture; null (logged) for a null texture.
    static Sprite* createWithTexture(Texture* texture);

    Sprite();
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);

    // Shows another frame; the content size follows it. A missing name is logged and the
    // sprite keeps its frame.
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    // The frame shown, or null when the sprite has no texture.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Shows the whole picture; the content size follows it. Failures are logged and the sprite
    // keeps what it showed.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    // Mirrors the picture inside the sprite's box.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // How the quad blends; straight textures start with Alpha, premultiplied ones with
    // Premultiplied.
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The quad in node space (bottom-left, bottom-right, top-left, top-right) with its
    // texture coordinates; empty without a texture.
    const NodeMesh& getMesh() const { return mesh_; }

  private:
    void rebuildQuad();

    RefPtr<SpriteFrame> frame_;
    NodeMesh mesh_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
