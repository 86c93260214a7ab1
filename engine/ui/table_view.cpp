/*
 * Shows a long list through a small set of cells, placed in a container node that moves behind the
 * clipped view. Scrolling changes one distance, scrolled_, from which refreshCells derives the
 * container's position and the range of rows in view. It recycles cells that left the range and
 * asks the data source for rows that lack one. Cells pass from used_ to freed_, where dequeueCell
 * lets the data source pick them up again. Drags arrive from touches on the table itself and,
 * through interceptTouchEvent, from touches on widgets inside it.
 */
#include "engine/ui/table_view.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// The walk starts at the node itself, so a node counts as its own ancestor; a null node gives
// false.
bool isAncestorOf(const Node* ancestor, const Node* node) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

TableViewCell* TableViewCell::create() {
    return engine::create<TableViewCell>();
}

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    return engine::create<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, Size viewSize) {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0, 0});
    setTouchEnabled(true);
    setContentSize(viewSize);
    dataSource_ = dataSource;
    container_ = Node::create();
    addChild(container_.get());
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ != order) {
        fillOrder_ = order;
        reloadData();
    }
}

void TableView::reloadData() {
    while (!used_.empty()) {
        recycle(used_.size() - 1);
    }
    // A negative row count is taken as zero, and the cell size is asked for only when there are
    // rows.
    count_ = dataSource_ ? std::max<ssize_t>(dataSource_->numberOfCellsInTableView(this), 0) : 0;
    cellSize_ = dataSource_ && count_ > 0 ? dataSource_->cellSizeForTable(this) : Size{};
    // At least as tall as the view, so a short top-down list starts at the top: 3 rows of 40 in a
    // view of 200 give a height of 200 and put row 0 at y 160.
    const float contentHeight =
        std::max(static_cast<float>(count_) * cellSize_.height, getContentSize().height);
    container_->setContentSize({getContentSize().width, contentHeight});
    // Set directly because setScrollDistance would return without refreshing when the distance is
    // already 0.
    scrolled_ = 0;
    refreshCells();
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) {
        return nullptr;
    }
    // Handed out autoreleased: the queue lets go, and the caller's frame keeps it alive.
    TableViewCell* cell = freed_.back().get();
    cell->retain();
    cell->autorelease();
    freed_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (const auto& cell : used_) {
        if (cell->getIdx() == idx) {
            return cell.get();
        }
    }
    return nullptr;
}

float TableView::maxScrollDistance() const {
    return std::max(0.0F, container_->getContentSize().height - getContentSize().height);
}

float TableView::getScrollDistance() const {
    return scrolled_;
}

void TableView::setScrollDistance(float distance) {
    const float clamped = std::clamp(distance, 0.0F, maxScrollDistance());
    if (clamped == scrolled_) {
        return;
    }
    scrolled_ = clamped;
    refreshCells();
    // Called after the refresh, so the delegate finds the cells for the new distance in place.
    if (delegate_) {
        delegate_->scrollViewDidScroll(this);
    }
}

// With 10 rows of 40 the content is 400 high: row 0 sits at y 360 when filling top-down and at 0
// when filling bottom-up.
float TableView::cellY(ssize_t idx) const {
    const float row = static_cast<float>(idx) * cellSize_.height;
    if (fillOrder_ == VerticalFillOrder::TopDown) {
        return container_->getContentSize().height - row - cellSize_.height;
    }
    return row;
}

void TableView::recycle(std::size_t usedIndex) {
    // This reference keeps the cell alive while used_ and the container let go of it.
    RefPtr<TableViewCell> cell = used_[usedIndex];
    used_.erase(used_.begin() + static_cast<std::ptrdiff_t>(usedIndex));
    cell->removeFromParent();
    cell->reset();
    freed_.push_back(cell);
}

void TableView::refreshCells() {
    const float viewHeight = getContentSize().height;
    const float contentHeight = container_->getContentSize().height;
    // With a view of 200 and content of 400, scrolling from 0 to 200 moves the container from y
    // -200 to 0 top-down, and from 0 to -200 bottom-up.
    container_->setPosition({0, fillOrder_ == VerticalFillOrder::TopDown
                                    ? viewHeight - contentHeight + scrolled_
                                    : -scrolled_});
    // Also keeps the divisions below away from a zero cell height.
    if (count_ == 0 || cellSize_.height <= 0) {
        return;
    }
    // Rows count from the first row's edge, the same way in either fill order.
    const auto first = static_cast<ssize_t>(std::floor(scrolled_ / cellSize_.height));
    // A row that merely touches the view's far edge is left out. With rows of 40 and a view of
    // 200, scroll 0 ends at row 4 (ceil(5) - 1) and scroll 10 at row 5 (ceil(5.25) - 1).
    const auto last = std::min<ssize_t>(
        count_ - 1,
        static_cast<ssize_t>(std::ceil((scrolled_ + viewHeight) / cellSize_.height)) - 1);
    // Runs backward because recycle erases entry i, which shifts just the entries already visited.
    for (std::size_t i = used_.size(); i-- > 0;) {
        TableViewCell* cell = used_[i].get();
        const bool inView = cell->getIdx() >= first && cell->getIdx() <= last;
        // The cell under the finger that started a drag stays until the touch ends: taking
        // it off stage would cut the touch off in the middle of the drag.
        const bool holdsTouch = holdsTouch_ && isAncestorOf(cell, holdsTouch_.get());
        // A held cell out of view is hidden but stays in used_, so it reappears if its row scrolls
        // back.
        cell->setVisible(inView);
        if (!inView && !holdsTouch) {
            recycle(i);
        }
    }
    for (ssize_t idx = std::max<ssize_t>(first, 0); idx <= last; ++idx) {
        if (cellAtIndex(idx) || !dataSource_) {
            continue;
        }
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        // A cell that still has a parent cannot be added again. The row stays empty and is asked
        // for at the next refresh.
        if (!cell || cell->getParent()) {
            continue;
        }
        cell->setIdx(idx);
        cell->setVisible(true);
        cell->setAnchorPoint({0, 0});
        cell->setPosition({0, cellY(idx)});
        container_->addChild(cell);
        used_.emplace_back(cell);
    }
}

bool TableView::dragMoved(Touch* touch) {
    const std::optional<float> travel = drag_.travel(*touch);
    if (travel) {
        // A growing distance moves the container up when filling top-down and down when filling
        // bottom-up, so the sign flips to keep the content moving with the finger.
        const float dy = fillOrder_ == VerticalFillOrder::TopDown ? *travel : -*travel;
        setScrollDistance(drag_.startScroll() + dy);
    }
    return travel.has_value();
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    drag_.begin(scrolled_);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    dragMoved(touch);
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    // Keeps the table alive to the end of this method, even if a handler drops the last other
    // reference.
    RefPtr<TableView> self(this);
    Widget::onTouchEnded(touch, event);
    const bool tapped = drag_.isTracking() && !drag_.end();
    if (!tapped || !delegate_) {
        return;
    }
    const Vec2 point = container_->convertToNodeSpace(touch->getLocation());
    for (const auto& cell : used_) {
        const float y = cell->getPositionY();
        // The upper bound is excluded, so a point on the edge shared by two cells belongs to the
        // upper one alone.
        if (point.y >= y && point.y < y + cellSize_.height) {
            // The delegate may reload the table, which changes used_. The copy keeps the cell
            // alive, and returning at once avoids stepping through the changed vector.
            RefPtr<TableViewCell> touched = cell;
            delegate_->tableCellTouched(this, touched.get());
            return;
        }
    }
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    drag_.end();
}

void TableView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isEnabled() || !isTouchEnabled()) {
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            drag_.begin(scrolled_);
            holdsTouch_ = sender;
            break;
        case TouchEventType::MOVED:
            // A drag that starts on a button in a cell scrolls instead of pressing it.
            if (dragMoved(touch)) {
                sender->cancelTouch();
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            drag_.end();
            if (holdsTouch_) {
                // A held cell out of view goes back to the queue soon after; recycling it here
                // would take the sender off stage inside its own touch handler.
                holdsTouch_ = nullptr;
                scheduleOnce([this](float) { refreshCells(); }, 0, "refreshCells");
            }
            break;
    }
}

}  // namespace engine::ui
