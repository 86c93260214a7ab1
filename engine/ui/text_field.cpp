#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine::ui {

TextField* TextField::create() {
    return engine::create<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    return engine::create<TextField>(placeholder, fontName, fontSize);
}

bool TextField::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    refreshDisplay();
    return true;
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    placeholder_ = placeholder;
    fontName_ = fontName;
    fontSize_ = fontSize;
    return init();
}

TextField::~TextField() {
    // Without an event: the field is going away, nobody is left to hear it.
    if (TextInput::instance().attached() == this) {
        listener_ = nullptr;
        TextInput::instance().detach(this);
    }
}

void TextField::setString(const std::string& text) {
    text_ = text;
    applyMaxLength();
    refreshDisplay();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refreshDisplay();
}

void TextField::setPlaceHolderColor(Color4B color) {
    placeholderColor_ = color;
    refreshDisplay();
}

void TextField::setTextColor(Color4B color) {
    textColor_ = color;
    refreshDisplay();
}

void TextField::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    refreshDisplay();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    refreshDisplay();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    applyMaxLength();
    refreshDisplay();
}

void TextField::setMaxLength(int characters) {
    maxLength_ = std::max(characters, 0);
    applyMaxLength();
    refreshDisplay();
}

void TextField::applyMaxLength() {
    if (maxLengthEnabled_) {
        text_.resize(utf8Prefix(text_, static_cast<std::size_t>(maxLength_)).size());
    }
}

void TextField::fire(EventType type) {
    if (listener_) {
        RefPtr<TextField> self(this);
        EventCallback callback = listener_;
        callback(this, type);
    }
}

void TextField::attachWithIME() {
    if (!isAttachedWithIME()) {
        TextInput::instance().attach(this);
        fire(EventType::ATTACH_WITH_IME);
    }
}

void TextField::detachWithIME() {
    TextInput::instance().detach(this);
}

bool TextField::isAttachedWithIME() const {
    return TextInput::instance().attached() == this;
}

void TextField::didDetachWithIME() {
    fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(std::string_view utf8) {
    const std::size_t lineBreak = utf8.find('\n');
    std::string_view typed = utf8.substr(0, lineBreak);
    if (maxLengthEnabled_) {
        const std::size_t used = utf8Length(text_);
        const std::size_t room = used < static_cast<std::size_t>(maxLength_)
                                     ? static_cast<std::size_t>(maxLength_) - used
                                     : 0;
        typed = utf8Prefix(typed, room);
    }
    if (!typed.empty()) {
        text_.append(typed);
        refreshDisplay();
        fire(EventType::INSERT_TEXT);
    }
    if (lineBreak != std::string_view::npos) {
        detachWithIME();
    }
}

void TextField::deleteBackward() {
    if (utf8PopBack(text_)) {
        refreshDisplay();
        fire(EventType::DELETE_BACKWARD);
    }
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    if (Widget::onTouchBegan(touch, event)) {
        return true;
    }
    // A touch that starts anywhere else ends editing, and is left for others to claim.
    detachWithIME();
    return false;
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    const bool tapped = isHighlighted();
    RefPtr<TextField> self(this);
    Widget::onTouchEnded(touch, event);
    if (tapped && getParent()) {
        attachWithIME();
    }
}

void TextField::refreshDisplay() {}

}  // namespace engine::ui
