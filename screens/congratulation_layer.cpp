/*
 * Shows a gift dialog and pays the gift when its button is pressed. init only builds and labels
 * the layout; btnGetClicked adds the coins, stores the drink, puts the announcement on the parent,
 * saves the drink as the chosen one and finally removes the dialog. The parent has to be reachable
 * until that last step.
 */
#include "screens/congratulation_layer.h"

#include "screens/welcome_layer.h"

#include "app/screen_layout.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/christmas_get_drink_layer.h"
#include "screens/localized_text.h"
#include "screens/welcome_layer.h"

namespace zubrel {

namespace {
constexpr const char* kGiftDrink = "champagne";
// The new-drink dialog's number for champagne.
constexpr int kGiftDrinkNumber = 4;
}  // namespace

CongratulationLayer::~CongratulationLayer() = default;

bool CongratulationLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, "cs/congratulation.csb");
    if (!root_) {
        return false;
    }
    panel_ = layoutNode(root_, "panel");
    getButton_ = layoutNode<engine::ui::Button>(root_, "panel/btn_get");
    if (getButton_) {
        getButton_->setPressedActionEnabled(true);
        getButton_->addClickEventListener([this](engine::Ref*) { btnGetClicked(); });
    }
    setLocalizedText(layoutNode<engine::ui::Text>(root_, "panel/btn_get/text_get"),
                     "Congratulation_Get");
    setLocalizedText(layoutNode<engine::ui::Text>(root_, "panel/bg_title/text_title"),
                     "Congratulation_Title");
    setLocalizedText(layoutNode<engine::ui::Text>(root_, "panel/bg_title/text_introduce"),
                     "Congratulation_Introduce");
    return true;
}

void CongratulationLayer::btnGetClicked() {
    GameState* state = GameState::getInstance();
    state->saveCoin(state->getCoin() + kGiftCoins);
    setVisible(false);
    state->setHighLevelCoverState(false);
    if (Drink* champagne = Drink::getDrinkByNameKey(kGiftDrink)) {
        champagne->setCount(1);
        champagne->save();
    }
    // The announcement goes on the parent because this dialog is about to leave the scene and
    // would take a child with it.
    if (engine::Node* menu = getParent()) {
        if (ChristmasGetDrinkLayer* announcement = ChristmasGetDrinkLayer::create()) {
            announcement->setDrink(kGiftDrinkNumber);
            menu->addChild(announcement, 100);
        }
    }
    // Saved before ResetBg, so the new choice is already in place when the menu resets.
    state->saveTheDrink(kGiftDrink);
    if (auto* menu = dynamic_cast<WelcomeLayer*>(getParent())) {
        menu->ResetBg();
    }
    // Must stay last: getParent() gives null after it, and the dialog may be destroyed.
    removeFromParent();
}

}  // namespace zubrel
