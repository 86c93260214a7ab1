// The announcement the server sends after login: a picture or a web page and one button.
#pragma once

#include <string>

#include "app/base_touch_layer.h"
#include "engine/base/ref.h"
#include "online/net_image.h"

namespace engine::ui {
class Button;
class ImageView;
class WebView;
}  // namespace engine::ui

namespace zubrel {

namespace protocol {
class JsonObject;
}

// A modal dialog over the running scene (z-order 10) that swallows every touch. Its button
// opens an address, the coin shop, or closes it, as the announcement says.
class AnnouncementLayer : public BaseTouchLayer {
  public:
    static AnnouncementLayer* create() { return engine::create<AnnouncementLayer>(); }
    bool init() override;
    // The back key closes the dialog.
    void onAndroidBack() override;

    // Makes the game state show announcements with this dialog, hide the loading overlay
    // after a profile upload, and open a stand-in web view's page in the browser.
    static void installOnGameState();

    // Shows the "announce" object: "type" 0 a web page ("url"), any other a picture ("image");
    // the button's "btn_title", "close_type" and "close_url". Addresses that are not https
    // (http on loopback) are not loaded.
    void setAnnouncementData(const protocol::JsonObject& announce);
    // By close type: 1, 2 open "close_url" (http or https only) and stay; 3 opens the coin
    // shop and closes; 4 opens the coin shop and stays; anything else closes.
    void btnOKClicked();

    int getCloseType() const { return closeType_; }
    const std::string& getCloseUrl() const { return closeUrl_; }
    // The web page shown, or null for a picture announcement.
    engine::ui::WebView* getWebView() const { return webView_; }
    NetImage* getNetImage() const { return netImage_.get(); }

  private:
    void openCoinShop();
    void close();

    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::ImageView* panel_ = nullptr;
    engine::RefPtr<NetImage> netImage_;
    engine::ui::Button* button_ = nullptr;
    engine::ui::WebView* webView_ = nullptr;
    int closeType_ = 0;
    std::string closeUrl_;
};

}  // namespace zubrel
