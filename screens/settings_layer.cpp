/*
 * Runs the settings scene: it lays the buttons over the current drink's background, titles them in
 * the chosen language and opens dialogs as children. Dialogs talk back only through two
 * notifications, one that re-reads the texts and one that says a dialog has gone. covered_ links
 * the two sides: opening a dialog raises it, the second notification lowers it after a short
 * delay, and the back key is ignored meanwhile.
 */
#include "screens/settings_layer.h"

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/notification_center.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "rounds/main_layer.h"
#include "rounds/rate_layer.h"
#include "screens/language_layer.h"
#include "screens/localized_text.h"
#include "screens/profile_layer.h"
#include "screens/shop_screen_parts.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/settings.csb";
constexpr float kCoverGrace = 0.3F;

void playButtonSound() {
    AudioManager::getInstance()->playEffect(kButtonSound);
}

// A null button is skipped, so the layout may lack any of them.
void localiseButton(engine::ui::Button* button, const char* key) {
    if (button) {
        button->setTitleText(localized(key));
        button->setTitleFontName(FontManager::getInstance()->getFontName());
    }
}

void leaveForTheMenu() {
    // The scene is replaced, not popped, so the menu is built anew and this screen is not kept
    // beneath it.
    engine::Director::getInstance()->replaceScene(MainLayer::createScene());
}

}  // namespace

engine::Scene* SettingsLayer::createScene() {
    return sceneWith<SettingsLayer>();
}

SettingsLayer::~SettingsLayer() {
    // The observers capture this, so they must be gone before the object is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool SettingsLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    // The drinks are set up before the lookup that follows. With no drink found, the screen simply
    // has no background.
    Drink::initDrinks();
    drink_ = Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink());
    covered_ = false;
    if (drink_) {
        addDrinkBackground(this, *drink_);
    }
    initUI(engine::Director::getInstance()->getVisibleSize());
    // The layout and the coin display are both required. Failing here comes before the observers
    // are registered.
    if (!root_ || !addCoinHud(this)) {
        return false;
    }
    engine::NotificationCenter& center = *engine::NotificationCenter::getInstance();
    center.addObserver(this, kChangeLanguage,
                       [this](engine::Ref* sender) { languageChange(sender); });
    center.addObserver(this, kCoverStateChange,
                       [this](engine::Ref* sender) { coverStateChange(sender); });
    return true;
}

void SettingsLayer::initUI(engine::Size) {
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return;
    }
    wireButton(layoutNode<engine::ui::Button>(root_, "back_btn"), [this] { btnBackClicked(); });
    title_ = layoutNode<engine::ui::Text>(root_, "title");
    soundButton_ = layoutNode<engine::ui::Button>(root_, "sound_btn");
    restoreButton_ = layoutNode<engine::ui::Button>(root_, "restore_btn");
    rateButton_ = layoutNode<engine::ui::Button>(root_, "rate_btn");
    profileButton_ = layoutNode<engine::ui::Button>(root_, "profile_btn");
    languageButton_ = layoutNode<engine::ui::Button>(root_, "language_btn");
    likeFacebookButton_ = layoutNode<engine::ui::Button>(root_, "like_facebook_btn");
    // The sound switch plays its sound after switching.
    if (soundButton_) {
        soundButton_->setPressedActionEnabled(true);
        soundButton_->addClickEventListener([this](engine::Ref*) { btnSoundClicked(); });
    }
    // These play their own sound, or none.
    for (auto [button, handler] :
         {std::pair{restoreButton_, &SettingsLayer::btnRestoreClicked},
          std::pair{likeFacebookButton_, &SettingsLayer::btnLikeFacebookClicked},
          std::pair{rateButton_, &SettingsLayer::btnRateClicked},
          std::pair{profileButton_, &SettingsLayer::btnProfileClicked},
          std::pair{languageButton_, &SettingsLayer::btnLanClicked}}) {
        if (button) {
            button->setPressedActionEnabled(true);
            // The pair's member pointer is captured by value, since the loop variables are gone by
            // the time of a click.
            button->addClickEventListener([this, handler](engine::Ref*) { (this->*handler)(); });
        }
    }
    setTexts();
}

void SettingsLayer::setTexts() {
    setLocalizedText(title_, "setting");
    // The label names the present state, not what a press would do. This method runs at build time
    // and after each language change, so it reads the state afresh.
    localiseButton(soundButton_,
                   AudioManager::getInstance()->getAudioEnabled() ? "sound_on" : "sound_off");
    localiseButton(rateButton_, "rate_it");
    localiseButton(profileButton_, "profile");
    localiseButton(languageButton_, "languages");
    // This button is titled as featured apps and its handler opens the app wall.
    localiseButton(restoreButton_, "featured_apps");
}

void SettingsLayer::btnBackClicked() {
    leaveForTheMenu();
}

void SettingsLayer::btnSoundClicked() {
    AudioManager* audio = AudioManager::getInstance();
    // Toggled first, so the saved value, the label and the sound that follows all go by the new
    // state. With sound on, a press stores off and shows "sound_off".
    audio->toggleAudioEnabled();
    audio->saveAudioEnabled();
    localiseButton(soundButton_, audio->getAudioEnabled() ? "sound_on" : "sound_off");
    playButtonSound();
}

void SettingsLayer::btnRestoreClicked() {
    AndroidHelper::getInstance()->openAppWall();
}

void SettingsLayer::btnLikeFacebookClicked() {
    FacebookController::getInstance()->gotoFacebookFansPage();
}

void SettingsLayer::btnRateClicked() {
    // Raised before the dialog is added, so the back key cannot leave the scene under it. The
    // dialog has to post kCoverStateChange when it closes; nothing else lowers the flag after
    // init().
    covered_ = true;
    playButtonSound();
    if (RateLayer* rate = RateLayer::create()) {
        addChild(rate);
    }
}

void SettingsLayer::btnProfileClicked() {
    covered_ = true;
    playButtonSound();
    if (ProfileLayer* profile = ProfileLayer::create()) {
        addChild(profile);
    }
}

void SettingsLayer::btnLanClicked() {
    covered_ = true;
    playButtonSound();
    if (LanguageLayer* list = LanguageLayer::create()) {
        addChild(list);
    }
}

void SettingsLayer::onAndroidBack() {
    BaseLayer::onAndroidBack();
    // With a dialog up, the key press belongs to the dialog, so the screen neither sounds nor
    // leaves.
    if (covered_) {
        return;
    }
    playButtonSound();
    leaveForTheMenu();
}

void SettingsLayer::coverStateChange(engine::Ref*) {
    // The flag falls 0.3 s after the notification, so the same back key press that closed the
    // dialog does not also leave this screen.
    runAction(engine::Sequence::create({engine::DelayTime::create(kCoverGrace),
                                        engine::CallFunc::create([this] { covered_ = false; })}));
}

void SettingsLayer::languageChange(engine::Ref*) {
    // Only the texts are set again; the buttons and their handlers stay as they are.
    setTexts();
}

}  // namespace zubrel
