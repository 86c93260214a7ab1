// A nine-slice sprite: corners keep their size, edges and centre stretch to the wanted size.
#pragma once

#include <string>

#include "engine/render/node_mesh.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite_frame.h"

namespace engine {

// Cap insets (x, y, w, h) give the centre rectangle in the frame's original size, measured
// from its top-left corner (y down): x and y are the left and top caps, the right and bottom
// caps are what is left. Empty insets take the middle third each way. The content size is
// the preferred size; smaller than the caps, the caps shrink in proportion. Anchor (0.5, 0.5).
class Scale9Sprite : public Node {
  public:
    // From a sprite-frame name; null (logged) when the frame is missing.
    static Scale9Sprite* create(const std::string& frameName, Rect capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   Rect capInsets = {});
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, Rect capInsets = {});
    // From a picture file; null (logged) when it cannot be loaded.
    static Scale9Sprite* createWithFile(const std::string& file, Rect capInsets = {});

    Scale9Sprite();
    using Node::init;
    bool init(SpriteFrame* frame, Rect capInsets);

    // Replaces the picture, keeping the preferred size when one was set.
    void setSpriteFrame(SpriteFrame* frame, Rect capInsets);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setPreferredSize(Size size);
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(Size size) override;
    void setCapInsets(Rect capInsets);
    Rect getCapInsets() const { return capInsets_; }
    // The frame's untrimmed size.
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size{}; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The slices in node space, four vertices per slice; empty slices are left out.
    const NodeMesh& getMesh() const { return mesh_; }

  private:
    void rebuild();

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    NodeMesh mesh_;
    BlendMode blend_ = BlendMode::Alpha;
    bool sized_ = false;
};

}  // namespace engine
