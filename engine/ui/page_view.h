// The page view: full-size pages side by side, turned by dragging or by an animated scroll.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/drag_tracker.h"
#include "engine/ui/layout.h"

namespace engine::ui {

// Pages are direct children (found by name), each as large as the view. Touches on and in a
// page view drag the pages; on release they settle on a page, and TURNING is reported once the
// scroll comes to rest. A disabled page view ignores drags but still scrolls when told to.
class PageView : public Layout {
  public:
    // What the event listener is told.
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static PageView* create();
    bool init() override;

    // Appends a page; it is given the view's size.
    void addPage(Layout* page);
    // The pages in order.
    const std::vector<Layout*>& getItems() const { return pages_; }
    // The page at the index, or null.
    Layout* getItem(std::size_t index) const;
    // The page shown (or being scrolled to); -1 while there are none.
    int getCurrentPageIndex() const { return pages_.empty() ? -1 : current_; }
    // Scrolls to the page (clamped to the pages there are) over a short animation.
    void scrollToPage(int index);
    // Drag distance that turns a page on release; by default half the view's width.
    void setCustomScrollThreshold(float distance) { threshold_ = distance; }
    float getCustomScrollThreshold() const;
    // Replaces the event listener.
    void addEventListener(EventCallback callback) { listener_ = std::move(callback); }

    void setContentSize(Size size) override;
    void update(float dt) override;
    void removeChild(Node* child, bool cleanup = true) override;

  protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  private:
    void dragBegan();
    // True once the finger has travelled far enough to be a drag.
    bool dragMoved(Touch* touch);
    void dragEnded(Touch* touch);
    void setScrollOffset(float offset);
    void placePages();

    std::vector<Layout*> pages_;
    EventCallback listener_;
    int current_ = 0;
    // How far the strip of pages is moved left, in units.
    float offset_ = 0;
    float threshold_ = 0;
    DragTracker drag_{DragTracker::Axis::Horizontal};
    bool scrolling_ = false;
    float scrollFrom_ = 0;
    float scrollTo_ = 0;
    float scrollElapsed_ = 0;
};

}  // namespace engine::ui
