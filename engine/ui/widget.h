// The base of the ui widgets: touch handling with hit tests, enabled and bright states.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

namespace engine::ui {

// The phases a widget reports to its touch-event listener.
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// A node that takes touches through its own listener while on stage. It claims a touch only
// inside its bounds, when it and every ancestor are visible, when it is enabled and
// touch-enabled, and when the point lies inside every clipping ancestor.
class Widget : public Node {
  public:
    // Called with the widget after a touch that began on it ends on it.
    using ClickCallback = std::function<void(Ref* sender)>;
    // Called with the widget for every phase of a touch it owns.
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    // A bare widget (anchor (0.5, 0.5), touches off).
    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Whether the widget takes touches at all.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget refuses touches (buttons also show their disabled look).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A widget that is not bright shows its dimmed (disabled) look.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Whether a claimed touch is hidden from listeners below (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // True while a touch that began on the widget is over it.
    bool isHighlighted() const { return highlighted_; }

    // Replaces the click callback.
    void addClickEventListener(ClickCallback callback) { click_ = std::move(callback); }
    // Replaces the touch-event callback.
    void addTouchEventListener(TouchCallback callback) { touchEvent_ = std::move(callback); }

    // True when the world point lies inside the widget's content rectangle.
    bool hitTest(Vec2 worldPoint) const;
    // True when the point lies inside every clipping ancestor.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // True when a touch beginning at the point may be claimed (every rule above).
    bool acceptsTouchAt(Vec2 worldPoint) const;
    // Whether the widget clips its children to its content rectangle.
    virtual bool isClippingChildren() const { return false; }

    // Ends the touch in progress as cancelled, without a click: a scrolling ancestor took it.
    void cancelTouch();

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  protected:
    // The highlighted, enabled or bright state changed; subclasses refresh their look.
    virtual void onPressStateChanged() {}
    // A touch of a descendant widget, passed up so that scrolling containers can take it over.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // The widget's own listener calls these; subclasses extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Passes a touch phase to the nearest ancestor widget.
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    // The widget's content rectangle in world space, given its world transform.
    Rect worldRect(const AffineTransform& worldTransform) const;

  private:
    void setHighlighted(bool highlighted);
    void fireTouchEvent(TouchEventType type);
    Widget* parentWidget() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    ClickCallback click_;
    TouchCallback touchEvent_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool swallowTouches_ = true;
    bool highlighted_ = false;
    // The touch was taken over by an ancestor: its remaining phases only travel upwards.
    bool touchTakenOver_ = false;
};

}  // namespace engine::ui
