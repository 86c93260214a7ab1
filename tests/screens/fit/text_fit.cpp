/*
 * Walks a node tree and compares where visible texts, controls and pictures lie with the boxes
 * that should hold them. Node rectangles are first brought into world coordinates, so nodes at
 * different depths can be compared, and `inside` grants them a small slack. The text walk and the
 * control walk both carry a stack of clipping rectangles, which tells a cut-off text from one on a
 * page that is not showing. Results carry a path made from node names, and the formatting
 * functions turn them into lines for test messages.
 */
#include "tests/screens/fit/text_fit.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace fit_testing {

namespace {

// Antialiased glyph edges may touch a box's border by a pixel or so.
constexpr float kSlack = 2;

// Transforms all four corners and takes their extremes, because rotation or mirroring can change
// which corner is leftmost or lowest. A 10 by 4 box turned by 90 degrees comes out 4 wide and 10
// high.
engine::Rect worldRect(const engine::Node* node, engine::Rect local) {
    const engine::AffineTransform world = node->nodeToWorldTransform();
    const std::array<engine::Vec2, 4> corners{
        world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
        world.apply({local.minX(), local.maxY()}), world.apply({local.maxX(), local.maxY()})};
    float left = corners[0].x;
    float right = left;
    float bottom = corners[0].y;
    float top = bottom;
    for (const engine::Vec2& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

// The node's whole content box, which starts at its local origin, whatever its children cover.
engine::Rect frameOf(const engine::Node* node) {
    return worldRect(node, {{0, 0}, node->getContentSize()});
}

// The slack applies to each side: for a box from 0 to 100, ink from -2 to 102 passes and ink
// reaching 103 does not.
bool inside(engine::Rect inner, engine::Rect outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// Boxes that merely touch do not overlap: 0 to 10 and 10 to 20 share an edge and give false.
bool overlaps(engine::Rect a, engine::Rect b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool hasSize(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return size.width > 0 && size.height > 0;
}

bool isScreenLevel(const engine::Node* node) {
    return dynamic_cast<const engine::Scene*>(node) || dynamic_cast<const engine::Layer*>(node);
}

// A node that draws a frame of its own: a picture, a button, a panel. Plain nodes only group
// (their size often names the design area rather than anything drawn).
bool drawsFrame(const engine::Node* node) {
    return hasSize(node) && (dynamic_cast<const engine::Sprite*>(node) ||
                             dynamic_cast<const engine::ui::Widget*>(node));
}

// The box a text that measures itself must stay in: the nearest ancestor from `from` up that
// draws a frame, short of the screen's layers. Null when only the screen bounds it.
const engine::Node* framingAncestor(const engine::Node* from) {
    // The starting node counts too, so callers pass a text's parent to keep the text's own box
    // from being chosen. A scene or layer ends the climb, since its size is that of a screen and
    // not of a frame.
    for (const engine::Node* node = from; node && !isScreenLevel(node); node = node->getParent()) {
        if (drawsFrame(node)) {
            return node;
        }
    }
    return nullptr;
}

// The picture or button a text sits on: the topmost sibling drawn before it whose frame holds
// the middle of the text. Null when it sits on none.
const engine::Node* pictureBeneath(const engine::Node* owner, engine::Rect ink) {
    const engine::Node* parent = owner->getParent();
    if (!parent) {
        return nullptr;
    }
    const engine::Vec2 middle{ink.minX() + ink.size.width / 2, ink.minY() + ink.size.height / 2};
    const engine::Node* beneath = nullptr;
    for (const engine::Node* sibling : parent->getChildren()) {
        // Siblings after the owner are drawn over it, so they cannot be what it sits on.
        if (sibling == owner) {
            break;
        }
        const bool picture = dynamic_cast<const engine::Sprite*>(sibling) ||
                             dynamic_cast<const engine::ui::ImageView*>(sibling) ||
                             dynamic_cast<const engine::ui::Button*>(sibling);
        if (picture && sibling->isVisible() && hasSize(sibling) &&
            frameOf(sibling).contains(middle)) {
            // The search goes on after a match, so a later picture replaces an earlier one and the
            // topmost is returned.
            beneath = sibling;
        }
    }
    return beneath;
}

// A clipping widget on the way down, with its world rectangle.
struct Clip {
    const engine::Node* node = nullptr;
    engine::Rect rect;
};

class FaultFinder {
  public:
    FaultFinder(const engine::Node* root, engine::Rect screen) : root_(root), screen_(screen) {}

    // Visits the tree from parent to child, with `clips` holding the clipping ancestors of the
    // current node. A hidden node takes its whole subtree with it.
    void visit(const engine::Node* node, std::vector<Clip>& clips) {
        if (!node->isVisible()) {
            return;
        }
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
            check(*label, clips);
        }
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
        const bool clipping = widget && widget->isClippingChildren();
        if (clipping) {
            // Pushed after the node's own label check and popped after its children, so a node is
            // not clipped by itself and its siblings do not inherit its rectangle.
            clips.push_back({node, frameOf(node)});
        }
        for (const engine::Node* child : node->getChildren()) {
            visit(child, clips);
        }
        if (clipping) {
            clips.pop_back();
        }
    }

    std::vector<TextFault> faults;

  private:
    void check(const engine::Label& label, const std::vector<Clip>& clips) {
        // A text that is empty or fully transparent shows nothing, so it cannot have a fault.
        if (label.getString().empty() || label.getDisplayedOpacity() == 0 ||
            label.getTextColor().a == 0) {
            return;
        }
        // A label directly inside a text or button is that widget's own rendering. The widget then
        // stands for it in the path, in the search for a frame and among the siblings.
        const engine::Node* owner = &label;
        const engine::Node* parent = label.getParent();
        if (dynamic_cast<const engine::ui::Text*>(parent) ||
            dynamic_cast<const engine::ui::Button*>(parent)) {
            owner = parent;
        }
        const std::string path = nodePath(root_, owner);
        const engine::Rect ink = worldRect(&label, label.getGlyphBounds());
        const auto fault = [&](const std::string& problem, engine::Rect box) {
            faults.push_back({path, label.getString(), problem, ink, box});
        };
        for (const Clip& clip : clips) {
            // Text wholly outside one of its clips is on a page that is not showing and is passed
            // over. Text that is partly outside goes on and is reported by the clipping check
            // below.
            if (!overlaps(ink, clip.rect)) {
                return;
            }
        }
        // The box stays empty here, as a missing glyph has nothing to do with any frame.
        if (label.getMissingGlyphCount() > 0) {
            fault(std::to_string(label.getMissingGlyphCount()) + " characters have no glyph in " +
                      label.getFontName(),
                  {});
        }
        if (label.getSplitWordCount() > 0) {
            fault("a word is split across lines: its area is too narrow", frameOf(owner));
        }
        // A button's caption is held to its button alone. Other text is held to the nearest framed
        // ancestor, sought from the owner's parent upward, and to none if a layer comes first.
        if (dynamic_cast<const engine::ui::Button*>(owner)) {
            checkInside(ink, frameOf(owner), "its button", fault);
        } else if (const engine::Node* box = framingAncestor(owner->getParent())) {
            checkInside(ink, frameOf(box), "its parent " + nodePath(root_, box), fault);
        }
        // The text's own area is a limit only when it was given one: either it does not size
        // itself to its content, or its area has a width. Otherwise its box just follows the
        // glyphs.
        if (const auto* text = dynamic_cast<const engine::ui::Text*>(owner);
            text && (!text->isIgnoreContentAdaptWithSize() || text->getTextAreaSize().width > 0)) {
            checkInside(ink, frameOf(text), "its text area", fault);
        }
        if (const engine::Node* picture = pictureBeneath(owner, ink)) {
            checkInside(ink, frameOf(picture), "the picture under it " + nodePath(root_, picture),
                        fault);
        }
        // The checks are independent, so one text can be reported against several boxes at once.
        for (const Clip& clip : clips) {
            checkInside(ink, clip.rect, "the clipping of " + nodePath(root_, clip.node), fault);
        }
        checkInside(ink, screen_, "the screen", fault);
    }

    template <typename Fault>
    static void checkInside(engine::Rect ink, engine::Rect box, const std::string& what,
                            const Fault& fault) {
        if (!inside(ink, box)) {
            fault("spills over " + what, box);
        }
    }

    const engine::Node* root_;
    engine::Rect screen_;
};

// Controls wholly outside a clipping ancestor (another page) are not visible.
void collectControls(const engine::Node* root, const engine::Node* node,
                     std::vector<engine::Rect>& clips, std::vector<Control>& found) {
    // Opacity is tested at each node here, so a fully transparent parent hides its controls as
    // well.
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) {
        return;
    }
    const bool button = dynamic_cast<const engine::ui::Button*>(node) != nullptr;
    const auto* text = dynamic_cast<const engine::ui::Text*>(node);
    if ((button || text) && hasSize(node)) {
        // A text is read where its glyphs are, whatever area it was given.
        const engine::Rect bounds = text ? worldRect(text->getVirtualRenderer(),
                                                     text->getVirtualRenderer()->getGlyphBounds())
                                         : frameOf(node);
        // With no clipping ancestor this is true, so the control is listed.
        const bool shown = std::all_of(clips.begin(), clips.end(),
                                       [&](engine::Rect clip) { return overlaps(bounds, clip); });
        if (shown) {
            found.push_back({nodePath(root, node), bounds});
        }
        // The caption inside a button is not listed as a control of its own. A button without a
        // size does not get here, and its children are still searched.
        if (button) {
            return;
        }
    }
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    const bool clipping = widget && widget->isClippingChildren();
    if (clipping) {
        // Removed again after the children, so each call leaves the stack as it found it.
        clips.push_back(frameOf(node));
    }
    for (const engine::Node* child : node->getChildren()) {
        collectControls(root, child, clips, found);
    }
    if (clipping) {
        clips.pop_back();
    }
}

}  // namespace

std::vector<TextFault> findTextFaults(engine::Node* root, engine::Rect screen) {
    FaultFinder finder(root, screen);
    std::vector<Clip> clips;
    finder.visit(root, clips);
    // The list is a member of a local object, which the language would copy on return, so it is
    // moved explicitly.
    return std::move(finder.faults);
}

std::vector<Control> visibleControls(engine::Node* root) {
    std::vector<Control> found;
    std::vector<engine::Rect> clips;
    collectControls(root, root, clips, found);
    return found;
}

std::vector<Control> findOffScreenControls(engine::Node* root, engine::Rect screen) {
    std::vector<Control> outside;
    for (Control& control : visibleControls(root)) {
        // Partly outside is enough to be listed, once the overhang is more than the slack.
        if (!inside(control.bounds, screen)) {
            outside.push_back(std::move(control));
        }
    }
    return outside;
}

std::vector<Control> findCutPictures(engine::Node* root, engine::Rect screen) {
    std::vector<Control> cut;
    // Uses its own stack in place of recursion, so the result does not follow drawing order: the
    // last child added is looked at first. Clipping widgets are not considered.
    std::vector<const engine::Node*> pending{root};
    while (!pending.empty()) {
        const engine::Node* node = pending.back();
        pending.pop_back();
        if (!node->isVisible() || node->getDisplayedOpacity() == 0) {
            continue;
        }
        const bool picture = dynamic_cast<const engine::Sprite*>(node) != nullptr ||
                             dynamic_cast<const engine::ui::ImageView*>(node) != nullptr ||
                             dynamic_cast<const engine::ui::Button*>(node) != nullptr;
        if (picture && hasSize(node) && !inside(frameOf(node), screen)) {
            cut.push_back({nodePath(root, node), frameOf(node)});
        }
        // A cut picture's children are searched too, so an icon on a cut panel gets its own entry.
        for (const engine::Node* child : node->getChildren()) {
            pending.push_back(child);
        }
    }
    return cut;
}

std::string nodePath(const engine::Node* root, const engine::Node* node) {
    std::string path;
    // Climbs from the node and puts each name in front, stopping before the root, which gives
    // paths such as `panel/#2/txt_title`.
    for (const engine::Node* n = node; n && n != root; n = n->getParent()) {
        std::string name = n->getName();
        if (name.empty()) {
            const engine::Node* parent = n->getParent();
            // A node without a name is known by its place among its siblings, counted from 0.
            // Without a parent the list is empty and the index comes out as 0.
            const auto& siblings = parent ? parent->getChildren() : std::vector<engine::Node*>{};
            const auto index = std::find(siblings.begin(), siblings.end(), n) - siblings.begin();
            name = "#" + std::to_string(index);
        }
        path = path.empty() ? name : name + "/" + path;
    }
    // The path is empty when the node is the root itself, so a word is put in its place.
    return path.empty() ? "(root)" : path;
}

std::string describe(engine::Rect rect) {
    char text[96];
    // Rounds to whole units, so an overhang of less than one may not show in the figures. The size
    // limit keeps very large numbers from overrunning the buffer.
    std::snprintf(text, sizeof text, "x %.0f..%.0f, y %.0f..%.0f", rect.minX(), rect.maxX(),
                  rect.minY(), rect.maxY());
    return text;
}

// Writes one line for each fault with both rectangles, so the overhang can be read off. No faults
// give an empty string.
std::string report(const std::vector<TextFault>& faults) {
    std::string lines;
    for (const TextFault& f : faults) {
        lines += f.path + " \"" + f.text + "\": " + f.problem + " (text " + describe(f.ink) +
                 "; box " + describe(f.box) + ")\n";
    }
    return lines;
}

}  // namespace fit_testing
