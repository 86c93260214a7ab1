/*
 * Checks the scene tree: child order, lookup by name and path, transforms, inherited opacity and
 * colour, lifecycle calls and object lifetime. Nodes are built under a Harness, and where a test
 * needs them running they are added to its scene. JournalNode writes its lifecycle calls to a
 * vector owned by the test, so their order can be compared as a list. Lifetime tests run a frame
 * first, which releases the references that creation left in the autorelease pool.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Vec2;

// Records the lifecycle calls it receives, in order, into a shared journal.
class JournalNode : public Node {
  public:
    static JournalNode* create(std::vector<std::string>* journal, std::string label) {
        auto* node = engine::create<JournalNode>();
        // Set after construction, so until then journal_ is null. The vector is not owned: it has
        // to outlive each node that writes to it.
        node->journal_ = journal;
        node->label_ = std::move(label);
        return node;
    }
    void onEnter() override {
        // The base call comes first in each override. It is what passes the event on to the
        // children, so a child's entry lands in the journal before its parent's.
        Node::onEnter();
        journal_->push_back(label_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        journal_->push_back(label_ + ":entered");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        journal_->push_back(label_ + ":exitStart");
    }
    void onExit() override {
        Node::onExit();
        journal_->push_back(label_ + ":exit");
    }
    void cleanup() override {
        Node::cleanup();
        journal_->push_back(label_ + ":cleanup");
    }
    ~JournalNode() override {
        // A node that was never given a journal has nowhere to write, so the pointer is checked
        // here.
        if (journal_) {
            journal_->push_back(label_ + ":destroyed");
        }
    }

  private:
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

std::vector<std::string> namesInOrder(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

TEST(Node, ChildrenSortByZThenArrivalAndResortWhenZChanges) {
    testing_support::Harness harness;
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, "b1");
    parent->addChild(Node::create(), -1, "a");
    parent->addChild(Node::create(), 1, "b2");
    parent->addChild(Node::create(), 0, "c");
    EXPECT_EQ(namesInOrder(parent), (std::vector<std::string>{"a", "c", "b1", "b2"}));

    // The two nodes trade z values. b1 is then alone at 0, while b2 and c tie at 1, and c comes
    // last because it was added after b2.
    parent->getChildByName("b1")->setLocalZOrder(0);
    parent->getChildByName("c")->setLocalZOrder(1);
    EXPECT_EQ(namesInOrder(parent), (std::vector<std::string>{"a", "b1", "b2", "c"}));
}

TEST(Node, LookupByNameFollowsThePathWhenNamesRepeat) {
    testing_support::Harness harness;
    Node* root = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* flagA = Node::create();
    Node* flagB = Node::create();
    root->addChild(first, 0, "user_rank");
    root->addChild(second, 0, "panel");
    first->addChild(flagA, 0, "flag");
    second->addChild(flagB, 0, "flag");

    // Both leaves are called "flag", so only the path tells them apart. A missing step anywhere in
    // the path gives null.
    EXPECT_EQ(root->getChildByPath("panel/flag"), flagB);
    EXPECT_EQ(root->getChildByPath("user_rank/flag"), flagA);
    EXPECT_EQ(root->getChildByPath("panel/missing"), nullptr);
    EXPECT_EQ(root->getChildByPath("missing/flag"), nullptr);
    // getChildByName() looks at direct children only. findDescendant() searches deeper and returns
    // the first match, here the one under the child that was added first.
    EXPECT_EQ(root->getChildByName("flag"), nullptr);
    EXPECT_EQ(root->findDescendant("flag"), flagA);
}

TEST(Node, TransformsRotateClockwiseAboutTheAnchorAndRoundTrip) {
    testing_support::Harness harness;
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5F, 0.5F});
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);

    // The anchor sits on the position whatever the rotation.
    const Vec2 anchorWorld = child->convertToWorldSpace({20, 10});
    EXPECT_NEAR(anchorWorld.x, 120, 1e-3);
    EXPECT_NEAR(anchorWorld.y, 200, 1e-3);
    // A point right of the anchor turns clockwise to below it (y up).
    const Vec2 right = child->convertToWorldSpace({30, 10});
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 180, 1e-3);

    const Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);

    // The box is in the parent's space: the turn swaps 40 x 20 to 20 x 40, and the parent's scale
    // of 2 is not in it.
    const engine::Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST(Node, OpacityAndColourReachChildrenOnlyWhereCascadeIsOn) {
    testing_support::Harness harness;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    // Turning the cascade on applies the opacity set earlier at once; the parent need not set it
    // again.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);

    parent->setCascadeColorEnabled(true);
    // Colour multiplies per channel in the same way. The child has its default white, so it shows
    // the parent's 0 and 128 unchanged.
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor().g, 0);
    EXPECT_EQ(child->getDisplayedColor().b, 128);
}

TEST(Node, ALayerAddedToARunningSceneEntersInsideTheAddCall) {
    testing_support::Harness harness;
    std::vector<std::string> journal;
    engine::Scene* scene = harness.runEmptyScene();
    JournalNode* layer = JournalNode::create(&journal, "layer");
    // Added while the layer is not running, so nothing is journalled yet; the child enters
    // together with the layer.
    layer->addChild(JournalNode::create(&journal, "child"));

    scene->addChild(layer);
    // No frame has run since addChild(), so all four calls were made inside it. Both nodes have
    // entered before either is told that the transition finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:enter", "layer:enter", "child:entered",
                                                 "layer:entered"}));
    EXPECT_TRUE(layer->isRunning());

    journal.clear();
    layer->removeFromParent();
    // Removal makes the exit and cleanup calls; the frame lets the pool release the last
    // reference. The layer is journalled as destroyed before the child because its own destructor
    // body runs before the base class gives up its children.
    harness.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"child:exitStart", "layer:exitStart", "child:exit",
                                                 "layer:exit", "child:cleanup", "layer:cleanup",
                                                 "layer:destroyed", "child:destroyed"}));
}

TEST(Node, WeakReferenceReadsNullOnceTheNodeIsDestroyed) {
    testing_support::Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    Node* child = Node::create();
    scene->addChild(child);
    engine::WeakPtr<Node> weak(child);
    // After this frame the scene is the only holder of the child. Removing it then destroys it at
    // once, with no further step, and the plain pointer must not be used again.
    harness.step();
    EXPECT_EQ(weak.get(), child);

    child->removeFromParent();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Node, TearingDownASceneLeavesNoObjectAlive) {
    // Counts relative to the start instead of expecting zero, since objects that live as long as
    // the process may already exist.
    const long before = engine::Ref::liveObjects();
    {
        // The inner scope destroys the harness before the count is compared; with it still alive,
        // its scene would be counted too.
        testing_support::Harness harness;
        engine::Scene* scene = harness.runEmptyScene();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < 10; ++i) {
            Node* node = Node::create();
            layer->addChild(node, i);
            // Each node has a running timer, so the test also covers references held by the
            // scheduler. A timer that outlived its node would show in timerCount() below.
            node->schedule([](float) {}, "tick", 0.1F);
        }
        harness.step(0.5);
        auto* replacement = engine::Scene::create();
        engine::Director::getInstance()->replaceScene(replacement);
        harness.step();
    }
    EXPECT_EQ(engine::Ref::liveObjects(), before);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler().timerCount(), 0U);
}

}  // namespace
