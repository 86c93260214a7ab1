// The table view: a vertical, clipped list of equal cells that scrolls by dragging and reuses
// the cells that leave the view.
#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/ui/drag_tracker.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class TableView;

// Supplies the rows. Cells come from tableCellAtIndex, which should take one from
// TableView::dequeueCell before making a new one.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell.
    virtual Size cellSizeForTable(TableView* table) = 0;
    // The cell for the row, filled for it.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    // How many rows there are.
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// Hears what the user does with the table; every callback does nothing by default.
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    // A tap (not a drag) on a cell that no widget inside the cell claimed.
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The content moved.
    virtual void scrollViewDidScroll(TableView* /*table*/) {}
};

// Anchor (0, 0); clips its cells to its size. Data source and delegate are not owned.
class TableView : public Widget {
  public:
    // The order rows run in.
    enum class Direction { Vertical };
    enum class VerticalFillOrder { TopDown, BottomUp };

    // A table of the given view size; call reloadData once the data source is ready.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);
    bool init(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Drops every cell into the reuse queue, asks the data source again and shows the rows
    // from the first (at the top when filling top-down).
    void reloadData();
    // A cell waiting for reuse (its row forgotten), or null when none waits.
    TableViewCell* dequeueCell();
    // The cell showing the row, or null when the row is not in view.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // The cells in view.
    const std::vector<RefPtr<TableViewCell>>& visibleCells() const { return used_; }

    // The node the cells live in; it moves as the table scrolls.
    Node* getContainer() const { return container_.get(); }
    // How far the content is scrolled up from its first row, in units (0 at the start).
    float getScrollDistance() const;
    // Scrolls so that the content is `distance` units up from its start (clamped).
    void setScrollDistance(float distance);

    bool isClippingChildren() const override { return true; }

  protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  private:
    using Widget::init;
    bool dragMoved(Touch* touch);
    float maxScrollDistance() const;
    // The cell's lower edge in the container.
    float cellY(ssize_t idx) const;
    // Puts the cells in view in place and the others back in the queue.
    void refreshCells();
    void recycle(std::size_t usedIndex);

    RefPtr<Node> container_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<RefPtr<TableViewCell>> used_;
    std::vector<RefPtr<TableViewCell>> freed_;
    ssize_t count_ = 0;
    Size cellSize_;
    float scrolled_ = 0;
    DragTracker drag_{DragTracker::Axis::Vertical};
    // The widget in a cell that owns the touch being dragged.
    WeakPtr<Widget> holdsTouch_;
};

}  // namespace engine::ui
