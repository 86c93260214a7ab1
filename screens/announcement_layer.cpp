/*
 * Turns the server's announcement object into a modal dialog and acts on its one button. Start-up
 * calls installOnGameState, which leaves hooks with the game state; when an announcement arrives,
 * the hook creates the dialog, fills it and adds it to the running scene. Filling relies on the
 * panel and button that init found, and stores the close type and address that a later press
 * reads.
 */
#include "screens/announcement_layer.h"

#include <charconv>

#include "app/loading_layer.h"
#include "app/screen_layout.h"
#include "content/game_state/game_state.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/web_view.h"
#include "online/picture_address.h"
#include "platform/android_helper.h"
#include "protocol/answer.h"
#include "protocol/base_url.h"
#include "screens/shop_buy_layer.h"

namespace zubrel {
namespace {

constexpr const char* kLayout = "cs/announcement.csb";
constexpr int kSceneZOrder = 10;
constexpr int kShopZOrder = 100;

// A decimal text as its number; anything else is 0 (close the dialog, show a web page).
int decimal(const std::string& text) {
    // The whole text must be consumed: "3" gives 3, while "3x" parses a 3 but stops early and so
    // gives 0. An empty or overflowing text also gives 0.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Both the dialog's button and the web view's page opener come through here, so the address check
// covers the two paths.
void openOutside(const std::string& url) {
    if (!isOpenableAddress(url)) {
        engine::log("AnnouncementLayer: an address that is not http or https is not opened");
        return;
    }
    AndroidHelper::getInstance()->openOutsideAppUrl(url);
}

}  // namespace

bool AnnouncementLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, kLayout);
    panel_ = root_ ? layoutNode<engine::ui::ImageView>(root_, "panel") : nullptr;
    button_ = panel_ ? layoutNode<engine::ui::Button>(panel_, "btn_ok") : nullptr;
    // A missing layout or panel leaves the button null too, so this one test covers all three.
    // Later methods use the panel and the button without checking them again.
    if (button_ == nullptr) {
        return false;
    }
    wireButton(button_, [this] { btnOKClicked(); });
    return true;
}

void AnnouncementLayer::installOnGameState() {
    ProfileHooks& hooks = GameState::getInstance()->profileHooks();
    hooks.hideLoading = [] { LoadingLayer::hideLoadingLayer(); };
    hooks.showAnnouncement = [](const protocol::JsonObject& announce) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        AnnouncementLayer* dialog = scene ? create() : nullptr;
        if (dialog == nullptr) {
            engine::log("AnnouncementLayer: the announcement cannot be shown");
            return;
        }
        // The dialog is filled before it joins the scene, so it does not appear with the layout's
        // placeholder content.
        dialog->setAnnouncementData(announce);
        scene->addChild(dialog, kSceneZOrder);
    };
    engine::ui::WebView::setPageOpener(&openOutside);
}

void AnnouncementLayer::setAnnouncementData(const protocol::JsonObject& announce) {
    // An unreadable type counts as 0 and takes the web page branch.
    if (decimal(announce.text("type")) != 0) {
        auto* picture = layoutNode<engine::Sprite>(panel_, "announcement_image");
        netImage_ = NetImage::create();
        if (picture != nullptr && netImage_) {
            netImage_->setOriginalImageState(true);
            netImage_->setNetImageSprite(picture);
            netImage_->setNetImageUrl(announce.text("image"));
            picture->setVisible(true);
        }
    } else {
        const std::string url = announce.text("url");
        const engine::Size size = panel_->getContentSize();
        webView_ = engine::ui::WebView::create();
        if (webView_ != nullptr) {
            // On a panel 1000 high the view is 800 high and placed at 550. With a centred anchor
            // it spans 150 to 950, which leaves the lowest 150 free.
            webView_->setContentSize({size.width, size.height * 0.8F});
            webView_->setPosition(size.width * 0.5F, size.height * 0.55F);
            panel_->addChild(webView_);
            // A refused address leaves an empty view in the panel; the button is still set up
            // below.
            if (protocol::isAcceptedPictureUrl(url)) {
                webView_->loadURL(url);
            } else {
                engine::log("AnnouncementLayer: a page address that is not https is not loaded");
            }
        }
    }
    button_->setTitleText(announce.text("btn_title"));
    closeType_ = decimal(announce.text("close_type"));
    closeUrl_ = announce.text("close_url");
}

void AnnouncementLayer::btnOKClicked() {
    switch (closeType_) {
        case 1:
        case 2:
            openOutside(closeUrl_);
            return;
        case 3:
            // The shop has to open first: it is added to this dialog's parent, which is gone once
            // close has removed the dialog.
            openCoinShop();
            close();
            return;
        case 4:
            openCoinShop();
            return;
        default:
            close();
            return;
    }
}

// Back ignores the close type, so it opens neither the address nor the shop.
void AnnouncementLayer::onAndroidBack() {
    close();
}

void AnnouncementLayer::openCoinShop() {
    engine::Node* parent = getParent();
    ShopBuyLayer* shop = parent ? ShopBuyLayer::create(BuyType::Coin) : nullptr;
    if (shop == nullptr) {
        engine::log("AnnouncementLayer: the coin shop cannot be opened");
        return;
    }
    // The shop becomes a sibling of the dialog, not its child, so it outlives the dialog for close
    // type 3. Its z-order of 100 puts it above the dialog's 10.
    parent->addChild(shop, kShopZOrder);
    shop->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2F, 1.1F), engine::ScaleTo::create(0.1F, 1.0F)}));
}

void AnnouncementLayer::close() {
    if (getKeyboardLevel() != 0) {
        // The base version is named explicitly because this class's own onAndroidBack calls close,
        // and a plain call would recurse without end.
        BaseTouchLayer::onAndroidBack();
    }
    removeFromParent();
}

}  // namespace zubrel
