// The web view. The desktop has no embedded browser: its stand-in draws a framed panel with
// the page's address and, pressed, hands the address to a page opener (the host's browser).
#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace engine {
class DrawNode;
}

namespace engine::ui {

class Text;

// A panel of its content size at its position (anchored in its centre) that shows one page.
class WebView : public Widget {
  public:
    // Opens an address outside the game; the game sets it and checks the address first.
    using PageOpener = std::function<void(const std::string& url)>;

    static WebView* create();
    bool init() override;

    // Shows the page of the address (the stand-in: writes the address on the panel).
    void loadURL(const std::string& url);
    // The last address loaded, or "" before any.
    const std::string& getURL() const { return url_; }
    void setContentSize(Size size) override;

    // What a press on a stand-in does with its address; unset, a press does nothing.
    static void setPageOpener(PageOpener opener);

  private:
    void redraw();

    std::string url_;
    DrawNode* frame_ = nullptr;
    Text* address_ = nullptr;
};

}  // namespace engine::ui
