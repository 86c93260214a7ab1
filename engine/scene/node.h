// The scene-graph node: transform, children in draw order, stage lifecycle, and the node's
// own timers and actions.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

class Action;
class Renderer;

// A positioned, rotatable, scalable element of the scene graph that owns its children.
class Node : public Ref, public SchedulerTarget {
  public:
    // A plain node with anchor (0, 0).
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Children and parent.
    virtual void addChild(Node* child, int localZOrder = 0, const std::string& name = {});
    void addChild(Node* child, int localZOrder, int tag);
    // Detaches the child; with cleanup its timers, actions and listeners are cancelled.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in draw order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }

    // The first direct child with the name, or null.
    Node* getChildByName(std::string_view name) const;
    // The first direct child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Follows a '/'-separated path of child names ("panel/btn_ok"); null when a step is missing.
    Node* getChildByPath(std::string_view path) const;
    // Depth-first search of the whole subtree for the first node with the name.
    Node* findDescendant(std::string_view name) const;

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Draw order among siblings: lower first; equal values keep their order of arrival.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    // Geometry.
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Anchor as a fraction of the content size; position and rotation refer to it.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    void setScale(float scaleX, float scaleY);
    // The x scale (uniform scale reads as either).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Clockwise degrees about the anchor.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // The node's bounding box in its parent's space.
    Rect getBoundingBox() const;

    // Visibility: a hidden node and its subtree are not drawn.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity and colour; they reach children only where cascading is switched on.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Transforms.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // Stage lifecycle, called by the engine. Overrides must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Cancels the node's timers, actions and listeners, and those of its subtree.
    virtual void cleanup();
    // True between onEnter and onExit.
    bool isRunning() const { return running_; }

    // Explicit pause of this node's timers and actions (on top of the off-stage pause).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Timers wait while the node is off stage or paused.
    bool isSchedulerPaused() const override { return !running_ || paused_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers. A key names the callback: scheduling the same key again replaces it and
    // restarts its time instead of adding a second timer.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) once per frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    // The per-frame hook of scheduleUpdate.
    virtual void update(float dt);

    // Drawing: visit the subtree in draw order, calling draw for each visible node.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws this node alone; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // The node's stable order among equal z values.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

  protected:
    // Refreshes displayed opacity/colour from the parent's displayed values.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);
    void sortChildrenIfNeeded() const;

  private:
    void detachChild(Node* child, bool cleanup);
    void insertChild(Node* child, int localZOrder);

    std::string name_;
    int tag_ = -1;
    int localZ_ = 0;
    unsigned orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSort_ = false;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_ = colors::white;
    Color3B displayedColor_ = colors::white;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
};

}  // namespace engine
