// How every screen loads its layout, finds its nodes and wires its buttons.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Node;
class FiniteTimeAction;
namespace ui {
class Button;
}
}  // namespace engine

namespace zubrel {

// (visible width − 720) × 0.5: the shift that centres the 720-wide design on the screen.
float layoutMargin();

// Loads a layout, moves its root right by the layout margin and adds it to `parent`; null
// (logged) when the file cannot be built.
engine::Node* addScreenLayout(engine::Node* parent, const std::string& file);

// The node at the '/'-separated path under `root`; null, logged as a content error, when the
// layout lacks it.
engine::Node* layoutNode(engine::Node* root, std::string_view path);

// The node at the path as a T; null, logged as a content error, when missing or of another
// type.
template <typename T>
T* layoutNode(engine::Node* root, std::string_view path);

// Logs that the node at `path` is not of the type the screen expects.
void logWrongNodeType(std::string_view path);

// Switches on the pressed zoom and makes a click play the button sound, then run `onClick`.
// A null button is ignored (its lookup has already been logged).
void wireButton(engine::ui::Button* button, std::function<void()> onClick);

// The button sound every press plays unless its screen names another.
inline constexpr const char* kButtonSound = "audio/btn_default.mp3";

// How pop-up panels appear: scale to 1.1 over 0.2 s, then to 1.0 over 0.1 s.
engine::FiniteTimeAction* popInAction();

template <typename T>
T* layoutNode(engine::Node* root, std::string_view path) {
    engine::Node* node = layoutNode(root, path);
    if (!node) {
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(node);
    if (!typed) {
        logWrongNodeType(path);
    }
    return typed;
}

}  // namespace zubrel
