// The image view widget: a picture from a file or an atlas frame, optionally nine-sliced.
#pragma once

#include <string>

#include "engine/ui/picture_renderer.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Measures its picture until a size is set; then the picture fills the size (stretched, or
// nine-sliced with scale 9 on). Touches off by default.
class ImageView : public Widget {
  public:
    static ImageView* create();
    // The picture; null (logged) when it cannot be found.
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& name, TextureResType type);

    // Shows another picture; false (logged) when it cannot be found, keeping the old one.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return picture_->isScale9Enabled(); }
    void setCapInsets(Rect insets) { picture_->setCapInsets(insets); }
    void setContentSize(Size size) override;
    // The picture node.
    PictureRenderer* getVirtualRenderer() const { return picture_.get(); }

  private:
    void placePicture();

    RefPtr<PictureRenderer> picture_;
    bool sized_ = false;
};

}  // namespace engine::ui
