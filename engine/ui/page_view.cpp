/*
 * Lays pages in a row and moves them by one horizontal offset, which both dragging and the
 * animation change through setScrollOffset. The same drag steps serve the view's own touch
 * handlers and interceptTouchEvent, which handles touches that other widgets pass on. Releasing a
 * drag picks a page and calls scrollToPage; update then advances the scroll until it rests and the
 * listener is told. pages_ holds plain pointers, so removeChild takes a page out of it before the
 * node is detached.
 */
#include "engine/ui/page_view.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Seconds an animated scroll takes.
constexpr float kScrollDuration = 0.3F;

}  // namespace

PageView* PageView::create() {
    return engine::create<PageView>();
}

bool PageView::init() {
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void PageView::addPage(Layout* page) {
    if (!page || page->getParent()) {
        return;
    }
    pages_.push_back(page);
    addChild(page);
    page->setContentSize(getContentSize());
    placePages();
}

Layout* PageView::getItem(std::size_t index) const {
    return index < pages_.size() ? pages_[index] : nullptr;
}

void PageView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == this) {
        std::erase(pages_, child);
        // With three pages and current_ at 2, losing one gives 1. The inner max keeps the upper
        // bound at 0 when no page is left, as clamp needs a low end no greater than the high one.
        current_ = std::clamp(current_, 0, std::max(0, static_cast<int>(pages_.size()) - 1));
    }
    Layout::removeChild(child, cleanup);
    placePages();
}

float PageView::getCustomScrollThreshold() const {
    return threshold_ > 0 ? threshold_ : getContentSize().width / 2;
}

void PageView::setContentSize(Size size) {
    Layout::setContentSize(size);
    for (Layout* page : pages_) {
        page->setContentSize(size);
    }
    offset_ = static_cast<float>(current_) * size.width;
    placePages();
}

void PageView::placePages() {
    const float width = getContentSize().width;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setPosition({static_cast<float>(i) * width - offset_, 0});
    }
}

void PageView::setScrollOffset(float offset) {
    const float width = getContentSize().width;
    // The max keeps the unsigned subtraction from wrapping when there are no pages. Three pages of
    // width 300 allow offsets from 0 to 600.
    const float last = static_cast<float>(std::max<std::size_t>(pages_.size(), 1) - 1) * width;
    offset_ = std::clamp(offset, 0.0F, last);
    placePages();
}

void PageView::scrollToPage(int index) {
    if (pages_.empty()) {
        return;
    }
    // The index changes at once, ahead of the animation. The scroll starts from the present
    // offset, so interrupting an earlier one causes no jump.
    current_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    scrollFrom_ = offset_;
    scrollTo_ = static_cast<float>(current_) * getContentSize().width;
    scrollElapsed_ = 0;
    scrolling_ = true;
    scheduleUpdate();
}

void PageView::update(float dt) {
    if (!scrolling_) {
        unscheduleUpdate();
        return;
    }
    scrollElapsed_ += dt;
    // Halfway through the time t is 0.5 and eased is 0.75, so a scroll from 0 to 300 stands at
    // 225.
    const float t = std::min(scrollElapsed_ / kScrollDuration, 1.0F);
    // Eases out: fast at first, gentle on arrival.
    const float eased = 1 - (1 - t) * (1 - t);
    setScrollOffset(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
    if (t < 1) {
        return;
    }
    // The scroll is closed before the callback, so a scrollToPage made by the listener is not
    // cancelled here. self keeps the view alive if the listener removes it, and the copied
    // callback stays valid if the listener is replaced.
    scrolling_ = false;
    unscheduleUpdate();
    if (listener_) {
        RefPtr<PageView> self(this);
        EventCallback callback = listener_;
        callback(this, EventType::TURNING);
    }
}

void PageView::dragBegan() {
    // Keeps update from moving the pages against the finger; it unschedules itself at its next
    // call, and the stopped scroll reports no TURNING.
    scrolling_ = false;
    drag_.begin(offset_);
}

bool PageView::dragMoved(Touch* touch) {
    const std::optional<float> travel = drag_.travel(*touch);
    if (travel) {
        setScrollOffset(drag_.startScroll() - *travel);
    }
    return travel.has_value();
}

void PageView::dragEnded(Touch* touch) {
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    if (!drag_.end()) {
        // A tap leaves the pages where they are.
        return;
    }
    // A drag turns at most one page, however long it is. In a view 300 wide without a custom
    // threshold, a dx of -150 goes forward, 150 goes back, and anything between returns to the
    // current page. scrollToPage clamps the target at both ends.
    int target = current_;
    if (dx <= -getCustomScrollThreshold()) {
        target = current_ + 1;
    } else if (dx >= getCustomScrollThreshold()) {
        target = current_ - 1;
    }
    scrollToPage(target);
}

bool PageView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    dragBegan();
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    dragMoved(touch);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    dragEnded(touch);
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    dragEnded(touch);
}

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isEnabled() || !isTouchEnabled()) {
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            dragBegan();
            break;
        case TouchEventType::MOVED:
            // A drag that starts on a button in a page turns the page instead of pressing it.
            if (dragMoved(touch)) {
                sender->cancelTouch();
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            dragEnded(touch);
            break;
    }
}

}  // namespace engine::ui
