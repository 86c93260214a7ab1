// The text field: a one-line editor that takes typed text while it holds the keyboard.
#pragma once

#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/input/text_input.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Tapping the field gives it the keyboard (TextInput); tapping anywhere else takes it away.
// With a maximum length, text is cut at that many characters (not bytes). A line break typed
// into the field ends editing.
class TextField : public Widget, public TextInputDelegate {
  public:
    // What the event listener is told.
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    // A field showing `placeholder` while empty, in the font file and size given.
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(Color4B color);
    Color4B getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // Limits the text to getMaxLength() characters while on.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }

    // Replaces the event listener.
    void addEventListener(EventCallback callback) { listener_ = std::move(callback); }

    // Takes the keyboard (what a tap does) or gives it up.
    void attachWithIME();
    void detachWithIME();
    // True while the field holds the keyboard.
    bool isAttachedWithIME() const;

    void insertText(std::string_view typed) override;
    void deleteBackward() override;
    // Shown after the text while an input method composes; it never counts as the text.
    void setComposition(std::string_view composing) override;
    const std::string& getComposition() const { return composition_; }
    void didDetachWithIME() override;
    void onExit() override;
    // Fixes the size; until then the field measures what it shows.
    void setContentSize(Size size) override;
    // The label showing the text or the placeholder; null when no font could be loaded.
    Label* getVirtualRenderer() const { return label_.get(); }

  protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

  private:
    // Cuts the text to the maximum length when it is on.
    void applyMaxLength();
    void fire(EventType type);
    // Shows the text, or the placeholder while the text is empty.
    void refreshDisplay();

    std::string text_;
    std::string composition_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{127, 127, 127, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    EventCallback listener_;
    RefPtr<Label> label_;
    bool sized_ = false;
};

}  // namespace engine::ui
