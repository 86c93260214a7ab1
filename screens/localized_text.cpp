#include "screens/localized_text.h"

#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/ui/text.h"

namespace zubrel {

void setLocalizedText(engine::ui::Text* text, const std::string& key, float fontSize) {
    if (!text) {
        return;
    }
    text->setFontName(FontManager::getInstance()->getFontName());
    if (fontSize > 0) {
        text->setFontSize(fontSize);
    }
    text->setString(StringManager::getInstance()->getString(key));
}

}  // namespace zubrel
