/*
 * Wraps one picture node and keeps its size and place in step with the view. Loading, switching
 * scale 9 and resizing all end in placePicture, which either takes the view's size from the
 * picture or stretches the picture to the size that was set.
 */
#include "engine/ui/image_view.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return engine::create<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return engine::create<ImageView>(name, type);
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    picture_ = PictureRenderer::create();
    addChild(picture_.get(), -1);
    return true;
}

bool ImageView::init(const std::string& name, TextureResType type) {
    return init() && loadTexture(name, type);
}

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    if (!picture_->load(name, type)) {
        return false;
    }
    placePicture();
    return true;
}

void ImageView::setScale9Enabled(bool enabled) {
    picture_->setScale9Enabled(enabled);
    placePicture();
}

void ImageView::setContentSize(Size size) {
    sized_ = true;
    Widget::setContentSize(size);
    placePicture();
}

void ImageView::placePicture() {
    if (!picture_) {
        return;
    }
    // Calling the base version leaves sized_ false, so the next picture loaded can change the
    // view's size again.
    if (!sized_) {
        Widget::setContentSize(picture_->getPictureSize());
    }
    const Size size = getContentSize();
    picture_->setContentSize(size);
    picture_->setPosition({size.width / 2, size.height / 2});
}

}  // namespace engine::ui
