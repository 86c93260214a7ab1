/*
 * Checks the announcement dialog from the JSON of a server answer to the effect of its button.
 * show() parses the text, gives the payload to a new dialog and puts it on the scene; the tests
 * then tap and look at whether the dialog is still on stage, whether a shop layer has appeared and
 * which addresses reached the host. The host only records: its record is shared through host_, so
 * the fixture can read the calls although the AndroidHelper owns the host itself. dialog_ refers
 * to the latest dialog, because show() replaces it.
 */
#include "screens/announcement_layer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/ref.h"

#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/web_view.h"
#include "platform/android_helper.h"
#include "protocol/answer.h"
#include "screens/shop_buy_layer.h"
#include "tests/platform/recording_host.h"
#include "tests/screens/shop_screen_fixture.h"

namespace {

using zubrel::AnnouncementLayer;

class AnnouncementDialog : public shop_testing::ShopScreenTest {
  protected:
    AnnouncementDialog() {
        zubrel::AndroidHelper::getInstance()->setHost(
            std::make_unique<platform_testing::RecordingHost>(host_));
        AnnouncementLayer::installOnGameState();
    }

    // Shows the announcement as the answer handler does.
    AnnouncementLayer* show(const std::string& announce) {
        // The text is pasted unquoted into the answer's envelope, so it has to be a complete JSON
        // value.
        const zubrel::protocol::Answer answer =
            zubrel::protocol::Answer::read(R"({"error":0,"msg":"","announce":)" + announce + "}");
        EXPECT_TRUE(answer.succeeded()) << announce;
        dialog_ = AnnouncementLayer::create();
        dialog_->setAnnouncementData(answer.payload("announce"));
        // The data is set before the dialog joins the scene. Order 10 puts it above the button
        // that the touch test adds at order 1.
        scene()->addChild(dialog_.get(), 10);
        harness().step();
        return dialog_.get();
    }

    engine::ui::Button* button() {
        return dynamic_cast<engine::ui::Button*>(dialog_->getChildByPath("Layer/panel/btn_ok"));
    }
    bool dialogShown() const { return dialog_->getParent() != nullptr; }
    bool shopShown() {
        for (engine::Node* child : scene()->getChildren()) {
            // The first shop layer found decides: at any order other than 100 it counts as not
            // shown.
            if (auto* shop = dynamic_cast<zubrel::ShopBuyLayer*>(child))
                return shop->getLocalZOrder() == 100;
        }
        return false;
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const std::string& call : host_->calls) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // whole recorded call is kept, argument included.
            if (call.rfind("openOutsideAppUrl(", 0) == 0)
                urls.push_back(call);
        }
        return urls;
    }

    std::shared_ptr<platform_testing::HostRecord> host_ =
        std::make_shared<platform_testing::HostRecord>();
    // Held so that a closed dialog can still be asked whether it is on stage.
    engine::RefPtr<AnnouncementLayer> dialog_;
};

TEST_F(AnnouncementDialog, TypeZeroLoadsTheWebPageAndTypeOneShowsThePicture) {
    show(
        R"({"title":"t","type":"0","url":"https://www.zubrel.example/news","btn_title":"Open","close_type":"0"})");
    ASSERT_NE(dialog_->getWebView(), nullptr);
    EXPECT_EQ(dialog_->getWebView()->getURL(), "https://www.zubrel.example/news");
    // Both figures are shares of 800: a height of 640 and a y of 440.
    EXPECT_FLOAT_EQ(dialog_->getWebView()->getContentSize().height, 800 * 0.8F);
    EXPECT_FLOAT_EQ(dialog_->getWebView()->getPosition().y, 800 * 0.55F);
    EXPECT_EQ(button()->getTitleText(), "Open");
    tapNode(dialog_->getWebView());
    EXPECT_EQ(opened(),
              std::vector<std::string>{"openOutsideAppUrl(https://www.zubrel.example/news)"})
        << "the desktop stand-in opens its page in the browser";
    tapNode(button());
    EXPECT_FALSE(dialogShown()) << "close type 0 closes";

    show(
        R"({"title":"t","type":"1","image":"https://127.0.0.1:9/a.png","btn_title":"OK","close_type":"0"})");
    EXPECT_EQ(dialog_->getWebView(), nullptr);
    ASSERT_NE(dialog_->getNetImage(), nullptr);
    // Only the address handed to the image is checked, so no picture has to arrive.
    EXPECT_EQ(dialog_->getNetImage()->getUrl(), "https://127.0.0.1:9/a.png");
    EXPECT_TRUE(dialog_->getChildByPath("Layer/panel/announcement_image")->isVisible());
}

TEST_F(AnnouncementDialog, EveryCloseTypeDoesWhatItSays) {
    // Staying open and acting are independent: 3 and 4 both open the shop, but only 4 keeps the
    // dialog. Type 9 is expected to act just as 0 does.
    const struct {
        const char* closeType;
        bool staysOpen;
        bool opensShop;
        bool opensUrl;
    } cases[] = {
        {"1", true, false, true}, {"2", true, false, true},   {"3", false, true, false},
        {"4", true, true, false}, {"0", false, false, false}, {"9", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeType);
        // The record grows over the whole test. Without clearing it, the second case would count
        // the first one's address too and find 2 instead of 1.
        host_->calls.clear();
        show(
            std::string(
                R"({"title":"t","type":"1","image":"https://127.0.0.1:9/a.png","btn_title":"B",)") +
            R"("close_url":"https://www.zubrel.example/go","close_type":")" + c.closeType +
            R"("})");
        tapNode(button());
        harness().step();
        EXPECT_EQ(dialogShown(), c.staysOpen);
        EXPECT_EQ(shopShown(), c.opensShop);
        EXPECT_EQ(opened().size(), c.opensUrl ? 1u : 0u);
        // Types 1, 2 and 4 leave the dialog up, and a shop left by 3 or 4 would make shopShown()
        // true in the next case, so both are taken away.
        dialog_->removeFromParent();
        // Walks a copy of the list, because removeFromParent() changes the scene's own list during
        // the loop.
        for (engine::Node* child : std::vector<engine::Node*>(scene()->getChildren())) {
            if (dynamic_cast<zubrel::ShopBuyLayer*>(child))
                child->removeFromParent();
        }
    }
}

TEST_F(AnnouncementDialog, AddressesThatAreNotWebAddressesAreNeitherLoadedNorOpened) {
    // Close type 2 normally opens its address and stays, so with an address that is refused only
    // the staying is left.
    show(
        R"({"title":"t","type":"0","url":"http://www.zubrel.example/plain","close_type":"2","close_url":"intent://x"})");
    EXPECT_EQ(dialog_->getWebView()->getURL(), "") << "a page in clear text is not loaded";
    tapNode(button());
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(dialogShown());
    dialog_->removeFromParent();

    // The delimiter J is needed because the script address contains a closing parenthesis followed
    // by a quote, which would end a plain raw string. Unlike the address above, this clear-text
    // page is accepted, since its host is the local machine.
    show(
        R"J({"title":"t","type":"0","url":"http://127.0.0.1:8080/news","close_type":"1","close_url":"javascript:alert(1)"})J");
    EXPECT_EQ(dialog_->getWebView()->getURL(), "http://127.0.0.1:8080/news") << "our local server";
    tapNode(button());
    EXPECT_TRUE(opened().empty());
}

TEST_F(AnnouncementDialog, TheDialogSwallowsTouchesAndTheBackKeyClosesIt) {
    show(R"({"title":"t","type":"1","image":"https://127.0.0.1:9/a.png","close_type":"4"})");
    int below = 0;
    auto* under = engine::ui::Button::create();
    // A large button beneath the dialog: a touch that the dialog let through would raise the
    // counter.
    under->setContentSize({720, 1280});
    under->setPosition(360, 640);
    under->addClickEventListener([&below](engine::Ref*) { ++below; });
    scene()->addChild(under, 1);
    harness().step();
    tapNode(dialog_->getChildByPath("Layer/panel"));
    EXPECT_EQ(below, 0);
    // Calls the handler directly, so this covers what the dialog does on back and not how the key
    // reaches it.
    dialog_->onAndroidBack();
    EXPECT_FALSE(dialogShown());
}

}  // namespace
