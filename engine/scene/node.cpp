/*
 * Keeps a tree of retained children, each with one parent, and derives transforms, displayed
 * colours, lifecycle calls and drawing from it. Adding a child retains it, stamps its arrival
 * order, refreshes its displayed colours and, under a running parent, enters it at once; detaching
 * runs exit, optional cleanup, unlinking and release. Sorting is lazy: changes raise a flag, and
 * getChildren and visit sort before they walk. Timers, actions and listeners live in the
 * director's scheduler, action manager and dispatcher, to which the calls here forward.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"

namespace engine {

namespace {

// One counter serves all nodes, so the numbers stay comparable when a node moves to another
// parent.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// A callback scheduled on the same node under this key would replace the per-frame update.
const std::string kUpdateKey = "update";

}  // namespace

Node* Node::create() {
    return engine::create<Node>();
}

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    director->getScheduler().unscheduleAll(this);
    director->getEventDispatcher().removeEventListenersForTarget(this);
    // A child may outlive this node if something else retains it, so its parent pointer is cleared
    // before the release. No exit or cleanup callbacks run here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // A child that already has a parent is ignored silently. To move a node, remove it first,
    // holding a reference of your own, because removal releases the parent's.
    if (!child || child->parent_ || child == this) {
        return;
    }
    if (!name.empty()) {
        child->name_ = name;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->parent_ || child == this) {
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to the child list; detachChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenNeedSort_ = true;
    // Without cascading the child receives 255 and white, the neutral factors that leave its own
    // values unchanged.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : colors::white);
    // A child added to a node on stage enters at once, inside this call.
    if (running_) {
        child->onEnter();
        // If the transition is still going on, the child gets this call later, from the parent's
        // own walk.
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child is still linked during these callbacks, so they can reach the parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // Searched for only now, because the callbacks may have changed the list and made an earlier
    // position stale. The release comes last since it may destroy the child.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end()) {
        children_.erase(found);
    }
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Reading back() afresh each round copes with callbacks that change the list. This calls
    // detachChild directly, so an override of removeChild is not consulted.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    // An unknown name gives null, which removeChild ignores.
    removeChild(getChildByName(name), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

// Returns the live list, so adding or removing children while iterating over it invalidates the
// iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) {
        return;
    }
    childrenNeedSort_ = false;
    // (z, arrival) is a total order, so an unstable sort is stable here and allocates nothing.
    std::sort(children_.begin(), children_.end(), [](const Node* x, const Node* y) {
        return x->localZ_ != y->localZ_ ? x->localZ_ < y->localZ_
                                        : x->orderOfArrival_ < y->orderOfArrival_;
    });
}

Node* Node::getChildByName(std::string_view name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

// Takes one name per round. For "panel/btn_ok" the slash is at 5, so "panel" is looked up and
// "btn_ok" remains; the next round finds no slash and uses the whole rest. An empty path returns
// this node, and one trailing slash has no effect.
Node* Node::getChildByPath(std::string_view path) const {
    const Node* node = this;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        node = node->getChildByName(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

// Each child is tested before its own subtree, and a deep match under an earlier sibling wins over
// a direct child further on. The node itself is not tested.
Node* Node::findDescendant(std::string_view name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) {
            return child;
        }
        if (Node* found = child->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) {
        return;
    }
    localZ_ = z;
    // A re-ordered child goes after its new equals, as if it had just arrived.
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) {
        parent_->childrenNeedSort_ = true;
    }
}

void Node::setPosition(Vec2 position) {
    position_ = position;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
}
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

AffineTransform Node::nodeToParentTransform() const {
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0F;
    const float cosine = rotation_ == 0 ? 1.0F : std::cos(radians);
    const float sine = rotation_ == 0 ? 0.0F : std::sin(radians);
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = cosine * scaleX_;
    // At 90 degrees and scale 1, a and d are about 0, b is -1 and c is 1, so (1, 0) maps to (0,
    // -1): right turns to down.
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    // The translation puts the anchor point exactly on position_. With size 100 x 50, anchor (0.5,
    // 0.5), scale 2, no rotation and position (200, 100), tx = 200 - 2 * 50 = 100 and ty = 100 - 2
    // * 25 = 50.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Climbs to the root, applying each ancestor's transform after those below it. Nothing is
    // cached, so the cost grows with depth on each call.
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->nodeToParentTransform().after(t);
    }
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    // A 100 x 50 node turned by 90 degrees gets a box 50 wide and 100 high. Children do not count.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                             t.apply({0, contentSize_.height}),
                             t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect{{minX, minY}, {maxX - minX, maxY - minY}};
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // The parent's displayed value already contains what cascades from further up, so one level is
    // enough.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer arithmetic rounds down: 128 under a parent showing 128 gives 128 * 128 / 255 = 64.
    // The walk stops at nodes that do not cascade.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_) {
        for (Node* child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
    }
}

void Node::setColor(Color3B color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                           : colors::white);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    // Channels multiply like opacity: 200 under a parent's 100 gives 200 * 100 / 255 = 78.
    displayedColor_ = Color3B{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    if (cascadeColor_) {
        for (Node* child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) {
        child->updateDisplayedColor(enabled ? displayedColor_ : colors::white);
    }
}

// Lifecycle walks index by index: a callback may add or remove siblings, and the running
// flag keeps a child added meanwhile from entering twice.
void Node::onEnter() {
    // Set before the walk, so a child that a callback adds to this node enters through
    // insertChild.
    running_ = true;
    transitionFinished_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->running_) {
            children_[i]->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->transitionFinished_) {
            children_[i]->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    // running_ stays set here, so timers go on until onExit unless the node is paused.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Timers are held back by this flag, not cancelled, so a node removed without cleanup resumes
    // them when it enters again.
    running_ = false;
    transitionFinished_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->running_) {
            children_[i]->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher().removeEventListenersForTarget(this);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->cleanup();
    }
}

void Node::pause() {
    // Concerns this node alone; children are governed by their own flags.
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::getInstance()->getScheduler().schedule(std::move(callback), this, this, key, interval,
                                                     repeat, delay);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // Scheduling again would restart the timer, so repeated calls do nothing. The callback holds a
    // bare `this`, which is why the destructor must unschedule.
    if (!isScheduled(kUpdateKey)) {
        schedule([this](float dt) { update(dt); }, kUpdateKey);
    }
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler().unscheduleAll(this);
}

void Node::update(float /*dt*/) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!visible_) {
        return;
    }
    // The transform accumulates on the way down, so each node's own matrix is computed once per
    // pass instead of climbing to the root.
    const AffineTransform transform = parentTransform.after(nodeToParentTransform());
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // After sorting, negative z values come first and are drawn behind this node; the index then
    // carries on with the rest in front. Children at -1, 0 and 2 give the order -1, this node, 0,
    // 2.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        children_[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, transform);
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*transform*/) {}

}  // namespace engine
