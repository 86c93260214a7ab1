// What the nationality and language lists share: their layout, table and cell content.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
namespace ui {
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace ui
}  // namespace engine

namespace zubrel {

// The shared cell layout and the name its content carries in a table cell.
inline constexpr const char* kListCellLayout = "cs/Natiionality_cell.csb";
inline constexpr const char* kListCellName = "Nationality_cell";

// The size of the cell layout's "bg"; zero when the layout cannot be built.
engine::Size listCellBackgroundSize();
// The size of one row: the "bg" plus 14 units of gap.
engine::Size listRowSize();
// Adds a table as wide as the cell "bg" and 0.7 of the window high to `root`, centred on the
// screen, 0.1 of the window above its bottom, filling from the top; null when it fails.
engine::ui::TableView* addListTable(engine::Node* root, float margin,
                                    engine::ui::TableViewDataSource* source,
                                    engine::ui::TableViewDelegate* delegate);
// A row's cell, one the table no longer shows or a new one, with its content ("bg" and its
// children) made from the cell layout when the cell has none; `content` is null when the layout
// cannot be built, `isNew` tells whether it was just made.
struct ListRow {
    engine::ui::TableViewCell* cell = nullptr;
    engine::Node* content = nullptr;
    bool isNew = false;
};
ListRow listRow(engine::ui::TableView* table);

}  // namespace zubrel
