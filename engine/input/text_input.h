// The route of typed text: the backend feeds it, the one attached editor receives it.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class ProcessState;

// An editor that can hold the keyboard (the text field).
class TextInputDelegate {
  public:
    // Text typed while attached, as UTF-8.
    virtual void insertText(std::string_view utf8) = 0;
    // The key that deletes the character before the cursor.
    virtual void deleteBackward() = 0;
    // What an input method is composing, not yet typed (empty once it is typed or dropped).
    virtual void setComposition(std::string_view utf8) = 0;
    // The keyboard was taken away (another editor attached, or a detach).
    virtual void didDetachWithIME() = 0;

  protected:
    ~TextInputDelegate() = default;
};

// Process-wide, main thread only. At most one delegate is attached at a time.
class TextInput {
  public:
    static TextInput* getInstance();

    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // Gives the keyboard to the delegate; the previous holder is detached first.
    void attach(TextInputDelegate* delegate);
    // Takes the keyboard from the delegate when it holds it.
    void detach(TextInputDelegate* delegate);
    // Takes the keyboard from whoever holds it unless that is `keep`.
    void detachAllBut(const TextInputDelegate* keep);
    // The delegate holding the keyboard, or null.
    TextInputDelegate* attached() const { return attached_; }

    // Backend side: typed text and the delete key go to the attached delegate.
    void insertText(std::string_view utf8);
    void deleteBackward();
    void setComposition(std::string_view utf8);

    // Backend side: told when the keyboard should show (true) or hide (false).
    void setKeyboardHandler(std::function<void(bool shown)> handler);

  private:
    friend class engine::ProcessState;
    TextInput() = default;
    void showKeyboard(bool shown) const;

    TextInputDelegate* attached_ = nullptr;
    std::function<void(bool)> keyboardHandler_;
};

}  // namespace engine
