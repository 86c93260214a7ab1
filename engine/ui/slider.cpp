/*
 * Shows a percent as a bar, a filled part and a ball, and lets a touch set it. Picture, percent
 * and size changes all end in placeParts, which lays out the three parts from the content size and
 * the percent. Touches take the same path through setPercent.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/touch.h"

namespace engine::ui {

Slider* Slider::create() {
    return engine::create<Slider>();
}

bool Slider::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    bar_ = PictureRenderer::create();
    progress_ = PictureRenderer::create();
    ball_ = PictureRenderer::create();
    // The filled part grows from the bar's left end.
    progress_->setAnchorPoint({0, 0.5F});
    addChild(bar_.get(), -3);
    addChild(progress_.get(), -2);
    addChild(ball_.get(), -1);
    return true;
}

bool Slider::loadBarTexture(const std::string& name, TextureResType type) {
    const bool loaded = bar_->load(name, type);
    placeParts();
    return loaded;
}

bool Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    const bool loaded = progress_->load(name, type);
    placeParts();
    return loaded;
}

bool Slider::loadSlidBallTextures(const std::string& name, TextureResType type) {
    const bool loaded = ball_->load(name, type);
    placeParts();
    return loaded;
}

void Slider::setPercent(int percent) {
    percent_ = percent;
    placeParts();
}

void Slider::setContentSize(Size size) {
    sized_ = true;
    Widget::setContentSize(size);
    placeParts();
}

void Slider::placeParts() {
    // A size set before init has made the parts is recorded, with nothing to place yet.
    if (!bar_) {
        return;
    }
    if (!sized_) {
        // Calls the base version because the override would set sized_, and later bar pictures
        // could no longer change the size.
        Widget::setContentSize(bar_->getPictureSize());
    }
    const Size size = getContentSize();
    // The clamp affects the drawing alone; percent_ keeps its value. At width 200, percent 25
    // gives a filled width of 50 with the ball centred at x 50, and percent 150 draws like 100.
    const float fraction = static_cast<float>(std::clamp(percent_, 0, 100)) / 100.0F;
    bar_->setContentSize(size);
    bar_->setPosition({size.width / 2, size.height / 2});
    progress_->setContentSize({size.width * fraction, size.height});
    progress_->setPosition({0, size.height / 2});
    ball_->setContentSize(ball_->getPictureSize());
    ball_->setPosition({size.width * fraction, size.height / 2});
}

void Slider::percentFromTouch(const Touch& touch) {
    const float width = getContentSize().width;
    // Guards the division below. At width 200, a touch at x 150 gives 75, and one dragged past the
    // end to x 260 gives 100.
    if (width > 0) {
        const float x = convertToNodeSpace(touch.getLocation()).x;
        setPercent(static_cast<int>(std::lround(std::clamp(x / width, 0.0F, 1.0F) * 100)));
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    percentFromTouch(*touch);
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    percentFromTouch(*touch);
}

}  // namespace engine::ui
