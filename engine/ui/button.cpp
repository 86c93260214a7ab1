/*
 * Shows one of three overlaid pictures under an optional title, chosen from the widget's enabled,
 * bright and highlighted state. Loading a picture or setting the size runs placeParts, which sizes
 * and centres the parts; loading also runs onPressStateChanged, since a new picture can change
 * which one is shown. That method sets visibility and, with the pressed action on, starts the
 * zoom. The pictures exist from init onwards, while the title label is made when text is first
 * set.
 */
#include "engine/ui/button.h"

#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"

namespace engine::ui {

namespace {

// Draw order of the parts: pictures, then title, then whatever screens add (z >= 0).
constexpr int kPictureZ = -2;
constexpr int kTitleZ = -1;
// Tag of the zoom actions, so that a new press replaces the running one.
constexpr int kZoomActionTag = 0x7a00;
// Seconds the pressed zoom takes either way.
constexpr float kZoomSeconds = 0.05F;

}  // namespace

Button* Button::create() {
    return engine::create<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return engine::create<Button>(normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    normal_ = PictureRenderer::create();
    pressed_ = PictureRenderer::create();
    disabled_ = PictureRenderer::create();
    for (PictureRenderer* part : {normal_.get(), pressed_.get(), disabled_.get()}) {
        addChild(part, kPictureZ);
    }
    onPressStateChanged();
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    return init() && loadTextures(normal, pressed, disabled, type);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    bool loaded = true;
    // Each load stands to the left of "&& loaded", so one failed picture does not keep the later
    // ones from being tried, yet still makes the result false.
    loaded = (normal.empty() || loadTextureNormal(normal, type)) && loaded;
    loaded = (pressed.empty() || loadTexturePressed(pressed, type)) && loaded;
    loaded = (disabled.empty() || loadTextureDisabled(disabled, type)) && loaded;
    return loaded;
}

bool Button::loadInto(PictureRenderer& renderer, const std::string& name, TextureResType type) {
    if (!renderer.load(name, type)) {
        return false;
    }
    placeParts();
    onPressStateChanged();
    return true;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    return loadInto(*normal_, name, type);
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return loadInto(*pressed_, name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return loadInto(*disabled_, name, type);
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (PictureRenderer* part : {normal_.get(), pressed_.get(), disabled_.get()}) {
        part->setScale9Enabled(enabled);
    }
    placeParts();
}

void Button::setCapInsets(Rect insets) {
    for (PictureRenderer* part : {normal_.get(), pressed_.get(), disabled_.get()}) {
        part->setCapInsets(insets);
    }
}

void Button::setContentSize(Size size) {
    sized_ = true;
    Widget::setContentSize(size);
    placeParts();
}

void Button::placeParts() {
    // Before init has made the pictures there is nothing to place, and the lines below would
    // dereference null.
    if (!normal_) {
        return;
    }
    if (!sized_) {
        // This has to be the base version: Button's own override would set sized_, ending the link
        // to the normal picture's size, and call placeParts again.
        Widget::setContentSize(normal_->getPictureSize());
    }
    const Size size = getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};
    for (PictureRenderer* part : {normal_.get(), pressed_.get(), disabled_.get()}) {
        // Unsized, each picture keeps its own size; sized, all fill the button.
        part->setContentSize(sized_ ? size : part->getPictureSize());
        part->setPosition(centre);
    }
    if (title_) {
        title_->setPosition(centre);
    }
}

Label* Button::titleLabel() {
    if (!title_) {
        // A failed creation leaves title_ null, so the next setTitleText tries again with the font
        // name and size stored by then.
        title_ = Label::createWithSystemFont("", titleFont_, titleSize_);
        if (!title_) {
            log("button %s: no font for its title", getName().c_str());
            return nullptr;
        }
        title_->setTextColor({titleColor_.r, titleColor_.g, titleColor_.b, 255});
        addChild(title_.get(), kTitleZ);
        placeParts();
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text) {
    if (Label* label = titleLabel()) {
        label->setString(text);
    }
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontName) {
    titleFont_ = fontName;
    if (title_) {
        title_->setFontName(fontName);
    }
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    if (title_) {
        title_->setFontSize(size);
    }
}

void Button::setTitleColor(Color3B color) {
    titleColor_ = color;
    if (title_) {
        title_->setTextColor({color.r, color.g, color.b, 255});
    }
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedAction_ = enabled;
    // Once the flag is false, onPressStateChanged no longer touches the scale, so parts that are
    // still enlarged must be brought back here.
    if (!enabled) {
        zoomParts(1);
    }
}

void Button::zoomParts(float scale) {
    for (Node* part : {static_cast<Node*>(normal_.get()), static_cast<Node*>(pressed_.get()),
                       static_cast<Node*>(title_.get())}) {
        if (!part) {
            continue;
        }
        // The running zoom is stopped before the scales are compared. On a quick press and release
        // the scale may still be 1 with a zoom to 1.1 under way; comparing first would skip the
        // part and let it grow.
        part->stopActionByTag(kZoomActionTag);
        if (part->getScale() == scale) {
            continue;
        }
        if (isRunning()) {
            Action* zoom = ScaleTo::create(kZoomSeconds, scale);
            zoom->setTag(kZoomActionTag);
            part->runAction(zoom);
        } else {
            part->setScale(scale);
        }
    }
}

void Button::onPressStateChanged() {
    if (!normal_) {
        return;
    }
    // Dimmed wins over highlighted, so a disabled button neither shows the pressed picture nor
    // grows. When the state's own picture is missing the normal one is shown, so exactly one of
    // the three is visible.
    const bool dimmed = !isEnabled() || !isBright();
    const bool pressed = isHighlighted() && !dimmed;
    const bool showDisabled = dimmed && disabled_->hasPicture();
    const bool showPressed = pressed && pressed_->hasPicture();
    disabled_->setVisible(showDisabled);
    pressed_->setVisible(showPressed);
    normal_->setVisible(!showDisabled && !showPressed);
    if (pressedAction_) {
        // With the default zoom scale of 0.1 the target is 1.1 while pressed and 1 otherwise. A
        // changed zoom scale takes effect at the next call.
        zoomParts(pressed ? 1 + zoomScale_ : 1);
    }
}

}  // namespace engine::ui
