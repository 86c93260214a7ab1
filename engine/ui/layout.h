// The panel widget: a container that can clip its children and place them again after a resize.
#pragma once

#include <optional>
#include <unordered_map>

#include "engine/ui/widget.h"

namespace engine::ui {

// How a child is placed again when its panel changes size. Unset fields leave the child's own
// value alone. Margins pin the child's edges to the panel's edges; a pair of opposite margins
// stretches it. Margins win over percentages.
struct LayoutData {
    // Position of the child's anchor as a fraction of the panel's size.
    std::optional<float> percentX{};
    std::optional<float> percentY{};
    // Size as a fraction of the panel's size.
    std::optional<float> percentWidth{};
    std::optional<float> percentHeight{};
    // Distance of the child's edges from the panel's edges.
    std::optional<float> marginLeft{};
    std::optional<float> marginRight{};
    std::optional<float> marginTop{};
    std::optional<float> marginBottom{};

    bool operator==(const LayoutData&) const = default;
};

// A panel (anchor (0, 0), touches off). With clipping on, its children are drawn and touched
// only inside its content rectangle.
class Layout : public Widget {
  public:
    static Layout* create();
    bool init() override;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool isClippingChildren() const override { return clipping_; }

    // Resizes and places the children with layout data again, at once.
    void setContentSize(Size size) override;
    // Places the children again before the next drawing.
    void requestDoLayout() { layoutDirty_ = true; }
    // Places every child that has layout data, now.
    void doLayout();

    // Gives a child its placement rule (replacing an earlier one).
    void setLayoutData(Node* child, const LayoutData& data);
    // The child's placement rule, or null.
    const LayoutData* getLayoutData(const Node* child) const;

    void removeChild(Node* child, bool cleanup = true) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  private:
    struct Entry {
        // Reads null once the child is gone, so a later node at the same address starts clean.
        WeakPtr<Node> child;
        LayoutData data;
    };
    std::unordered_map<const Node*, Entry> layoutData_;
    bool clipping_ = false;
    bool layoutDirty_ = false;
};

}  // namespace engine::ui
