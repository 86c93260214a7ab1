/*
 * Edits a text with input from the shared TextInput, to which the field attaches when tapped.
 * Typed characters arrive through insertText and deleteBackward, and unfinished input through
 * setComposition; text_ and composition_ stay separate and are joined just for display. Changes
 * end in refreshDisplay, which creates the label on first need, and edits by the user are then
 * reported through fire. A touch elsewhere, a line break or leaving the stage ends editing.
 */
#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/text/utf8.h"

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
    // Stored before init runs, because its refreshDisplay builds the label from these values.
    placeholder_ = placeholder;
    fontName_ = fontName;
    fontSize_ = fontSize;
    return init();
}

TextField::~TextField() {
    // Without an event: the field is going away, nobody is left to hear it.
    if (TextInput::getInstance()->attached() == this) {
        // With no listener, fire returns before it takes a reference to this object, which is
        // already being destroyed.
        listener_ = nullptr;
        TextInput::getInstance()->detach(this);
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
    // A negative limit would turn into a huge one when cast to std::size_t.
    maxLength_ = std::max(characters, 0);
    applyMaxLength();
    refreshDisplay();
}

void TextField::applyMaxLength() {
    const auto limit = static_cast<std::size_t>(maxLength_);
    // Counts code points, not bytes, so a cut cannot split a UTF-8 sequence: "añb" with a limit of
    // 2 becomes "añ", which is 3 bytes. The decoded temporary lives until the end of the
    // statement, so the view into it stays valid.
    if (maxLengthEnabled_ && utf8::length(text_) > limit) {
        text_ = utf8::encode(std::u32string_view(utf8::decode(text_)).substr(0, limit));
    }
}

void TextField::fire(EventType type) {
    if (listener_) {
        // The listener may release the field or replace listener_ while it runs, so both the field
        // and the callback are held for the call.
        RefPtr<TextField> self(this);
        EventCallback callback = listener_;
        callback(this, type);
    }
}

void TextField::attachWithIME() {
    // Attaching a field that is already attached does nothing, so the event is not sent twice.
    if (!isAttachedWithIME()) {
        TextInput::getInstance()->attach(this);
        fire(EventType::ATTACH_WITH_IME);
    }
}

void TextField::detachWithIME() {
    TextInput::getInstance()->detach(this);
}

bool TextField::isAttachedWithIME() const {
    return TextInput::getInstance()->attached() == this;
}

void TextField::setComposition(std::string_view composing) {
    // Composing text is not held to the maximum length; the limit applies once characters come in
    // through insertText.
    composition_ = composing.substr(0, composing.find('\n'));
    refreshDisplay();
}

void TextField::didDetachWithIME() {
    // Unfinished input is dropped here, not added to text_.
    composition_.clear();
    refreshDisplay();
    fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(std::string_view typed) {
    // Text before the first line break is inserted, the break ends editing, and what follows it is
    // discarded. With "abc" in the field and a limit of 5, typing "wxyz" and a break leaves
    // "abcwx" and detaches.
    const std::size_t lineBreak = typed.find('\n');
    std::u32string characters = utf8::decode(typed.substr(0, lineBreak));
    if (maxLengthEnabled_) {
        const std::size_t used = utf8::length(text_);
        const auto limit = static_cast<std::size_t>(maxLength_);
        // The comparison comes first because the unsigned subtraction would wrap if the text were
        // already over the limit.
        characters.resize(std::min(characters.size(), used < limit ? limit - used : 0));
    }
    if (!characters.empty()) {
        text_ += utf8::encode(characters);
        refreshDisplay();
        fire(EventType::INSERT_TEXT);
    }
    if (lineBreak != std::string_view::npos) {
        detachWithIME();
    }
}

void TextField::deleteBackward() {
    std::u32string characters = utf8::decode(text_);
    if (characters.empty()) {
        return;
    }
    // Removes one whole code point, however many bytes it takes. A letter followed by a separate
    // combining mark therefore needs two deletes.
    characters.pop_back();
    text_ = utf8::encode(characters);
    refreshDisplay();
    fire(EventType::DELETE_BACKWARD);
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
    // Read before the base call, which may clear the highlight.
    const bool tapped = isHighlighted();
    RefPtr<TextField> self(this);
    Widget::onTouchEnded(touch, event);
    // A handler run by the base call may have removed the field from its parent, in which case
    // editing must not start.
    if (tapped && getParent()) {
        attachWithIME();
    }
}

void TextField::refreshDisplay() {
    if (!label_) {
        label_ = Label::createWithSystemFont("", fontName_, fontSize_);
        // label_ stays null after a failure, so the next refresh tries again with the font set by
        // then.
        if (!label_) {
            // Editing still works; there is just nothing to draw it with.
            log("text field %s: no font to show its text", getName().c_str());
            return;
        }
        addChild(label_.get(), -1);
    } else {
        // An empty font name leaves the label with the font it has.
        if (label_->getFontName() != fontName_ && !fontName_.empty()) {
            label_->setFontName(fontName_);
        }
        label_->setFontSize(fontSize_);
    }
    // Composing text hides the placeholder too, even while text_ is still empty.
    const bool empty = text_.empty() && composition_.empty();
    label_->setString(empty ? placeholder_ : text_ + composition_);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    if (!sized_) {
        // The override would set sized_ and call back into this method, and the field would stop
        // following its text.
        Widget::setContentSize(label_->getContentSize());
    }
    const Size size = getContentSize();
    label_->setPosition({size.width / 2, size.height / 2});
}

void TextField::setContentSize(Size size) {
    sized_ = true;
    Widget::setContentSize(size);
    refreshDisplay();
}

}  // namespace engine::ui
