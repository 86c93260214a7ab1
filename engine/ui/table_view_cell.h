// One row of a table view; the data source fills it and the table reuses it.
#pragma once

#include <sys/types.h>

#include "engine/scene/node.h"

namespace engine::ui {

// A plain node (anchor (0, 0)) that knows which row it shows.
class TableViewCell : public Node {
  public:
    // A cell with no row.
    static TableViewCell* create();

    // The row shown, or -1 while the cell waits for reuse.
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Forgets the row (done when the cell goes back to the reuse queue).
    void reset() { idx_ = -1; }

  private:
    ssize_t idx_ = -1;
};

}  // namespace engine::ui
