/*
 * Drives a vertical table view through a harness and checks which rows have cells, where they
 * stand and who receives a touch. One object acts as both data source and delegate: it hands out
 * the cells and records the touches and clicks that the tests compare. A test that changes this
 * object's settings does so before the table is built, because building ends in a reload that asks
 * for cells. A shared check then compares the cells in view with their row numbers after scrolls
 * and reloads.
 */
#include "engine/ui/table_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/draw/clipping_node.h"
#include "engine/draw/draw_node.h"
#include "tests/engine/ui/drag.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using engine::ui::TableView;
using engine::ui::TableViewCell;
using engine::ui::Widget;
using testing_support::Harness;
using ui_testing::drag;

// Rows of 200 x 50 whose content is a child "content" tagged with the row, filled the way
// screens do it: a reused cell gets its old child again and is given the new row.
class Rows : public engine::ui::TableViewDataSource, public engine::ui::TableViewDelegate {
  public:
    Size cellSizeForTable(TableView*) override { return {200, 50}; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        // A null result means that no used cell is free, and only then is a new one made, with its
        // child and listener. So the listener is attached once per cell, not once per row shown.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
            Widget* content = Widget::create();
            content->setContentSize({200, 50});
            content->setPosition({100, 25});
            cell->addChild(content, 0, "content");
            if (withButtons) {
                content->setTouchEnabled(true);
                // The tag is read when the click arrives, not when the cell is made. A button
                // first created for row 0 and later reused for row 7 therefore reports 7.
                content->addClickEventListener([this](Ref* sender) {
                    clicked.push_back(static_cast<Node*>(sender)->getTag());
                });
            }
        }
        // Runs for new and reused cells alike: a reused cell still carries the tag of the row it
        // showed before.
        cell->getChildByName("content")->setTag(static_cast<int>(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(static_cast<int>(cell->getIdx()));
    }

    ssize_t count = 20;
    bool withButtons = false;
    // Counts cells made, not rows served, so it stays far below the row count while reuse works.
    int created = 0;
    std::vector<int> touched;
    std::vector<int> clicked;
};

// A 200 x 120 table at (0, 100), filled from the top.
class Tables : public ::testing::Test {
  protected:
    // Called by each test instead of from a SetUp, so that a test can change `rows` first. The
    // reload comes last, when direction, fill order and delegate are already set.
    void build() {
        table = TableView::create(&rows, {200, 120});
        table->setDirection(TableView::Direction::Vertical);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->setDelegate(&rows);
        table->setPosition({0, 100});
        scene->addChild(table);
        table->reloadData();
    }
    // Every cell in view shows its own row, once, and is drawn.
    void expectConsistentCells() {
        std::set<ssize_t> rowsSeen;
        for (const auto& cell : table->visibleCells()) {
            EXPECT_TRUE(cell->isVisible());
            EXPECT_EQ(cell->getChildByName("content")->getTag(), cell->getIdx());
            // The insertion reports false when the row is already in the set, which is how a row
            // shown by two cells is found.
            EXPECT_TRUE(rowsSeen.insert(cell->getIdx()).second) << "row twice: " << cell->getIdx();
        }
        // The container may also hold hidden children, which are skipped. A visible child whose
        // row the table cannot look up would be a leftover cell still being drawn. The cast relies
        // on the container holding nothing but cells.
        for (Node* child : table->getContainer()->getChildren()) {
            if (child->isVisible()) {
                EXPECT_NE(table->cellAtIndex(static_cast<TableViewCell*>(child)->getIdx()),
                          nullptr);
            }
        }
    }

    Harness harness;
    Scene* scene = harness.runEmptyScene();
    Rows rows;
    TableView* table = nullptr;
};

TEST_F(Tables, FillsFromTheTopWithTheRowsInView) {
    build();
    // 120 high with 50-high rows: rows 0..2 are (partly) in view.
    ASSERT_EQ(table->visibleCells().size(), 3U);
    // The view's top edge is at y 220, so row 0 has its lower edge at 170 and row 1 at 120.
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 0}).y, 100 + 120 - 50);
    EXPECT_EQ(table->cellAtIndex(1)->convertToWorldSpace({0, 0}).y, 100 + 120 - 100);
    expectConsistentCells();
}

TEST_F(Tables, CellReuseKeepsNoStaleContent) {
    build();
    // The finger starts inside the table but ends at y 420, well above its top edge at 220, so the
    // scroll has to go on outside the view. At offset 300 the view covers 300..420 of the content:
    // row 6 starts at 300 and row 8 at 400.
    drag(harness, {100, 120}, {100, 420}, 6);  // content up by 300: rows 6..8
    expectConsistentCells();
    EXPECT_NE(table->cellAtIndex(6), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // Three cells fill the view, so the bound leaves room for two more while cells are exchanged.
    EXPECT_LE(rows.created, 5) << "cells leaving the view are reused";

    // Moves the finger down by the same 300, which brings the offset back to 0 and row 0 into
    // view.
    drag(harness, {100, 200}, {100, -100}, 6);
    expectConsistentCells();
    EXPECT_NE(table->cellAtIndex(0), nullptr);

    // Two rows make 100 of content, less than the view's 120, so the offset has to be 0. The child
    // count also shows that no spare cell stays in the container after the reload.
    rows.count = 2;
    table->reloadData();
    expectConsistentCells();
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 2U) << "rows gone after a reload";
    EXPECT_EQ(table->getScrollDistance(), 0);
}

TEST_F(Tables, ScrollingStopsAtBothEnds) {
    build();
    drag(harness, {100, 150}, {100, 100});  // down at the start: nothing above row 0
    EXPECT_EQ(table->getScrollDistance(), 0);
    // The request is far past the end and is clamped: 20 rows of 50 make 1000, less the 120 in
    // view leaves 880.
    table->setScrollDistance(1e6F);
    EXPECT_EQ(table->getScrollDistance(), 20 * 50 - 120);
    EXPECT_NE(table->cellAtIndex(19), nullptr);
    expectConsistentCells();
}

TEST_F(Tables, TapTouchesTheCellUnderTheFingerButADragDoesNot) {
    build();
    harness.tap({50, 200});  // row 0 spans y 170..220
    harness.tap({50, 150});  // row 1
    EXPECT_EQ(rows.touched, (std::vector{0, 1}));
    // Starts on row 1 and moves by 100, so the touch becomes a scroll and the list keeps its two
    // entries.
    drag(harness, {50, 150}, {50, 250});
    EXPECT_EQ(rows.touched, (std::vector{0, 1}));
    harness.tap({50, 60});  // below the table
    EXPECT_EQ(rows.touched, (std::vector{0, 1}));
}

TEST_F(Tables, ButtonsInCellsKeepTheirTouchesInsideTheView) {
    // Has to be set before the table is built, because a cell gets its button only when it is
    // created.
    rows.withButtons = true;
    build();
    // Hits the button of row 1. The button takes the tap, so the click is recorded and the
    // delegate hears nothing.
    harness.tap({50, 150});
    EXPECT_EQ(rows.clicked, std::vector{1});
    EXPECT_TRUE(rows.touched.empty()) << "the button claimed the tap";

    // Row 2 spans y 70..120 but the view ends at 100: its lower part is clipped away.
    harness.tap({50, 90});
    EXPECT_EQ(rows.clicked, std::vector{1});

    // Begins on a button, yet the table scrolls by exactly the finger's travel, 400 - 150 = 250.
    drag(harness, {50, 150}, {50, 400}, 8);
    EXPECT_EQ(rows.clicked, std::vector{1}) << "a drag from a button scrolls, no click";
    EXPECT_EQ(table->getScrollDistance(), 250);
    expectConsistentCells();
}

TEST_F(Tables, StencilClipsInCellsNestInsideTheTableScissor) {
    build();
    // A round-avatar style clip in row 0.
    Node* stencil = DrawNode::create();
    ClippingNode* avatar = ClippingNode::create(stencil);
    table->cellAtIndex(0)->addChild(avatar);
    // The render commands belong to a drawn frame, so one step is needed after the clip is added.
    harness.step();
    using Kind = engine::headless::RenderCommand::Kind;
    const auto& commands = harness.renderer().commands();
    ASSERT_FALSE(commands.empty());
    // With the push first and the pop last, every other command lies between them, so finding a
    // stencil mask anywhere in the list proves that it is nested in the scissor.
    EXPECT_EQ(commands.front().kind, Kind::PushScissor);
    EXPECT_EQ(commands.front().rect, (Rect{{0, 100}, {200, 120}}));
    EXPECT_EQ(commands.back().kind, Kind::PopScissor);
    const bool stencilInside = std::any_of(commands.begin(), commands.end(), [](const auto& c) {
        return c.kind == Kind::BeginStencilMask;
    });
    EXPECT_TRUE(stencilInside);
    EXPECT_TRUE(harness.renderer().balanced());
}

}  // namespace
