/*
 * Shows the collection as pages of pots in a regular and a seasonal tab and lets the player pick
 * the drink of play. init() prepares the drinks and builds the pages of both tabs at once. A click
 * on a pot goes to btnPotClicked(), which records drink and pot in selectedDrink_ and
 * selectedPot_, and the select button hands that pair to btnXClicked(). tab_, regularPageCount_
 * and the regular pager's index decide which page arrows work. The nodes belong to the scene tree,
 * so arrow_ has to be cleared whenever its sprite is removed.
 */
#include "screens/storehouse_layer.h"

#include <cmath>
#include <vector>

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "screens/localized_text.h"
#include "screens/shop_layer.h"
#include "screens/shop_screen_parts.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/storehouse.csb";
constexpr const char* kUnlockSound = "audio/key_in1.mp3";
constexpr const char* kSelectButtonBack = "enableSelectButton";
// The lock over a pot not owned; the button's own pictures are children too.
constexpr const char* kLockName = "lock";
constexpr engine::Color3B kActiveTitle{70, 96, 77};
constexpr int kPotsPerPage = 9;
// Pots up to this index are drawn locked; later ones keep their looks a mystery.
constexpr std::size_t kLastLockedPicture = 11;
// Three rows of whole pots, each standing on one of the cabinet's shelves, with room at the
// top of the page for the bobbing selection arrow over the first row and its "new" tags.
constexpr float kRowHeight = 215;
constexpr float kPotScale = 1;
constexpr float kTopRoom = 76;
// The seasonal drinks stand one shelf lower, under the festive dressing of the top shelf.
constexpr float kSeasonalDrop = kRowHeight;
// The lock sits inside the card's lower right corner.
constexpr engine::Vec2 kLockInset{30, 36};
constexpr float kDotSpacing = 30;
constexpr float kTitleSize = 35;
constexpr float kDrinkNameSize = 34;
// The tray under the bottom buttons, its edge below the drink's name.
constexpr float kTrayTop = 150;

using engine::ui::TextureResType;

void setPictures(engine::ui::Button* button, const std::string& frame) {
    button->loadTextures(frame, frame, frame, TextureResType::PLIST);
}

void setTabLook(engine::ui::Button* button, const std::string& frame, engine::Color3B title) {
    button->loadTextures(frame, frame, "", TextureResType::PLIST);
    button->setTitleColor(title);
}

}  // namespace

engine::Scene* StorehouseLayer::createScene() {
    return sceneWith<StorehouseLayer>();
}

bool StorehouseLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    tab_ = 0;
    Drink::initDrinks();
    currentDrink_ = Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink());
    background_ = addDrinkBackground(this, *currentDrink_);
    tray_ = addDrinkTray(this, *currentDrink_, kTrayTop);
    if (!initLayout()) {
        return false;
    }
    return addCoinHud(this) != nullptr;
}

bool StorehouseLayer::initLayout() {
    root_ = engine::LayoutLoader::createNode(kLayout);
    if (!root_) {
        return false;
    }
    root_->setContentSize(engine::Director::getInstance()->getVisibleSize());
    addChild(root_);
    engine::Node* panel = layoutNode(root_, "panel");
    title_ = layoutNode<engine::ui::Text>(panel, "txt_title");
    regularTab_ = layoutNode<engine::ui::Button>(panel, "panel_btn/btn_normal");
    seasonalTab_ = layoutNode<engine::ui::Button>(panel, "panel_btn/btn_special");
    drinkName_ = layoutNode<engine::ui::Text>(panel, "txt_drink_name");
    auto* back = layoutNode<engine::ui::Button>(panel, "btn_back");
    auto* buy = layoutNode<engine::ui::Button>(panel, "btn_buy");
    selectButton_ = layoutNode<engine::ui::Button>(panel, "btn_x");
    regularPages_ = layoutNode<engine::ui::PageView>(panel, "pv");
    dots_ = layoutNode(panel, "dots");
    pageDot_ = layoutNode(panel, "dots/dot_white");
    seasonalPages_ = layoutNode<engine::ui::PageView>(panel, "pv_special");
    seasonalDecor_ = layoutNode(panel, "decor_special");
    leftArrow_ = layoutNode<engine::ui::Button>(panel, "btn_left");
    rightArrow_ = layoutNode<engine::ui::Button>(panel, "btn_right");
    // Any missing node stops init(), which lets the other methods use these members unchecked.
    if (!title_ || !regularTab_ || !seasonalTab_ || !drinkName_ || !back || !buy ||
        !selectButton_ || !regularPages_ || !dots_ || !pageDot_ || !seasonalPages_ ||
        !seasonalDecor_ || !leftArrow_ || !rightArrow_) {
        return false;
    }

    const std::string& font = FontManager::getInstance()->getFontName();
    setLocalizedText(title_, "select_drink", kTitleSize);
    for (auto [tab, key] :
         {std::pair{regularTab_, "normaly"}, std::pair{seasonalTab_, "special"}}) {
        tab->setTitleText(localized(key));
        tab->setTitleFontName(font);
    }
    // Matches tab_ at 0. showTab() changes the tab pictures and colours only when the tab really
    // changes, so the first look is set here.
    regularTab_->setTitleColor(kActiveTitle);
    seasonalTab_->setTitleColor(engine::colors::white);
    regularTab_->addClickEventListener([this](engine::Ref*) { showTab(0); });
    seasonalTab_->addClickEventListener([this](engine::Ref*) { showTab(1); });
    setLocalizedText(drinkName_, currentDrink_->getNameKey(), kDrinkNameSize);
    wireButton(back, [this] { goHome(); });
    wireButton(buy,
               [] { engine::Director::getInstance()->replaceScene(ShopLayer::createScene()); });
    selectButton_->setTitleText(localized("select"));
    selectButton_->setTitleFontName(font);
    selectButton_->setTitleFontSize(24);
    wireButton(selectButton_, [this] { btnXClicked(); });

    // Both pagers share this listener, and the sender tells which one moved. The page dot goes to
    // 30 times the page index, so to 60 for the third page.
    for (engine::ui::PageView* pages : {regularPages_, seasonalPages_}) {
        pages->setCustomScrollThreshold(20);
        pages->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType) {
            const int page = static_cast<engine::ui::PageView*>(sender)->getCurrentPageIndex();
            pageDot_->setPositionX(kDotSpacing * static_cast<float>(page));
            updatePageArrows();
        });
    }
    addPots(regularPages_, false);
    addPots(seasonalPages_, true);
    seasonalPages_->setVisible(false);
    // Sets regularPageCount_, which updatePageArrows() below and the right arrow need.
    addPageDots();
    leftArrow_->addClickEventListener([this](engine::Ref*) {
        const int page = regularPages_->getCurrentPageIndex();
        if (page > 0) {
            regularPages_->scrollToPage(page - 1);
        }
    });
    rightArrow_->addClickEventListener([this](engine::Ref*) {
        const int page = regularPages_->getCurrentPageIndex();
        if (page < regularPageCount_ - 1) {
            regularPages_->scrollToPage(page + 1);
        }
    });
    updatePageArrows();
    return true;
}

// Fills a pager nine pots to a page: 20 drinks start pages at 0, 9 and 18, and the last holds two.
// An empty list adds no page.
void StorehouseLayer::addPots(engine::ui::PageView* pages, bool seasonal) {
    const std::vector<Drink>& drinks =
        seasonal ? Drink::getChristmasDrinks() : Drink::getAllSeqDrinks();
    engine::ui::Layout* page = nullptr;
    for (std::size_t i = 0; i < drinks.size(); ++i) {
        if (i % kPotsPerPage == 0) {
            page = engine::ui::Layout::create();
            // The page joins the pager before makePot() reads its size, since no size is set here.
            pages->addPage(page);
        }
        engine::ui::Button* pot = makePot(drinks[i].getNameKey(), i, seasonal, page);
        if (pot) {
            page->addChild(pot);
        }
    }
}

engine::ui::Button* StorehouseLayer::makePot(const std::string& nameKey, std::size_t index,
                                             bool seasonal, engine::ui::Layout* page) {
    Drink* drink = Drink::getDrinkByNameKey(nameKey);
    if (!drink) {
        return nullptr;
    }
    const bool owned = drink->getCount() > 0;
    // An owned drink shows its own pot. Otherwise index 11 still gets its locked picture and index
    // 12 the mystery one; the index runs on across pages and starts at 0 in each tab.
    const std::string frame = owned                         ? drink->getPotName()
                              : index <= kLastLockedPicture ? drink->getPotLockedName()
                                                            : std::string("btn_pot_unknown.png");
    engine::ui::Button* pot =
        engine::ui::Button::create(frame, frame, frame, TextureResType::PLIST);
    if (!pot) {
        return nullptr;
    }
    const engine::Size size = page->getContentSize();
    // Index 13 is slot 4, so column 1 and row 1: the pot stands at half the page width and 76 + 2
    // * 215 = 506 below the top, or 721 on the seasonal tab. The anchor is the pot's bottom
    // centre, so this is where its foot rests.
    const std::size_t slot = index % kPotsPerPage;
    const auto column = static_cast<float>(slot % 3);
    const auto row = static_cast<float>(slot / 3);
    // The seasonal tab's single row stands lower, under its own title.
    const float top = size.height - kTopRoom - (seasonal ? kSeasonalDrop : 0);
    pot->setAnchorPoint({0.5F, 0});
    pot->setPosition({size.width * 0.25F * (column + 1), top - (row + 1) * kRowHeight});
    pot->setScale(kPotScale);
    pot->setName(nameKey);
    if (!owned) {
        if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("lock.png")) {
            lock->setPosition({pot->getContentSize().width - kLockInset.x, kLockInset.y});
            // Named so that updateUIUseOpener() can find it among the button's children.
            pot->addChild(lock, 0, kLockName);
        }
    }
    engine::log("new tag = %d", drink->getNewTag());
    if (owned && drink->getNewTag() == 1) {
        // The mark is cleared and saved as soon as the pot is built, so the tag is meant for this
        // one visit.
        drink->setNew(0);
        drink->save();
        if (engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName("icon_new_s.png")) {
            const engine::Size potSize = pot->getContentSize();
            tag->setPosition({potSize.width, potSize.height});
            pot->addChild(tag);
        }
    }
    pot->addClickEventListener([this, pot](engine::Ref*) {
        AudioManager::getInstance()->playEffect(kButtonSound);
        btnPotClicked(pot);
    });
    return pot;
}

void StorehouseLayer::addPageDots() {
    const auto drinks = static_cast<double>(Drink::getAllSeqDrinks().size());
    // Divided as doubles and rounded up: 20 drinks give 2.2 and so 3 pages, in step with
    // addPots().
    regularPageCount_ = static_cast<int>(std::ceil(drinks / kPotsPerPage));
    for (int k = 0; k < regularPageCount_; ++k) {
        if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("dot_grey.png")) {
            dot->setPosition({kDotSpacing * static_cast<float>(k), 0});
            dots_->addChild(dot);
        }
    }
    // Moves the row left by half its length to centre it: three dots shift by 15 * 2 = 30, which
    // puts them at -30, 0 and 30 around the old position.
    dots_->setPositionX(dots_->getPositionX() -
                        kDotSpacing / 2 * static_cast<float>(regularPageCount_ - 1));
    // The grey dots were added after this one and would otherwise be drawn over it.
    pageDot_->setLocalZOrder(1);
}

void StorehouseLayer::showTab(int tab) {
    const bool seasonal = tab == 1;
    // True only when the other tab was open. A click on the open tab keeps the title and the arrow
    // over the chosen pot.
    if (seasonal ? tab_ == 0 : tab_ == 1) {
        setTabLook(regularTab_, seasonal ? "left_alpha.png" : "left_white.png",
                   seasonal ? engine::colors::white : kActiveTitle);
        setTabLook(seasonalTab_, seasonal ? "right_white.png" : "right_alpha.png",
                   seasonal ? kActiveTitle : engine::colors::white);
        setLocalizedText(title_, "select_drink", kTitleSize);
        if (arrow_) {
            arrow_->removeFromParent();
            arrow_ = nullptr;
        }
    }
    regularPages_->setVisible(!seasonal);
    dots_->setVisible(!seasonal);
    seasonalPages_->setVisible(seasonal);
    seasonalDecor_->setVisible(seasonal);
    tab_ = seasonal ? 1 : 0;
    updatePageArrows();
}

// With three pages, page 0 has only the right arrow, page 1 both and page 2 only the left. On the
// seasonal tab both are off, whatever the regular pager's index.
void StorehouseLayer::updatePageArrows() {
    const int page = regularPages_->getCurrentPageIndex();
    leftArrow_->setEnabled(tab_ == 0 && page > 0);
    rightArrow_->setEnabled(tab_ == 0 && page < regularPageCount_ - 1);
}

void StorehouseLayer::btnPotClicked(engine::ui::Button* pot) {
    pointArrowAt(pot);
    selectedDrink_ = Drink::getDrinkByNameKey(pot->getName());
    selectedPot_ = pot;
    if (!selectedDrink_) {
        return;
    }
    selectButton_->setTitleText(localized(selectedDrink_->getCount() < 1 ? "buy" : "select"));
    // Both start again from their own size: a long name shrinks them only while it is shown.
    setLocalizedText(drinkName_, selectedDrink_->getNameKey(), kDrinkNameSize);
    setLocalizedText(title_, selectedDrink_->getNameKey(), kTitleSize);
    engine::log("%s", selectedDrink_->getNameKey().c_str());
}

void StorehouseLayer::pointArrowAt(engine::ui::Button* pot) {
    // The pot's anchor is at its bottom, so its scaled height is added to reach the top, plus a
    // gap of 20: a pot at 100 and 160 high puts the arrow at 280.
    const engine::Vec2 place{
        pot->getPositionX(),
        pot->getPositionY() + pot->getContentSize().height * pot->getScaleY() + 20};
    engine::Node* page = pot->getParent();
    // On the same page the sprite is only moved, and its bobbing goes on. Another page needs a new
    // one, because the arrow is a child of the page and scrolls with it.
    if (arrow_ && arrow_->getParent() == page) {
        arrow_->setPosition(place);
        return;
    }
    if (arrow_) {
        arrow_->removeFromParent();
        arrow_ = nullptr;
    }
    arrow_ = engine::Sprite::createWithSpriteFrameName("arrow_up.png");
    if (!arrow_) {
        return;
    }
    arrow_->setAnchorPoint({0.5F, 1});
    // Turned about its top centre, the upward arrow points down with its tip on the place.
    arrow_->setRotation(180);
    arrow_->setPosition(place);
    page->addChild(arrow_);
    // Ten up and ten down cancel out, so the arrow doesn't drift.
    arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.3F, {0, 10}), engine::MoveBy::create(0.3F, {0, -10})})));
}

void StorehouseLayer::btnXClicked() {
    if (selectedDrink_ && selectedDrink_->getCount() >= 1) {
        if (selectedDrink_ != currentDrink_) {
            Drink* previous = currentDrink_;
            currentDrink_ = selectedDrink_;
            setLocalizedText(drinkName_, currentDrink_->getNameKey(), kDrinkNameSize);
            switchDrinkOfPlay(background_, tray_, *previous, *currentDrink_);
        }
    } else if (selectedDrink_ && tab_ == 1) {
        goHome();
    } else if (selectedDrink_) {
        // Each way out releases the input: updateUIUseOpener() does it after a stored unlock, the
        // else branch after a failed one.
        blockInput();
        if (updateDataUseOpener()) {
            updateUIUseOpener();
        } else {
            unblockInput();
        }
    }
    // Further presses are ignored for 5 s, whichever branch ran.
    selectButton_->setTouchEnabled(false);
    scheduleOnce([this](float) { selectButton_->setTouchEnabled(true); }, 5, kSelectButtonBack);
}

// Marks the drink as owned in memory first, then saves it and reports whether the save worked. On
// false the count is 0 again and the pot must keep its lock.
bool StorehouseLayer::updateDataUseOpener() {
    AudioManager::getInstance()->playEffect(kUnlockSound);
    selectedDrink_->setCount(1);
    if (selectedDrink_->save()) {
        return true;
    }
    // An unlock that did not reach the database would vanish at the next start.
    selectedDrink_->setCount(0);
    engine::log("StorehouseLayer: the unlock of %s could not be saved",
                selectedDrink_->getNameKey().c_str());
    return false;
}

// Call it only after updateDataUseOpener() returned true. Lock and picture change together, the
// caption turns to "select" because btnXClicked() will now treat the drink as owned, and the input
// opens last.
void StorehouseLayer::updateUIUseOpener() {
    selectedPot_->removeChildByName(kLockName);
    setPictures(selectedPot_, selectedDrink_->getPotName());
    selectButton_->setTitleText(localized("select"));
    unblockInput();
}

void StorehouseLayer::onBtn0Clicked(int /*which*/) {
    unblockInput();
}

// Only 0 is acted on. The checks run left to right, so nothing is stored unless both a drink and a
// pot were chosen.
void StorehouseLayer::onBtn1Clicked(int which) {
    if (which == 0 && selectedDrink_ && selectedPot_ && updateDataUseOpener()) {
        updateUIUseOpener();
    }
}

void StorehouseLayer::onAndroidBack() {
    SceneLayer::onAndroidBack();
    goHome();
}

void StorehouseLayer::goHome() {
    engine::Director::getInstance()->replaceScene(MainLayer::createScene());
}

}  // namespace zubrel
