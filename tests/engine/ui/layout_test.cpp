/*
 * Checks how a panel places its children from the layout data stored for each of them. A resize
 * applies the data at once, while a requested layout is held back until the next frame. The data
 * belongs to the child's stay in the panel and is dropped on removal.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

using namespace engine;
using engine::ui::Layout;
using engine::ui::LayoutData;

// The anchor is given to the child beforehand; position and size are what the resize must produce.
struct RelayoutCase {
    std::string name;
    LayoutData data;
    Vec2 anchor;
    Vec2 position;
    Size size;
};

// Margins are measured to the child's edge, then the anchor is added back. Pinned right: 200 - 10
// - 20 puts the left edge at 170, and half the width makes 180. Pinned top, with y pointing up:
// 400 - 20 - 10 + 5 = 375. Stretched: 200 - 10 - 30 leaves a width of 160.
TEST(LayoutPanel, ResizePlacesChildrenByTheirData) {
    // Child 20 x 10 at (5, 5) in a panel resized from 100 x 100 to 200 x 400.
    const std::vector<RelayoutCase> cases = {
        {"percent position",
         {.percentX = 0.5F, .percentY = 0.25F},
         {0.5F, 0.5F},
         {100, 100},
         {20, 10}},
        {"percent size", {.percentWidth = 0.5F, .percentHeight = 0.1F}, {0, 0}, {5, 5}, {100, 40}},
        {"pinned right and top",
         {.marginRight = 10, .marginTop = 20},
         {0.5F, 0.5F},
         {180, 375},
         {20, 10}},
        {"stretched between left and right",
         {.marginLeft = 10, .marginRight = 30},
         {0, 0},
         {10, 5},
         {160, 10}},
        {"margin wins over percent", {.percentX = 0.9F, .marginLeft = 4}, {0, 0}, {4, 5}, {20, 10}},
        {"no data", {}, {0, 0}, {5, 5}, {20, 10}},
    };
    testing_support::Harness harness;
    for (const auto& c : cases) {
        Layout* panel = Layout::create();
        panel->setContentSize({100, 100});
        Node* child = Node::create();
        child->setAnchorPoint(c.anchor);
        child->setContentSize({20, 10});
        child->setPosition({5, 5});
        panel->addChild(child);
        if (c.data != LayoutData{}) {
            panel->setLayoutData(child, c.data);
        }
        panel->setContentSize({200, 400});
        EXPECT_EQ(child->getPosition(), c.position) << c.name;
        EXPECT_EQ(child->getContentSize(), c.size) << c.name;
    }
}

TEST(LayoutPanel, RequestedLayoutWaitsForTheNextDrawing) {
    testing_support::Harness harness;
    Scene* scene = harness.runEmptyScene();
    Layout* panel = Layout::create();
    panel->setContentSize({100, 100});
    scene->addChild(panel);
    Node* child = Node::create();
    panel->addChild(child);
    panel->setLayoutData(child, {.percentX = 1, .percentY = 1});
    panel->requestDoLayout();
    EXPECT_EQ(child->getPosition(), (Vec2{0, 0}));
    harness.step();
    EXPECT_EQ(child->getPosition(), (Vec2{100, 100}));
}

TEST(LayoutPanel, RemovedChildLosesItsData) {
    testing_support::Harness harness;
    Layout* panel = Layout::create();
    Node* child = Node::create();
    panel->addChild(child);
    panel->setLayoutData(child, {.percentX = 1});
    // Holds a reference across removeChild, so the child is still alive to be added again.
    RefPtr<Node> keep(child);
    panel->removeChild(child);
    EXPECT_EQ(panel->getLayoutData(child), nullptr);
    panel->addChild(child);
    // Had the old data survived, percentX = 1 would move the child to x = 50.
    panel->setContentSize({50, 50});
    EXPECT_EQ(child->getPositionX(), 0);
}

}  // namespace
