#include "screens/localized_text.h"

#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/ui/text.h"

namespace zubrel {

namespace {

constexpr float kSmallestAreaText = 18;

}  // namespace

void setLocalizedText(engine::ui::Text* text, const std::string& key, float fontSize) {
    if (!text) {
        return;
    }
    text->setFontName(FontManager::getInstance()->getFontName());
    if (fontSize > 0) {
        text->setFontSize(fontSize);
    }
    setFittedText(text, StringManager::getInstance()->getString(key));
}

void setFittedText(engine::ui::Text* text, const std::string& value) {
    if (!text) {
        return;
    }
    text->setString(value);
    // A text with a fixed area keeps to it in every language: smaller rather than cut.
    const engine::Size area = text->getTextAreaSize();
    if (area.width > 0 || area.height > 0) {
        text->shrinkToFit({}, kSmallestAreaText);
    }
}

}  // namespace zubrel
