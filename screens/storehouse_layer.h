// The storehouse: every drink as a pot on pages of nine, where the drink of play is chosen.
#pragma once

#include <string>

#include "app/base_layer.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class PageView;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class Drink;

// Regular drinks on one tab, seasonal ones on the other; locks mark drinks not owned, a tag
// marks newly obtained ones once. Selecting an owned drink makes it the drink of play.
class StorehouseLayer : public SceneLayer {
  public:
    // A scene holding one storehouse.
    static engine::Scene* createScene();
    static StorehouseLayer* create() { return engine::create<StorehouseLayer>(); }
    bool init() override;
    void onAndroidBack() override;

    // The answers of a confirmation dialog: the first only lifts the input block, the second
    // (with 0) unlocks the selected drink.
    void onBtn0Clicked(int which);
    void onBtn1Clicked(int which);

    // Chooses the pot: the arrow points at it and its drink becomes the selection.
    void btnPotClicked(engine::ui::Button* pot);
    // The select button: selects an owned drink, unlocks one on the regular tab.
    void btnXClicked();
    // Shows the regular (0) or the seasonal (1) tab.
    void showTab(int tab);

    // The drink of play as this screen shows it.
    const Drink* getCurrentDrink() const { return currentDrink_; }
    // The drink under the arrow, or null.
    const Drink* getSelectedDrink() const { return selectedDrink_; }
    int getTab() const { return tab_; }
    // The tree of "cs/storehouse.csb".
    engine::Node* getRoot() const { return root_; }
    engine::ui::ImageView* getBackground() const { return background_; }
    engine::ui::ImageView* getTray() const { return tray_; }

  private:
    bool initLayout();
    // Fills a page view with the pots of a list, nine to a page.
    void addPots(engine::ui::PageView* pages, bool seasonal);
    engine::ui::Button* makePot(const std::string& nameKey, std::size_t index, bool seasonal,
                                engine::ui::Layout* page);
    void addPageDots();
    // Greys each page arrow where it has no page to turn to (always on the seasonal tab).
    void updatePageArrows();
    void pointArrowAt(engine::ui::Button* pot);
    // The unlock of the selected drink: its data (false when it could not be stored), then
    // the pot and the select button.
    bool updateDataUseOpener();
    void updateUIUseOpener();
    void goHome();

    Drink* currentDrink_ = nullptr;
    engine::ui::ImageView* background_ = nullptr;
    engine::ui::ImageView* tray_ = nullptr;
    engine::Node* root_ = nullptr;
    engine::ui::Text* drinkName_ = nullptr;
    engine::ui::Button* selectButton_ = nullptr;
    engine::ui::PageView* regularPages_ = nullptr;
    engine::Node* pageDot_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::ui::Button* selectedPot_ = nullptr;
    Drink* selectedDrink_ = nullptr;
    int tab_ = 0;
    engine::ui::Button* regularTab_ = nullptr;
    engine::ui::Button* seasonalTab_ = nullptr;
    engine::ui::PageView* seasonalPages_ = nullptr;
    engine::Node* dots_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    // What dresses the cabinet while the seasonal tab is shown.
    engine::Node* seasonalDecor_ = nullptr;
    engine::ui::Button* leftArrow_ = nullptr;
    engine::ui::Button* rightArrow_ = nullptr;
    int regularPageCount_ = 0;
};

}  // namespace zubrel
