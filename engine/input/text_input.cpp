/*
 * Passes typed text from the backend to the attached delegate and drops it when there is none.
 * Attaching and detaching also tell the backend's handler to show or hide the keyboard. The
 * delegate is held by plain pointer, so it must detach before it is destroyed.
 */
#include "engine/input/text_input.h"

#include "engine/app/process_state.h"

#include <utility>

namespace engine {

TextInput* TextInput::getInstance() {
    return ProcessState::getInstance()->textInput();
}

void TextInput::attach(TextInputDelegate* delegate) {
    if (!delegate || delegate == attached_) {
        return;
    }
    // Swapped before the old holder is told, so attached() already names the new one inside its
    // callback.
    TextInputDelegate* previous = std::exchange(attached_, delegate);
    if (previous) {
        // The keyboard stays up: it only changes hands.
        previous->didDetachWithIME();
    } else {
        showKeyboard(true);
    }
}

void TextInput::detach(TextInputDelegate* delegate) {
    if (delegate && delegate == attached_) {
        // Cleared before the call so that the delegate may attach again from inside it.
        attached_ = nullptr;
        // Hiding comes before the callback; if the delegate attaches again there, the show request
        // comes last and wins.
        showKeyboard(false);
        delegate->didDetachWithIME();
    }
}

void TextInput::detachAllBut(const TextInputDelegate* keep) {
    if (attached_ && attached_ != keep) {
        detach(attached_);
    }
}

void TextInput::insertText(std::string_view utf8) {
    if (attached_ && !utf8.empty()) {
        attached_->insertText(utf8);
    }
}

void TextInput::deleteBackward() {
    if (attached_) {
        attached_->deleteBackward();
    }
}

void TextInput::setComposition(std::string_view utf8) {
    // Unlike insertText, passes empty text on, since that ends a composition.
    if (attached_) {
        attached_->setComposition(utf8);
    }
}

void TextInput::setKeyboardHandler(std::function<void(bool shown)> handler) {
    keyboardHandler_ = std::move(handler);
}

void TextInput::showKeyboard(bool shown) const {
    if (keyboardHandler_) {
        keyboardHandler_(shown);
    }
}

}  // namespace engine
