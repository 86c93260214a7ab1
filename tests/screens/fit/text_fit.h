// Finds the texts of a node tree that do not fit where they are drawn, and the controls a
// screen puts out of reach.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace fit_testing {

// One text that is not shown as written: where it is, what it says, what is wrong.
struct TextFault {
    std::string path;
    std::string text;
    std::string problem;
    // The drawn glyphs and the box they had to stay in, in world units.
    engine::Rect ink;
    engine::Rect box;
};

// Every visible text under `root` (labels, text widgets, button titles) that lacks glyphs,
// splits a word, or draws past the box it was given: its fixed text area, the button it
// titles, the nearest ancestor with a size, a clipping ancestor, and always `screen`. Texts
// wholly outside a clipping ancestor (another page) are not visible and not checked.
std::vector<TextFault> findTextFaults(engine::Node* root, engine::Rect screen);

// A visible button or text, with where it is drawn.
struct Control {
    std::string path;
    engine::Rect bounds;
};

// The buttons and texts under `root` the player can see (inside a button only the button).
std::vector<Control> visibleControls(engine::Node* root);

// The visible controls that do not lie wholly inside `screen`: cut off or out of reach.
std::vector<Control> findOffScreenControls(engine::Node* root, engine::Rect screen);

// The visible pictures and buttons under `root` not wholly inside `screen`: cut at its edges.
std::vector<Control> findCutPictures(engine::Node* root, engine::Rect screen);

// The '/'-separated names from `root` (excluded) down to `node`; unnamed nodes as "#index".
std::string nodePath(const engine::Node* root, const engine::Node* node);

// "x..x × y..y", for failure messages.
std::string describe(engine::Rect rect);

// One line per fault, ready for a failure message.
std::string report(const std::vector<TextFault>& faults);

}  // namespace fit_testing
