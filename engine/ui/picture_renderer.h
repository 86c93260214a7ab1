// The picture inside a widget: a file or an atlas frame, drawn plain or nine-sliced to a size.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/sprites/scale9_sprite.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"

namespace engine::ui {

// Where a widget's picture names are looked up.
enum class TextureResType {
    // A picture file found through the search paths.
    LOCAL,
    // A frame of the sprite-frame cache.
    PLIST,
};

// A node (anchor (0.5, 0.5)) that fills its content size with one picture: a plain picture
// is scaled to the size, a nine-slice one keeps its caps. Opacity and tint reach the picture.
class PictureRenderer : public Node {
  public:
    static PictureRenderer* create();
    bool init() override;

    // Shows the named picture; false (logged) when it cannot be found, keeping the old one.
    bool load(const std::string& name, TextureResType type);
    // True once a picture is shown.
    bool hasPicture() const { return frame_ != nullptr; }
    // The picture's own (untrimmed) size; zero without a picture.
    Size getPictureSize() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // Centre rectangle of the nine slices, in the picture's pixels from its top-left corner.
    void setCapInsets(Rect insets);
    Rect getCapInsets() const { return capInsets_; }

    void setContentSize(Size size) override;
    // The node drawing the picture (a Sprite or a Scale9Sprite), or null without a picture.
    Node* getDrawnNode() const;

  private:
    void rebuild();

    RefPtr<SpriteFrame> frame_;
    RefPtr<Sprite> sprite_;
    RefPtr<Scale9Sprite> slices_;
    bool scale9_ = false;
    Rect capInsets_;
};

// The frame of a picture name: the atlas frame, or a frame over the whole file. Null (logged
// by the caches) when it cannot be found.
SpriteFrame* findPictureFrame(const std::string& name, TextureResType type);

}  // namespace engine::ui
