/*
 * Places a panel's children by per-child rules when its size is set or a layout has been
 * requested. doLayout drops rules whose node is gone or no longer a child, then solves width and
 * height separately with placeAxis and writes the results back. A requested layout waits for
 * visit, which runs it before drawing.
 */
#include "engine/ui/layout.h"

namespace engine::ui {

namespace {

// One axis of a child: its extent in the panel and where its anchor goes.
struct Axis {
    float parentExtent;
    float extent;
    float scale;
    float anchor;
    float position;
};

// Applies one axis of the rule; `low`/`high` are the margins at the axis' start and end.
void placeAxis(Axis& axis, std::optional<float> percentPosition, std::optional<float> percentExtent,
               std::optional<float> low, std::optional<float> high) {
    if (percentExtent) {
        axis.extent = *percentExtent * axis.parentExtent;
    }
    // Extents are unscaled, so the space between the margins is divided by the scale. In a panel
    // 200 wide with margins 10 and 30 and scale 2, the extent is 80, drawn as 160; with anchor 0.5
    // the position becomes 10 + 80 = 90. A scale of 0 cannot be divided by, so the extent stays.
    if (low && high && axis.scale != 0) {
        axis.extent = (axis.parentExtent - *low - *high) / axis.scale;
    }
    const float scaled = axis.extent * axis.scale;
    if (low) {
        axis.position = *low + axis.anchor * scaled;
    } else if (high) {
        axis.position = axis.parentExtent - *high - (1 - axis.anchor) * scaled;
    } else if (percentPosition) {
        axis.position = *percentPosition * axis.parentExtent;
    }
}

}  // namespace

Layout* Layout::create() {
    return engine::create<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0, 0});
    return true;
}

void Layout::setContentSize(Size size) {
    Widget::setContentSize(size);
    doLayout();
}

void Layout::doLayout() {
    // Cleared first, so that a request made while the children are being resized survives until
    // the next visit.
    layoutDirty_ = false;
    std::erase_if(layoutData_, [this](const auto& entry) {
        const Node* child = entry.second.child.get();
        return !child || child->getParent() != this;
    });
    const Size size = getContentSize();
    for (Node* child : getChildren()) {
        const LayoutData* data = getLayoutData(child);
        if (!data) {
            continue;
        }
        const Size childSize = child->getContentSize();
        const Vec2 anchor = child->getAnchorPoint();
        const Vec2 position = child->getPosition();
        Axis x{size.width, childSize.width, child->getScaleX(), anchor.x, position.x};
        Axis y{size.height, childSize.height, child->getScaleY(), anchor.y, position.y};
        placeAxis(x, data->percentX, data->percentWidth, data->marginLeft, data->marginRight);
        placeAxis(y, data->percentY, data->percentHeight, data->marginBottom, data->marginTop);
        // An unchanged size is not set again, because setting it would mark a Button or ImageView
        // as explicitly sized and stop it following its picture.
        if (x.extent != childSize.width || y.extent != childSize.height) {
            child->setContentSize({x.extent, y.extent});
        }
        child->setPosition({x.position, y.position});
    }
}

// This only stores the rule, which acts at the next doLayout. Add the child first, since a layout
// that runs before then discards the rule.
void Layout::setLayoutData(Node* child, const LayoutData& data) {
    if (child) {
        layoutData_[child] = Entry{child, data};
    }
}

const LayoutData* Layout::getLayoutData(const Node* child) const {
    auto found = layoutData_.find(child);
    if (found == layoutData_.end() || found->second.child.get() != child ||
        child->getParent() != this) {
        return nullptr;
    }
    return &found->second.data;
}

void Layout::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == this) {
        layoutData_.erase(child);
    }
    Widget::removeChild(child, cleanup);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (layoutDirty_) {
        doLayout();
    }
    Widget::visit(renderer, parentTransform);
}

}  // namespace engine::ui
