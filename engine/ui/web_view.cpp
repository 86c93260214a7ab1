#include "engine/ui/web_view.h"

namespace engine::ui {

WebView* WebView::create() {
    return engine::create<WebView>();
}

void WebView::loadURL(const std::string& url) {
    url_ = url;
}

}  // namespace engine::ui
