/*
 * Measures the shared row layout and builds the table and its rows from it. addListTable sizes and
 * places the table, then has it load its rows from the source at once. listRow supplies a source
 * with cells whose content is made once and then reused.
 */
#include "screens/list_cell.h"

#include "app/screen_layout.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/ui/table_view.h"
#include "engine/ui/table_view_cell.h"

namespace zubrel {

namespace {

constexpr float kRowGap = 14;

}  // namespace

engine::Size listCellBackgroundSize() {
    // A copy is built only to be measured; the RefPtr lets go of it on return.
    engine::RefPtr<engine::Node> content(engine::LayoutLoader::createNode(kListCellLayout));
    engine::Node* bg = content ? layoutNode(content.get(), "bg") : nullptr;
    return bg ? bg->getContentSize() : engine::Size{};
}

engine::Size listRowSize() {
    const engine::Size bg = listCellBackgroundSize();
    return {bg.width, bg.height + kRowGap};
}

engine::ui::TableView* addListTable(engine::Node* root, float margin,
                                    engine::ui::TableViewDataSource* source,
                                    engine::ui::TableViewDelegate* delegate) {
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    const float width = listCellBackgroundSize().width;
    engine::ui::TableView* table =
        engine::ui::TableView::create(source, {width, 0.7F * window.height});
    if (!table) {
        return nullptr;
    }
    table->setDelegate(delegate);
    table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TopDown);
    // The root is already shifted right by the margin, so it is taken off again: window 800, width
    // 600 and margin 40 give x 60, which is 100 on the screen.
    table->setPosition({(window.width - width) * 0.5F - margin, 0.1F * window.height});
    root->addChild(table);
    table->reloadData();
    return table;
}

ListRow listRow(engine::ui::TableView* table) {
    ListRow row;
    row.cell = table->dequeueCell();
    if (!row.cell) {
        row.cell = engine::ui::TableViewCell::create();
    }
    // The name marks a cell filled earlier; its content is returned as it is, with isNew false.
    row.content = row.cell->getChildByName(kListCellName);
    if (row.content) {
        return row;
    }
    row.content = engine::LayoutLoader::createNode(kListCellLayout);
    if (!row.content) {
        return row;
    }
    const engine::Size bg = listCellBackgroundSize();
    row.content->setName(kListCellName);
    // "bg" sits at the layout root's origin, so the row's gap is split above and below it.
    row.content->setPosition({bg.width / 2, 7 + bg.height / 2});
    row.cell->addChild(row.content);
    row.isNew = true;
    return row;
}

}  // namespace zubrel
