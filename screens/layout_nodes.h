// Layout look-ups for the screens: typed nodes by path and localised texts in the interface font.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace zubrel {

// The node at a '/'-separated path below `root`, as T; null (and a log line naming the path)
// when the layout lacks it or it has another type, which is a content error.
template <typename T>
T* layoutNode(engine::Node* root, std::string_view path) {
    engine::Node* node = root ? root->getChildByPath(path) : nullptr;
    auto* typed = dynamic_cast<T*>(node);
    if (!typed) {
        engine::log("layout node %.*s is missing or of another type", static_cast<int>(path.size()),
                    path.data());
    }
    return typed;
}

// Shows the localised text of `key` in the interface font; a font size above 0 replaces the
// layout's size.
void setLocalizedText(engine::ui::Text* text, const std::string& key, float fontSize = 0);

// Loads a layout file as a screen root, shifted right by the layout margin and added to
// `parent`; null (logged by the loader) when the file cannot be built.
engine::Node* addScreenRoot(engine::Node* parent, const std::string& file);

// (visible width - 720) / 2: where the 720-unit-wide design starts inside the visible area.
float layoutMargin();

}  // namespace zubrel
