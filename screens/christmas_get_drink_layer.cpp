/*
 * Shows a seasonal drink in a modal dialog that the player can close or share. init finds the
 * layout's nodes and starts with the fourth drink's name; setDrink then switches picture and name,
 * and the number it keeps later selects the image to share. Numbers run from 1, while the arrays
 * start at 0.
 */
#include "screens/christmas_get_drink_layer.h"

#include <string>

#include "app/audio_manager.h"
#include "app/back_key.h"
#include "app/screen_layout.h"
#include "content/strings/string_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/facebook_controller.h"
#include "screens/localized_text.h"

namespace zubrel {

namespace {

struct SeasonalDrink {
    const char* nameKey;
    const char* shareImage;
};

// By the numbers setDrink takes, from 1.
constexpr SeasonalDrink kDrinks[] = {
    {"veg_juice", "veg_juice"}, {"milk", "milk"}, {"bohea", "bohea"}, {"champagne", ""}};

}  // namespace

ChristmasGetDrinkLayer::~ChristmasGetDrinkLayer() = default;

bool ChristmasGetDrinkLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, "cs/christmas_get_drink.csb");
    // Only the layout itself is required. Buttons and drink pictures may be missing and are
    // checked wherever they are used.
    if (!root_) {
        return false;
    }
    panel_ = layoutNode(root_, "panel");
    okButton_ = layoutNode<engine::ui::Button>(root_, "panel/btn_ok");
    shareButton_ = layoutNode<engine::ui::Button>(root_, "panel/btn_fb");
    for (engine::ui::Button* button : {okButton_, shareButton_}) {
        if (button) {
            button->setPressedActionEnabled(true);
        }
    }
    if (okButton_) {
        okButton_->addClickEventListener([this](engine::Ref*) { btnOKClicked(); });
    }
    if (shareButton_) {
        shareButton_->addClickEventListener([this](engine::Ref*) { btnFacebookClicked(); });
    }
    for (int i = 0; i < 4; ++i) {
        drinks_[i] = layoutNode(root_, "panel/drink_" + std::to_string(i + 1));
    }
    setLocalizedText(layoutNode<engine::ui::Text>(root_, "panel/title"), "new_drink");
    name_ = layoutNode<engine::ui::Text>(root_, "panel/drink_name");
    // Matches the initial drink number 4. The pictures keep the visibility the layout gives them
    // until setDrink is called.
    setLocalizedText(name_, "champagne");
    return true;
}

void ChristmasGetDrinkLayer::setDrink(int number) {
    drink_ = number;
    // The number is already stored, so 7 leaves the picture and name as they were but is what
    // getDrink returns.
    if (number < 1 || number > 4) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (drinks_[i]) {
            // For number 2 only index 1 is shown and the other three are hidden.
            drinks_[i]->setVisible(i == number - 1);
        }
    }
    setLocalizedText(name_, kDrinks[number - 1].nameKey);
}

void ChristmasGetDrinkLayer::btnOKClicked() {
    removeFromParent();
}

void ChristmasGetDrinkLayer::btnFacebookClicked() {
    // The range is checked again because setDrink keeps any number; without it, 7 would read past
    // the table.
    const std::string image = drink_ >= 1 && drink_ <= 4 ? kDrinks[drink_ - 1].shareImage : "";
    FacebookController::getInstance()->sharedrinkToFacebook(
        StringManager::getInstance()->getString("fb_share_title2"), "", image);
}

void ChristmasGetDrinkLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    enableBackKey();
}

void ChristmasGetDrinkLayer::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (key == engine::KeyCode::Back) {
        onAndroidBack();
    }
}

void ChristmasGetDrinkLayer::onAndroidBack() {
    BaseTouchLayer::onAndroidBack();
    AudioManager::getInstance()->playEffect(kButtonSound);
    // Removal comes last because it may release the dialog.
    removeFromParent();
}

}  // namespace zubrel
