/*
 * Fills text nodes from the string table and places layout roots so that a 720-unit-wide design is
 * centred in the visible area.
 */
#include "screens/layout_nodes.h"

#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"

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

engine::Node* addScreenRoot(engine::Node* parent, const std::string& file) {
    engine::Node* root = engine::LayoutLoader::createNode(file);
    if (!root) {
        return nullptr;
    }
    root->setPositionX(layoutMargin());
    parent->addChild(root);
    return root;
}

float layoutMargin() {
    // A visible width of 800 gives 40; a narrower 640 gives -40, which shifts the root to the
    // left.
    return (engine::Director::getInstance()->getVisibleSize().width - 720) * 0.5F;
}

}  // namespace zubrel
