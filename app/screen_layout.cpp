/*
 * Shared helpers that load a screen's layout, find nodes in it and wire its buttons. Failed
 * lookups are logged here and passed on as null, which wireButton accepts, so a screen can chain
 * the two without checks of its own.
 */
#include "app/screen_layout.h"

#include <string>

#include "app/audio_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace zubrel {

float layoutMargin() {
    // A visible width of 800 gives 40; one of 640 gives -40, so the design then overhangs equally
    // on both sides.
    return (engine::Director::getInstance()->getVisibleSize().width - engine::kDesignWidth) * 0.5F;
}

engine::Node* addScreenLayout(engine::Node* parent, const std::string& file) {
    engine::Node* root = engine::LayoutLoader::createNode(file);
    if (!root) {
        return nullptr;
    }
    root->setPositionX(layoutMargin());
    parent->addChild(root);
    return root;
}

engine::Node* layoutNode(engine::Node* root, std::string_view path) {
    // A null root is reported like a missing node, so the result of a failed load can be passed
    // straight in.
    engine::Node* node = root ? root->getChildByPath(path) : nullptr;
    if (!node) {
        // The copy supplies the terminating null that %s needs and a string_view does not promise.
        engine::log("content error: layout node \"%s\" is missing", std::string(path).c_str());
    }
    return node;
}

void logWrongNodeType(std::string_view path) {
    engine::log("content error: layout node \"%s\" has the wrong type", std::string(path).c_str());
}

void wireButton(engine::ui::Button* button, std::function<void()> onClick) {
    if (!button) {
        return;
    }
    button->setPressedActionEnabled(true);
    button->addClickEventListener([onClick = std::move(onClick)](engine::Ref*) {
        AudioManager::getInstance()->playEffect(kButtonSound);
        // Calling an empty std::function would throw, so a button without a handler just plays its
        // sound.
        if (onClick) {
            onClick();
        }
    });
}

engine::FiniteTimeAction* popInAction() {
    return engine::Sequence::create(
        {engine::ScaleTo::create(0.2F, 1.1F), engine::ScaleTo::create(0.1F, 1.0F)});
}

}  // namespace zubrel
