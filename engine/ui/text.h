// The text widget: a label with a font file, size, colour, alignment and an optional fixed area.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Measures itself by its label unless a fixed area is set or automatic size is switched off
// (then the label wraps inside the content size). Touches off by default.
class Text : public Widget {
  public:
    static Text* create();
    // A text in the font (a TTF/OTF path or a system font name) and size; null when no font
    // loads.
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return label_->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return label_->getTextColor(); }
    // An edge round the letters and a shadow behind them (Label::enableOutline, enableShadow).
    void enableOutline(Color4B color, float width) { label_->enableOutline(color, width); }
    void enableShadow(Color4B color, Vec2 offset) { label_->enableShadow(color, offset); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    // Fixes the area the text wraps in; the content size becomes the area.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return label_->getDimensions(); }
    // With `ignore` false the content size is whatever is set, and the text wraps inside it.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adaptToText_; }

    // Lowers the font size, not below `minimumSize`, until the text fits `room` (zero sides
    // unbounded) and its fixed area; true when it fits. See Label::shrinkToFit.
    bool shrinkToFit(Size room, float minimumSize);

    void setContentSize(Size size) override;
    // The label drawing the text.
    Label* getVirtualRenderer() const { return label_.get(); }

  private:
    // Takes the label's measure (when adapting) and centres the label.
    void refreshSize();

    RefPtr<Label> label_;
    bool adaptToText_ = true;
};

}  // namespace engine::ui
