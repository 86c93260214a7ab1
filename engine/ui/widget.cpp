/*
 * Turns touches on a node into a highlight, touch events and clicks, and clips drawing for
 * subclasses that ask for it. init() makes one listener that leads to the virtual onTouch methods;
 * onEnter() registers it and onExit() removes it. An accepted touch is reported to the widget's
 * own callback and passed up to the ancestor widgets. Once cancelTouch() has set touchTakenOver_,
 * the widget's own callbacks stay silent for the rest of that touch, while the ancestors still
 * receive its phases.
 */
#include "engine/ui/widget.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/text_input.h"
#include "engine/render/renderer.h"

namespace engine::ui {

Widget* Widget::create() {
    return engine::create<Widget>();
}

bool Widget::init() {
    setAnchorPoint({0.5F, 0.5F});
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    return true;
}

// The listener's lambdas hold a bare pointer to the widget, so the dispatcher must let go of the
// listener before the widget is gone, even if onExit() never ran.
Widget::~Widget() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
    }
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        onPressStateChanged();
    }
}

void Widget::setBright(bool bright) {
    if (bright_ != bright) {
        bright_ = bright;
        onPressStateChanged();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // Before init() there is no listener yet; the stored value is applied when init() makes one.
    if (listener_) {
        listener_->setSwallowTouches(swallow);
    }
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        onPressStateChanged();
    }
}

void Widget::onEnter() {
    Node::onEnter();
    if (listener_ && !listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener_.get(), this);
    }
}

void Widget::onExit() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
    }
    // Cleared so that a widget taken off stage in the middle of a touch does not come back
    // highlighted or taken over. The touch callback gets no CANCELED from here.
    setHighlighted(false);
    touchTakenOver_ = false;
    Node::onExit();
}

Rect Widget::worldRect(const AffineTransform& worldTransform) const {
    const Size size = getContentSize();
    const Vec2 corners[4] = {worldTransform.apply({0, 0}), worldTransform.apply({size.width, 0}),
                             worldTransform.apply({0, size.height}),
                             worldTransform.apply({size.width, size.height})};
    // Gives the upright box around the transformed corners: a 10 by 20 widget turned by a quarter
    // yields 20 by 10. Starting from a real corner keeps the world origin out of the box unless
    // the widget covers it.
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size size = getContentSize();
    return Rect{{0, 0}, size}.contains(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->isClippingChildren() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::acceptsTouchAt(Vec2 worldPoint) const {
    // Checked as a touch begins; the base handlers do not look again, so a widget disabled during
    // a touch still gets its end and its click.
    if (!touchEnabled_ || !enabled_) {
        return false;
    }
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::parentWidget() const {
    // Plain nodes in between are skipped, so a widget nested in ordinary nodes still reports to
    // the container around them.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (touchEvent_) {
        // A copy, so that a callback may replace the listener while it runs.
        TouchCallback callback = touchEvent_;
        callback(this, type);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = parentWidget()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

// The base version only relays, keeping the original sender, so a container several levels up
// learns which widget was touched. An override that does not call it stops the climb there.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = parentWidget()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    // cancelTouch() can set the flag with no touch in progress; left standing, it would swallow
    // this touch's moves and its click.
    touchTakenOver_ = false;
    if (!acceptsTouchAt(touch->getLocation())) {
        return false;
    }
    // Callbacks may remove the widget from the scene; it must live until the handler returns.
    RefPtr<Widget> self(this);
    // Touching any other widget takes the keyboard from the editor that holds it.
    TextInput::getInstance()->detachAllBut(dynamic_cast<TextInputDelegate*>(this));
    setHighlighted(true);
    fireTouchEvent(TouchEventType::BEGAN);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> self(this);
    if (!touchTakenOver_) {
        const Vec2 location = touch->getLocation();
        setHighlighted(hitTest(location) && isClippingParentContainsPoint(location));
        fireTouchEvent(TouchEventType::MOVED);
    }
    propagateTouchEvent(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> self(this);
    // Ancestors hear of the end before the flag is read, so one that calls cancelTouch() at this
    // moment still prevents the click.
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (touchTakenOver_) {
        touchTakenOver_ = false;
        return;
    }
    // Kept before the highlight is cleared. It reflects the last began or moved position, so a
    // finger that slides off and back on still clicks, while one that last moved outside gives
    // CANCELED.
    const bool clicked = highlighted_;
    setHighlighted(false);
    if (!clicked) {
        fireTouchEvent(TouchEventType::CANCELED);
        return;
    }
    fireTouchEvent(TouchEventType::ENDED);
    if (click_) {
        ClickCallback callback = click_;
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> self(this);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    if (touchTakenOver_) {
        touchTakenOver_ = false;
        return;
    }
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::cancelTouch() {
    if (touchTakenOver_) {
        return;
    }
    RefPtr<Widget> self(this);
    // Set before the callback runs, so a callback that calls cancelTouch() again returns at once
    // and CANCELED is not repeated.
    touchTakenOver_ = true;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isClippingChildren() || !isVisible()) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The scissor is the upright box from worldRect(), so a rotated widget clips its drawing more
    // loosely than hitTest(), which tests the point in the widget's own space. The push needs its
    // matching pop after the children are drawn, or the clip would reach later nodes.
    renderer.pushScissor(worldRect(parentTransform.after(nodeToParentTransform())));
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace engine::ui
