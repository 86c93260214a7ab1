/*
 * Builds the profile dialog and keeps it in step with the player record held by GameState. Setup
 * finds the layout's nodes, wires the buttons and shows the name, nationality and avatar. Opening
 * the nationality list starts a repeating updateInfo call; the list writes its choice to GameState
 * and this poll reads it back, so the two exchange no country code directly. The list reports only
 * its closing, through nationalityListClosed. After that, listOpen_ holds the back key off the
 * dialog a little longer than openList_ points to the list.
 */
#include "screens/profile_layer.h"

#include "app/audio_manager.h"
#include "app/loading_layer.h"
#include "app/profile_sync.h"
#include "app/screen_layout.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "engine/base/log.h"
#include "engine/base/notification_center.h"
#include "engine/director/director.h"
#include "engine/sprites/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "online/duel_opponent.h"
#include "online/net_image.h"
#include "platform/facebook_controller.h"
#include "screens/localized_text.h"
#include "screens/settings_layer.h"
#include "screens/shop_screen_parts.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/profile.csb";
constexpr const char* kNationalityButtonFrame = "btn_110_black.png";
constexpr const char* kUpdateInfoKey = "updateInfo";
constexpr float kUpdateInterval = 0.5F;
// The picture a loader puts into the avatar sprite (NetImage's child).
constexpr const char* kDownloadedPicture = "NetImage";
// Player names and country names are not localised, but keep to their areas all the same.
constexpr float kSmallestName = 18;

// Font and string go in before the shrink, so the fit is measured on what will be shown. A text
// node the layout lacks is skipped.
void showFitting(engine::ui::Text* text, const std::string& string) {
    if (text) {
        text->setFontName(FontManager::getInstance()->getFontName());
        text->setString(string);
        text->shrinkToFit({}, kSmallestName);
    }
}

}  // namespace

// The scheduled callback captures this, so it must not outlive the dialog.
ProfileLayer::~ProfileLayer() {
    unschedule(kUpdateInfoKey);
}

bool ProfileLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    openList_ = nullptr;
    listOpen_ = false;
    Drink::initDrinks();
    if (const Drink* drink = Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink())) {
        addDrinkBackground(this, *drink);
    }
    initUI(engine::Director::getInstance()->getVisibleSize());
    return root_ != nullptr && nameInput_ != nullptr && addCoinHud(this) != nullptr;
}

void ProfileLayer::initUI(engine::Size) {
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return;
    }
    wireButton(layoutNode<engine::ui::Button>(root_, "back_btn"), [this] { btnBackClicked(); });
    if (auto* save = layoutNode<engine::ui::Button>(root_, "save_btn")) {
        save->setTitleText(localized("save"));
        save->setTitleFontName(FontManager::getInstance()->getFontName());
        save->setPressedActionEnabled(true);
        save->addClickEventListener([this](engine::Ref*) { btnSaveClicked(); });
    }
    // The layout calls this node sound_btn, but here it starts the social binding.
    if (auto* bind = layoutNode<engine::ui::Button>(root_, "sound_btn")) {
        bind->setPressedActionEnabled(true);
        bind->addClickEventListener([this](engine::Ref*) { btnFacebookClicked(); });
    }
    title_ = layoutNode<engine::ui::Text>(root_, "title");
    setLocalizedText(title_, "profile");
    nameText_ = layoutNode<engine::ui::Text>(root_, "profile_info/name");
    nameInput_ = layoutNode<engine::ui::TextField>(root_, "profile_info/name_input");
    avatar_ = layoutNode<engine::Sprite>(root_, "profile_info/user_avatar");
    nationalityText_ = layoutNode<engine::ui::Text>(root_, "national/nationality");
    flag_ = layoutNode<engine::Sprite>(root_, "national/national_flag");
    if (nameInput_) {
        // The layout's size has to be remembered before the first fitNameInput call, which starts
        // from it and then overwrites the field's own size.
        nameInputFontSize_ = nameInput_->getFontSize();
        nameInput_->setFontName(FontManager::getInstance()->getFontName());
        nameInput_->setString(GameState::getInstance()->getCurrentUserInfo().name);
        fitNameInput();
        nameInput_->addEventListener([this](engine::Ref*, engine::ui::TextField::EventType type) {
            if (type == engine::ui::TextField::EventType::INSERT_TEXT ||
                type == engine::ui::TextField::EventType::DELETE_BACKWARD) {
                fitNameInput();
            }
        });
    }
    showPlayer();
    // Lies under the nationality row, as big as it, and takes the taps on it.
    engine::Node* national = layoutNode(root_, "national");
    // The opener copies its size and position from the nationality row, so it is created only when
    // the layout has one. Scale-9 mode is switched on before the size is set, so that the frame
    // stretches to the row.
    engine::ui::Button* opener = national
                                     ? engine::ui::Button::create(kNationalityButtonFrame, "", "",
                                                                  engine::ui::TextureResType::PLIST)
                                     : nullptr;
    if (opener) {
        opener->setScale9Enabled(true);
        opener->setContentSize(national->getContentSize());
        opener->setPosition(national->getPosition());
        opener->addClickEventListener([this](engine::Ref*) { btnNationalClicked(); });
        root_->addChild(opener, -1, "national_btn");
    }
}

// Each fit starts again from the layout's size, so a name that gets shorter can grow back: with a
// layout size of 30, a long name might shrink to 22, and deleting letters measures from 30 again,
// not from 22. The label does the shrinking and its size is copied back to the field. Callers must
// have checked nameInput_, which is used here without a test.
void ProfileLayer::fitNameInput() {
    nameInput_->setFontSize(nameInputFontSize_);
    if (engine::Label* label = nameInput_->getVirtualRenderer()) {
        label->shrinkToFit(nameInput_->getContentSize(), kSmallestName);
        nameInput_->setFontSize(label->getFontSize());
    }
}

void ProfileLayer::showPlayer() {
    const Person player = GameState::getInstance()->getCurrentUserInfo();
    showFitting(nameText_, player.name);
    updateInfo(0);
    applyAvatarRule(player.icon);
}

// Sorts icons into two cases: those that avatarPicture marks as a download go through the loader,
// and the others get a placeholder at once. The loader is created on the first download, tied to
// the avatar sprite, and reused for later URLs.
void ProfileLayer::applyAvatarRule(const std::string& icon) {
    if (!avatar_) {
        return;
    }
    if (avatarPicture(icon).kind != AvatarPicture::Kind::Download) {
        // A placeholder replaces a picture downloaded for an earlier icon.
        avatar_->removeChildByName(kDownloadedPicture);
        showAvatar(avatar_, icon, randomAvatarNumber());
        return;
    }
    // The same picture again is already shown or on its way.
    if (avatarLoader_ && avatarLoader_->getUrl() == icon) {
        return;
    }
    if (!avatarLoader_) {
        avatarLoader_ = NetImage::create();
        avatarLoader_->setNetImageSprite(avatar_);
    }
    avatarLoader_->setNetImageUrl(icon);
}

void ProfileLayer::onEnterTransitionDidFinish() {
    BaseTouchLayer::onEnterTransitionDidFinish();
    updateInfo(0);
    applyAvatarRule(GameState::getInstance()->getCurrentUserInfo().icon);
}

// Reads GameState afresh on each call and ignores the elapsed time, so the scheduler and direct
// callers passing 0 get the same result.
void ProfileLayer::updateInfo(float) {
    const Person player = GameState::getInstance()->getCurrentUserInfo();
    GameState* state = GameState::getInstance();
    showFitting(nationalityText_, state->getCountryName(player.nationality));
    if (flag_) {
        flag_->setTexture(state->getCountryFlag(player.nationality));
    }
}

void ProfileLayer::btnBackClicked() {
    close();
}

// The test uses listOpen_ and not openList_, because the list clears openList_ while it handles
// the back key, before the same press may arrive here. Testing the pointer would let one press
// close both layers.
void ProfileLayer::onAndroidBack() {
    if (listOpen_) {
        return;
    }
    BaseTouchLayer::onAndroidBack();
    AudioManager::getInstance()->playEffect(kButtonSound);
    close();
}

// The notification goes out before the removal, since removing the dialog from its parent may
// destroy it.
void ProfileLayer::close() {
    engine::NotificationCenter::getInstance()->postNotification(SettingsLayer::kCoverStateChange);
    removeFromParent(true);
}

// An empty name, or a layout without the input field, ends here before the loading layer appears
// or the stored name changes. Otherwise the new name is stored before the profile update is
// started.
void ProfileLayer::btnSaveClicked() {
    AudioManager::getInstance()->playEffect(kButtonSound);
    const std::string name = nameInput_ ? nameInput_->getString() : std::string();
    if (name.empty()) {
        return;
    }
    LoadingLayer::showLoadingLayer();
    GameState::getInstance()->setUserName(name);
    showFitting(nameText_, name);
    profileSync().updateUserInfo();
}

void ProfileLayer::btnFacebookClicked() {
    FacebookController* social = FacebookController::getInstance();
    if (social->isBindFacebook()) {
        return;
    }
    social->bindFacebook([](int) {});
}

void ProfileLayer::btnNationalClicked() {
    NationalitySelectLayer* list = NationalitySelectLayer::create();
    // Returning before listOpen_ is set keeps the back key working for the dialog when no list
    // appears.
    if (!list) {
        engine::log("ProfileLayer: the nationality list cannot be built");
        return;
    }
    openList_ = list;
    listOpen_ = true;
    addChild(list);
    list->setOwner(this);
    // The poll has to outlast the list: a choice made 0.1 s after a tick closes the list at 0.3 s,
    // but is first read at the next tick, at 0.5 s. That is why nationalityListClosed leaves it
    // running and the destructor ends it.
    schedule([this](float dt) { updateInfo(dt); }, kUpdateInfoKey, kUpdateInterval);
}

void ProfileLayer::nationalityListClosed() {
    openList_ = nullptr;
    // The back key that closed the list is still being handed out, topmost first; the
    // dialog counts the list as open until it has passed, so one press closes one layer.
    scheduleOnce([this](float) { listOpen_ = false; }, 0, "listClosed");
}

}  // namespace zubrel
