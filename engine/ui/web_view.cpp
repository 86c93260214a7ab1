/*
 * Draws a framed panel with an address written on it and, on a click, hands that address to one
 * opener shared by all web views. init() builds the frame and the text, and redraw() fits both to
 * the content size whenever that is set.
 */
#include "engine/ui/web_view.h"

#include "engine/draw/draw_node.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

constexpr Color4B kPanel{250, 244, 232, 255};
constexpr Color4B kFrame{150, 105, 60, 255};
constexpr Color4B kAddress{90, 70, 50, 255};
constexpr float kFrameWidth = 4.0F;
constexpr float kInset = 24.0F;
constexpr const char* kAddressFont = "font/NotoSans-Bold.ttf";
constexpr float kAddressSize = 24.0F;

WebView::PageOpener& pageOpener() {
    static WebView::PageOpener opener;
    return opener;
}

}  // namespace

WebView* WebView::create() {
    return engine::create<WebView>();
}

void WebView::setPageOpener(PageOpener opener) {
    pageOpener() = std::move(opener);
}

bool WebView::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5F, 0.5F});
    frame_ = DrawNode::create();
    address_ = Text::create("", kAddressFont, kAddressSize);
    if (frame_ == nullptr || address_ == nullptr) {
        return false;
    }
    address_->setTextColor(kAddress);
    address_->setTextHorizontalAlignment(TextHAlignment::Center);
    address_->setTextVerticalAlignment(TextVAlignment::Center);
    addChild(frame_);
    addChild(address_, 1);
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) {
        // Both are looked up at the moment of the click, so an opener set after the view was made
        // still takes effect.
        if (!url_.empty() && pageOpener()) {
            pageOpener()(url_);
        }
    });
    redraw();
    return true;
}

void WebView::loadURL(const std::string& url) {
    url_ = url;
    if (address_ != nullptr) {
        address_->setString(url);
    }
}

void WebView::setContentSize(Size size) {
    Widget::setContentSize(size);
    redraw();
}

void WebView::redraw() {
    // The size may be set before init() has made the children; init() calls redraw() itself once
    // they exist.
    if (frame_ == nullptr) {
        return;
    }
    const Size size = getContentSize();
    const Vec2 corners[] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    frame_->clear();
    frame_->drawPolygon(corners, 4, Color4F::from(kPanel), kFrameWidth, Color4F::from(kFrame));
    address_->setPosition(size.width * 0.5F, size.height * 0.5F);
    // The inset is dropped at widths of 48 or less, where it would leave nothing: 400 gives 352,
    // but 40 stays 40.
    const float width = size.width > 2 * kInset ? size.width - 2 * kInset : size.width;
    address_->setTextAreaSize({width, size.height * 0.5F});
}

}  // namespace engine::ui
