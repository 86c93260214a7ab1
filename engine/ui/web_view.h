// The web view stand-in: the desktop has no embedded browser, so it only remembers the page.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine::ui {

// A widget-sized placeholder that records the address it was asked to show and draws nothing.
class WebView : public Widget {
  public:
    static WebView* create();

    // Records the address as the page shown.
    void loadURL(const std::string& url);
    // The last address loaded, or "" before any.
    const std::string& getURL() const { return url_; }

  private:
    std::string url_;
};

}  // namespace engine::ui
