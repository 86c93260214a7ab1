/*
 * Runs the friend-code dialog that lies over the matchmaking screen: it displays the player's own
 * code, takes a friend's and passes an accepted one on. The buttons are wired in init; OK checks
 * the length of the entry, then the player's energy, and hands the code to the screen given to
 * setVSMatchLayer, so that call has to come before OK can act on a full code. Handing over, the
 * close button and the back key all end in close, which has the screen uncover itself and removes
 * the dialog. Both share buttons send a text built from the same padded code that the dialog
 * displays.
 */
#include "screens/vs_user_layer.h"

#include <string>

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/config/configuration.h"
#include "engine/sprites/sprite.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "platform/facebook_controller.h"
#include "platform/twitter_controller.h"
#include "rounds/energy.h"
#include "rounds/hud_layer.h"
#include "screens/vs_match_layer.h"

namespace zubrel {
namespace {

constexpr const char* kLayoutFile = "cs/vs_user.csb";
// Serves both as the padding width of the player's own code and as the exact length btnOKClicked
// accepts, so a padded code typed in by a friend passes the check.
constexpr std::size_t kCodeLength = 8;
constexpr int kHandZOrder = 5;
constexpr std::size_t kShareTextLimit = 99;

// The player's friend code: the server id left-padded with "0" to 8 characters.
std::string ownCode() {
    std::string code = GameState::getInstance()->getCurrentUserInfo().gid;
    // An id of "4711" becomes "00004711". The test also guards the unsigned subtraction, which
    // would wrap round for an id longer than 8; such an id is returned whole.
    if (code.size() < kCodeLength) {
        code.insert(0, kCodeLength - code.size(), '0');
    }
    return code;
}

// The message that shares the player's code, at most this many characters.
std::string codeShareText() {
    // The string check keeps every language's placeholders those of English: one %s.
    return engine::utf8::truncate(
        engine::formatString(StringManager::getInstance()->getString("challenge_code").c_str(),
                             ownCode().c_str()),
        kShareTextLimit);
}

}  // namespace

bool VSUserLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    root_ = addScreenLayout(this, kLayoutFile);
    if (!root_) {
        return false;
    }
    panel_ = layoutNode<engine::ui::ImageView>(root_, "panel");
    codeField_ = layoutNode<engine::ui::TextField>(root_, "panel/enter_code");
    auto* ok = layoutNode<engine::ui::Button>(root_, "panel/btn_ok");
    auto* close = layoutNode<engine::ui::Button>(root_, "panel/btn_close");
    auto* code = layoutNode<engine::ui::Text>(root_, "panel/user_vs_code");
    auto* title = layoutNode<engine::ui::Text>(root_, "panel/title");
    auto* content = layoutNode<engine::ui::Text>(root_, "panel/content");
    // These seven are used without a null check, here or in the handlers, so init fails if one is
    // missing. The OK title and the two share buttons are optional and tested where they are
    // looked up.
    if (!panel_ || !codeField_ || !ok || !close || !code || !title || !content) {
        engine::log("content error: the friend-code dialog \"%s\" is incomplete", kLayoutFile);
        return false;
    }
    StringManager* strings = StringManager::getInstance();
    const std::string font = FontManager::getInstance()->getFontName();
    const std::string& language = strings->getLanguage();
    if (auto* okTitle = layoutNode<engine::ui::Text>(ok, "match_title")) {
        okTitle->setFontName(font);
        okTitle->setString(strings->getString("play"));
        if (language == "th") {
            okTitle->setFontSize(35);
        }
    }
    ok->setPressedActionEnabled(true);
    ok->addClickEventListener([this](engine::Ref*) { btnOKClicked(); });
    close->setPressedActionEnabled(true);
    close->addClickEventListener([this](engine::Ref*) { btnCloseClicked(); });
    if (auto* social = layoutNode<engine::ui::Button>(root_, "panel/btn_facebook")) {
        social->setPressedActionEnabled(true);
        social->addClickEventListener([this](engine::Ref*) { btnFacebookClicked(); });
    }
    if (auto* shortMessage = layoutNode<engine::ui::Button>(root_, "panel/btn_twitter")) {
        shortMessage->setPressedActionEnabled(true);
        shortMessage->addClickEventListener([this](engine::Ref*) { btnTwitterClicked(); });
    }
    code->setString(ownCode());
    codeField_->setPlaceHolderColor({0, 0, 0, 128});
    codeField_->setMaxLengthEnabled(true);
    // Typing stops at the length btnOKClicked demands, so a wrong length there is normally a short
    // or empty entry.
    codeField_->setMaxLength(static_cast<int>(kCodeLength));
    // An event of any type from the field hides the hand. The null test is needed because
    // showRewardGuide creates the hand only after a first wrong entry.
    codeField_->addEventListener([this](engine::Ref*, engine::ui::TextField::EventType) {
        if (hand_) {
            hand_->setVisible(false);
        }
    });
    title->setFontName(font);
    title->setString(strings->getString("friend_code"));
    if (language == "sp") {
        title->setFontSize(35);
    }
    content->setFontName(font);
    content->setString(strings->getString("your_code"));
    return true;
}

// The screen is held weakly: the dialog does not keep it alive, and btnOKClicked and close both
// check that it still exists.
void VSUserLayer::setVSMatchLayer(VSMatchLayer* screen) {
    matchLayer_ = screen;
}

void VSUserLayer::btnOKClicked() {
    AudioManager::getInstance()->playEffect("audio/btn_default.mp3");
    const std::string code = codeField_->getString();
    // An empty or 7-character entry brings up the pointing hand and leaves the dialog open for
    // another try.
    if (code.size() != kCodeLength) {
        showRewardGuide();
        return;
    }
    VSMatchLayer* screen = matchLayer_.get();
    if (!screen) {
        return;
    }
    // Having exactly kEnergyCost is enough to go on. With less, the dialog stays open, since this
    // path returns before close.
    if (GameState::getInstance()->getEnergyCount() < kEnergyCost) {
        // The matchmaking screen opens the energy shop the same way.
        screen->btnMatchClicked();
        return;
    }
    screen->setPVPUserData(code, false);
    close();
}

void VSUserLayer::btnCloseClicked() {
    close();
}

void VSUserLayer::onAndroidBack() {
    BaseTouchLayer::onAndroidBack();
    close();
}

// The screen is told first, because removeFromParent may release the last reference to the dialog
// and no member may be read after that.
void VSUserLayer::close() {
    if (VSMatchLayer* screen = matchLayer_.get()) {
        screen->uncoverLater();
    }
    removeFromParent();
}

void VSUserLayer::btnFacebookClicked() {
    FacebookController::getInstance()->shareToFacebook(
        StringManager::getInstance()->getString("fb_share_title"), codeShareText(), [] {},
        engine::Configuration::getInstance()->getString("share_picture_url"), this);
}

void VSUserLayer::btnTwitterClicked() {
    const std::string message = codeShareText();
    engine::log("%s", message.c_str());
    TwitterController::getInstance()->shareToTwitter(
        message, "vs_share", [] {}, this);
}

void VSUserLayer::showRewardGuide() {
    // The sprite is created on first use and then reused for later wrong entries. If the picture
    // cannot be loaded, hand_ stays null and the next call tries again.
    if (!hand_) {
        hand_ = engine::Sprite::create("texture/common/icon_hand.png");
        if (!hand_) {
            return;
        }
        panel_->addChild(hand_, kHandZOrder, "RewardVideoGuide");
    }
    const float handHeight = hand_->getContentSize().height;
    const engine::Vec2 field = codeField_->getPosition();
    // Without this, a second wrong entry would start another endless loop beside the one still
    // running, and both would move the hand.
    hand_->stopAllActions();
    hand_->setVisible(true);
    hand_->setPosition(field.x, field.y - handHeight / 4);
    // One loop lasts a second, half of it up and half down. With a hand 80 high and the field at y
    // 300, the hand starts at 280, rises to 300, sinks to 260 and repeats between those two. The
    // hand and the field are both children of the panel, so the field's position needs no
    // conversion.
    hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(0.5F, {field.x, field.y}),
                                engine::ScaleTo::create(0.5F, 1.0F)}),
         engine::Spawn::create({engine::MoveTo::create(0.5F, {field.x, field.y - handHeight / 2}),
                                engine::ScaleTo::create(0.5F, 1.0F)})})));
}

}  // namespace zubrel
