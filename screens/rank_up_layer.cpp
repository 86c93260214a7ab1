/*
 * Builds a dimmed dialog from a layout, shows one rank in it and lets the player share that rank
 * or dismiss it. init() builds the view once, then setRankUp() supplies the number that both the
 * label and the share texts use. Sharing leaves the dialog open; OK removes it.
 */
#include "screens/rank_up_layer.h"

#include <cstdio>

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/base/log.h"
#include "engine/config/configuration.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/facebook_controller.h"
#include "platform/twitter_controller.h"

namespace zubrel {
namespace {

constexpr const char* kLayout = "cs/rank_up.csb";
constexpr const char* kNumberFont = "font/Oswald.ttf";
constexpr const char* kTwitterImage = "defaultimage";
constexpr std::size_t kMaxShareText = 99;

// Returns null when the layout has no button at the path, so a caller checks the result only if it
// styles the button further.
engine::ui::Button* wirePressed(engine::Node* root, const char* path, std::function<void()> click) {
    auto* button = layoutNode<engine::ui::Button>(root, path);
    if (button) {
        button->setPressedActionEnabled(true);
        button->addClickEventListener([click = std::move(click)](engine::Ref*) { click(); });
    }
    return button;
}

}  // namespace

RankUpLayer::~RankUpLayer() = default;

bool RankUpLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    // Depth -1 puts the shade behind the layout, and alpha 128 of 255 dims by about half. init()
    // goes on without a shade but fails without the layout.
    if (auto* shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, 128})) {
        addChild(shade, -1);
    }
    initUI(engine::Director::getInstance()->getVisibleSize());
    return root_ != nullptr;
}

void RankUpLayer::initUI(engine::Size size) {
    margin_ = (size.width - 720) * 0.5F;
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return;
    }
    if (auto* ok = wirePressed(root_, "panel/btn_ok", [this] { btnOKClicked(); })) {
        ok->setTitleText(StringManager::getInstance()->getString("ok"));
        ok->setTitleFontName(FontManager::getInstance()->getFontName());
    }
    wirePressed(root_, "panel/btn_facebook", [this] { btnFacebookClicked(); });
    wirePressed(root_, "panel/btn_twitter", [this] { btnTwitterClicked(); });
    rankText_ = layoutNode<engine::ui::Text>(root_, "panel/rangking");
    if (rankText_) {
        rankText_->setFontName(kNumberFont);
    }
}

void RankUpLayer::setRankUp(int rank) {
    // The rank is kept even when the label is missing, since the shares read rank_ and not the
    // text.
    rank_ = rank;
    if (rankText_) {
        rankText_->setString(std::to_string(rank));
    }
}

std::string RankUpLayer::shareText(int rank) {
    char text[kMaxShareText + 1];
    // The fixed words take 47 characters and a 32-bit int at most 11, so the longest text has 58
    // and fits the buffer.
    std::snprintf(text, sizeof text, "I ranked Top %d in Sorvela game! Can you beat me?", rank);
    return text;
}

void RankUpLayer::btnOKClicked() {
    AudioManager::getInstance()->playEffect(kButtonSound);
    // Removal comes last because the parent may hold the final reference to this dialog.
    removeFromParent(true);
}

void RankUpLayer::btnFacebookClicked() {
    FacebookController::getInstance()->shareToFacebook(
        StringManager::getInstance()->getString("fb_share_title"), shareText(rank_), [] {},
        engine::Configuration::getInstance()->getString("share_picture_url"), this);
}

void RankUpLayer::btnTwitterClicked() {
    TwitterController::getInstance()->shareToTwitter(
        shareText(rank_), kTwitterImage, [] {}, this);
    engine::log("%s", kTwitterImage);
}

}  // namespace zubrel
