/*
 * Wraps a label in a widget and keeps their sizes in step. While adaptToText_ is set, the label's
 * measure becomes the content size; otherwise the content size is handed to the label as the area
 * to wrap in. Changes to the text, font or area end in refreshSize, which needs the label that
 * init makes.
 */
#include "engine/ui/text.h"

namespace engine::ui {

Text* Text::create() {
    return engine::create<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return engine::create<Text>(text, fontName, fontSize);
}

bool Text::init() {
    return init("", "", 20);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) {
        return false;
    }
    label_ = Label::createWithSystemFont(text, fontName, fontSize, {}, TextHAlignment::Center,
                                         TextVAlignment::Center);
    if (!label_) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    addChild(label_.get(), -1);
    refreshSize();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    refreshSize();
}

void Text::setFontName(const std::string& fontName) {
    label_->setFontName(fontName);
    refreshSize();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    refreshSize();
}

bool Text::shrinkToFit(Size room, float minimumSize) {
    const bool fitted = label_->shrinkToFit(room, minimumSize);
    // Needed even when the text does not fit, since the font size may have been lowered by then.
    refreshSize();
    return fitted;
}

void Text::setTextColor(Color4B color) {
    label_->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
}

void Text::setTextAreaSize(Size size) {
    label_->setDimensions(size);
    refreshSize();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    adaptToText_ = ignore;
    // Switching adapting off makes the current content size the wrapping area, so the widget keeps
    // its size at that moment.
    if (!ignore) {
        label_->setDimensions(getContentSize());
    }
    refreshSize();
}

void Text::setContentSize(Size size) {
    // Before init has made the label there is nothing to wrap, and the size is just stored.
    if (!label_ || adaptToText_) {
        // Adapting to the text: the label's measure wins, as it does after every change.
        Widget::setContentSize(label_ ? label_->getContentSize() : size);
        return;
    }
    Widget::setContentSize(size);
    label_->setDimensions(size);
    refreshSize();
}

void Text::refreshSize() {
    if (adaptToText_) {
        Widget::setContentSize(label_->getContentSize());
    }
    // Read after the update above, so a label measuring 80x20 in adapting mode is centred at (40,
    // 10).
    const Size size = getContentSize();
    label_->setPosition({size.width / 2, size.height / 2});
}

}  // namespace engine::ui
