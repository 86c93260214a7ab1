/*
 * Walks through the storehouse, where the drinks stand as pots on pages, and checks layout,
 * pictures, selection, unlocking and the ways out. A tap on a pot selects the drink and changes
 * the title, and the button below then acts on that selection: it makes an owned drink the drink
 * of play, unlocks a regular one or leaves for the main screen with a locked seasonal one.
 * Ownership is prepared with setOwned() before the screen opens. The results are read from the
 * layer, from GameState and from the Drink collection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/strings/string_manager.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text.h"
#include "rounds/main_layer.h"
#include "screens/shop_layer.h"
#include "screens/storehouse_layer.h"
#include "tests/screens/shop_screen_fixture.h"

namespace {

using zubrel::Drink;
using zubrel::GameState;
using zubrel::StorehouseLayer;

class StorehouseTest : public shop_testing::ShopScreenTest {
  protected:
    // Each call runs a new scene, so a layer or pot taken from an earlier call must not be used
    // after it.
    StorehouseLayer* open() {
        show(StorehouseLayer::createScene());
        return screen<StorehouseLayer>();
    }
    engine::Node* panel(StorehouseLayer* layer) {
        return layer->getRoot()->getChildByName("panel");
    }
    engine::ui::PageView* pages(StorehouseLayer* layer, const char* name) {
        return dynamic_cast<engine::ui::PageView*>(panel(layer)->getChildByName(name));
    }
    // The pot of the drink on the page view's pages.
    engine::ui::Button* pot(StorehouseLayer* layer, const std::string& nameKey,
                            const char* view = "pv") {
        // Searches every page, including those turned out of sight, so a pot found here is not
        // necessarily one a tap can reach. The result is null when the drink stands on the other
        // page view: seasonal drinks need "pv_special".
        for (engine::ui::Layout* page : pages(layer, view)->getItems()) {
            if (auto* found = dynamic_cast<engine::ui::Button*>(page->getChildByName(nameKey))) {
                return found;
            }
        }
        return nullptr;
    }
    // One button serves several steps. Its title reads "select" for an owned drink and "buy" for a
    // locked one, which is how the tests tell the two apart.
    engine::ui::Button* selectButton(StorehouseLayer* layer) {
        return dynamic_cast<engine::ui::Button*>(panel(layer)->getChildByName("btn_x"));
    }
    // The name must belong to a text node in the panel, as the cast is used without a check.
    std::string text(StorehouseLayer* layer, const char* name) {
        return dynamic_cast<engine::ui::Text*>(panel(layer)->getChildByName(name))->getString();
    }
    static std::string localized(const std::string& key) {
        return zubrel::StringManager::getInstance()->getString(key);
    }
    // The index counts from 0 in the order of the regular drinks, and at() throws when it is past
    // the last one.
    static std::string regularKey(std::size_t index) {
        return Drink::getAllSeqDrinks().at(index).getNameKey();
    }
};

TEST_F(StorehouseTest, RegularDrinksFillPagesOfNineWithTheirDots) {
    StorehouseLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const std::size_t regular = Drink::getAllSeqDrinks().size();
    // The page checks below rest on this number: 17 drinks at nine a page make one page of 9 and
    // one of 8.
    ASSERT_EQ(regular, 17U);
    engine::ui::PageView* pv = pages(layer, "pv");
    ASSERT_EQ(pv->getItems().size(), 2U);
    EXPECT_EQ(pv->getItems()[0]->getChildrenCount(), 9U);
    EXPECT_EQ(pv->getItems()[1]->getChildrenCount(), 8U);
    EXPECT_EQ(pages(layer, "pv_special")->getItems().size(), 1U);

    engine::Node* dots = panel(layer)->getChildByName("dots");
    EXPECT_EQ(dots->getChildrenCount(), 3U) << "two grey dots and the white one";
    // The white dot stands at 30 for the second page, so 15 is half of one dot step, and the row
    // is moved left by that much.
    EXPECT_FLOAT_EQ(dots->getPositionX(), 360 - 15);

    // Slot 4 of a page: middle column, middle row, 215 under the first row; the seasonal
    // drinks stand one row lower than the regular first row.
    const engine::Size page = pv->getContentSize();
    // With three pots to a row, index 1 is the middle of the first row and index 4 the middle of
    // the second. The two differ in height alone, by one row.
    engine::ui::Button* first = pot(layer, regularKey(1));
    engine::ui::Button* middle = pot(layer, regularKey(4));
    EXPECT_FLOAT_EQ(middle->getPositionX(), page.width * 0.5F);
    EXPECT_FLOAT_EQ(first->getPositionY() - middle->getPositionY(), 215);
    EXPECT_FLOAT_EQ(middle->getScale(), 1);
    engine::ui::Button* seasonal =
        pot(layer, Drink::getChristmasDrinks().at(0).getNameKey(), "pv_special");
    EXPECT_FLOAT_EQ(seasonal->getPositionY(), middle->getPositionY());

    // Every pot stands wholly inside its page (the page clips), with room above the first row
    // for the selection arrow (20 over the pot, bobbing 10 higher) and the "new" tag.
    const engine::SpriteFrame* arrow =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("arrow_up.png");
    ASSERT_NE(arrow, nullptr);
    // An arrow picture 40 high, for example, would need 20 + 40 + 10 = 70 free above the pot.
    const float arrowRoom = 20 + arrow->getOriginalSize().height + 10;
    for (engine::Node* item : pv->getItems()) {
        for (engine::Node* child : item->getChildren()) {
            // The bounding box is in the coordinates of the pot's parent, the page, so 0 and
            // page.height are the edges at which the page clips.
            const engine::Rect box = child->getBoundingBox();
            EXPECT_GE(box.minY(), 0) << child->getName();
            EXPECT_LE(box.maxY() + arrowRoom, page.height) << child->getName();
        }
    }
}

TEST_F(StorehouseTest, EveryRowOfPotsStandsOnAShelf) {
    StorehouseLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    std::vector<float> shelfTops;
    for (const char* name : {"shelf_1", "shelf_2", "shelf_3"}) {
        engine::Node* shelf = panel(layer)->getChildByName(name);
        ASSERT_NE(shelf, nullptr) << name;
        // Shelves belong to the panel and pots to their pages, so both are taken to world space
        // before their heights are compared.
        shelfTops.push_back(
            panel(layer)->convertToWorldSpace({0, shelf->getBoundingBox().maxY()}).y);
    }
    // The pot picture's card ends a few points above its foot; it sinks into the board.
    const auto standsOnAShelf = [&](engine::Node* pot) {
        const float foot = pot->getParent()->convertToWorldSpace(pot->getPosition()).y;
        // A foot may be level with a shelf top or up to 10 below it: a top at 500 accepts 490 to
        // 500. A pot floating above its shelf fails.
        return std::any_of(shelfTops.begin(), shelfTops.end(),
                           [&](float top) { return foot <= top && foot >= top - 10; });
    };
    for (const char* view : {"pv", "pv_special"}) {
        for (engine::ui::Layout* page : pages(layer, view)->getItems()) {
            for (engine::Node* pot : page->getChildren()) {
                EXPECT_TRUE(standsOnAShelf(pot)) << view << " " << pot->getName();
            }
        }
    }
}

TEST_F(StorehouseTest, PotsShowOwnedLockedAndMysteryPictures) {
    setOwned(regularKey(0), 2);
    StorehouseLayer* layer = open();
    struct Case {
        std::size_t index;
        std::string frame;
        bool locked;
    };
    // Index 0 is owned through the setOwned() call above. Indexes 11 and 12 sit on either side of
    // a border: up to 11 a locked drink shows its own locked picture, and from 12 the common
    // unknown one. Both kinds carry the lock.
    const Case cases[] = {
        {0, "btn_pot_" + regularKey(0) + ".png", false},
        {1, "btn_pot_" + regularKey(1) + "_locked.png", true},
        {11, "btn_pot_" + regularKey(11) + "_locked.png", true},
        {12, "btn_pot_unknown.png", true},
    };
    for (const Case& c : cases) {
        engine::ui::Button* button = pot(layer, regularKey(c.index));
        ASSERT_NE(button, nullptr) << c.index;
        EXPECT_TRUE(showsFrame(button, c.frame)) << c.index << " " << c.frame;
        EXPECT_EQ(button->getChildByName("lock") != nullptr, c.locked) << c.index;
    }
}

TEST_F(StorehouseTest, TheNewTagShowsOnlyOnTheFirstVisit) {
    const std::string drink = regularKey(3);
    setOwned(drink, 1, 1);
    // The visit clears the tag but leaves the icon on the pots it has built, so the icon shows
    // although the tag reads 0 right afterwards. The next visit builds its pots from the cleared
    // tag.
    EXPECT_TRUE(hasChildFrame(pot(open(), drink), "icon_new_s.png"));
    EXPECT_EQ(Drink::getDrinkByNameKey(drink)->getNewTag(), 0);
    EXPECT_FALSE(hasChildFrame(pot(open(), drink), "icon_new_s.png"));
}

TEST_F(StorehouseTest, SelectingAnOwnedDrinkMakesItTheDrinkOfPlay) {
    const std::string before = GameState::getInstance()->getTheDrink();
    const Drink* current = Drink::getDrinkByNameKey(before);
    ASSERT_NE(current, nullptr);
    // Looks for a regular drink that is not the drink of play, so that selecting it makes a
    // visible change.
    std::string other;
    for (const Drink& drink : Drink::getAllSeqDrinks()) {
        if (drink.getPlace() != current->getPlace()) {
            other = drink.getNameKey();
            break;
        }
    }
    // Without a copy in hand the button would offer to buy the drink instead of selecting it.
    setOwned(other, 1);
    StorehouseLayer* layer = open();

    tapNode(pot(layer, other));
    EXPECT_EQ(layer->getSelectedDrink()->getNameKey(), other);
    EXPECT_EQ(text(layer, "txt_title"), localized(other));
    EXPECT_EQ(selectButton(layer)->getTitleText(), localized("select"));
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), before) << "a pot only selects";

    tapNode(selectButton(layer));
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), other);
    EXPECT_EQ(text(layer, "txt_drink_name"), localized(other));
    EXPECT_TRUE(showsPicture(layer->getBackground(), Drink::getDrinkByNameKey(other)->getBGName()));
    EXPECT_TRUE(showsFrame(layer->getTray(), Drink::getDrinkByNameKey(other)->getTrayName()));
}

TEST_F(StorehouseTest, SelectingTheDrinkOfPlayChangesNothing) {
    const std::string before = GameState::getInstance()->getTheDrink();
    StorehouseLayer* layer = open();
    // Taken before the taps, so the background is compared with what was there on opening.
    const std::string picture = layer->getCurrentDrink()->getBGName();
    tapNode(pot(layer, before));
    tapNode(selectButton(layer));
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), before);
    EXPECT_TRUE(showsPicture(layer->getBackground(), picture));
}

TEST_F(StorehouseTest, ALockedRegularDrinkIsUnlockedAndTheButtonRestsFiveSeconds) {
    const std::string drink = regularKey(5);
    StorehouseLayer* layer = open();
    // The same pot is looked at before and after the unlock: it loses its lock and changes its
    // picture in place, without the pages being rebuilt.
    engine::ui::Button* locked = pot(layer, drink);
    tapNode(locked);
    EXPECT_EQ(selectButton(layer)->getTitleText(), localized("buy"));

    tapNode(selectButton(layer));
    EXPECT_EQ(Drink::getDrinkByNameKey(drink)->getCount(), 1);
    EXPECT_EQ(locked->getChildByName("lock"), nullptr);
    EXPECT_TRUE(showsFrame(locked, "btn_pot_" + drink + ".png"));
    EXPECT_EQ(selectButton(layer)->getTitleText(), localized("select"));
    EXPECT_EQ(effectPlays("audio/key_in1.mp3"), 1);
    // The rest takes away the button's touch and is not a general block on input, which the tap on
    // another pot shows.
    EXPECT_FALSE(selectButton(layer)->isTouchEnabled());

    // Input is not left blocked: another pot still answers at once.
    tapNode(pot(layer, regularKey(0)));
    EXPECT_EQ(layer->getSelectedDrink()->getNameKey(), regularKey(0));

    // 4.9 s must still fall inside the 5 s rest, and 0.2 s more must pass its end. The steps run
    // by the taps since the unlock have to fit into the 0.1 s between, so further taps added above
    // would eat into that margin.
    harness().step(4.9);
    EXPECT_FALSE(selectButton(layer)->isTouchEnabled());
    harness().step(0.2);
    EXPECT_TRUE(selectButton(layer)->isTouchEnabled());

    Drink::initDrinks();
    EXPECT_EQ(Drink::getDrinkByNameKey(drink)->getCount(), 1) << "stored";
}

TEST_F(StorehouseTest, AnUnlockThatCannotBeStoredKeepsTheLock) {
    const std::string drink = regularKey(5);
    StorehouseLayer* layer = open();
    engine::ui::Button* locked = pot(layer, drink);
    tapNode(locked);
    // The table is broken after the layer is open and the pot selected, so the save of the unlock
    // is the write that fails. The count in memory must go back to 0 along with it, or the pot
    // would look owned until the next load.
    breakDrinkTable();
    tapNode(selectButton(layer));
    EXPECT_EQ(Drink::getDrinkByNameKey(drink)->getCount(), 0);
    EXPECT_NE(locked->getChildByName("lock"), nullptr);
    EXPECT_EQ(selectButton(layer)->getTitleText(), localized("buy"));
    tapNode(pot(layer, regularKey(0)));
    EXPECT_EQ(layer->getSelectedDrink()->getNameKey(), regularKey(0)) << "input unblocked";
}

TEST_F(StorehouseTest, TabsSwitchPagesAndKeepTheSelection) {
    StorehouseLayer* layer = open();
    tapNode(pot(layer, regularKey(2)));
    tapNode(panel(layer)->getChildByPath("panel_btn/btn_special"));
    EXPECT_EQ(layer->getTab(), 1);
    EXPECT_FALSE(pages(layer, "pv")->isVisible());
    EXPECT_FALSE(panel(layer)->getChildByName("dots")->isVisible());
    EXPECT_TRUE(pages(layer, "pv_special")->isVisible());
    // The title returns to the prompt while the selection stays, so the title does not tell which
    // drink is selected.
    EXPECT_EQ(text(layer, "txt_title"), localized("select_drink"));
    EXPECT_EQ(layer->getSelectedDrink()->getNameKey(), regularKey(2));
    // One tap on a pot and one on a tab have been made by now, and the count of 1 belongs to the
    // pot.
    EXPECT_EQ(effectPlays("audio/btn_default.mp3"), 1) << "only the pot sounds";

    tapNode(panel(layer)->getChildByPath("panel_btn/btn_normal"));
    EXPECT_EQ(layer->getTab(), 0);
    EXPECT_TRUE(pages(layer, "pv")->isVisible());
    EXPECT_FALSE(pages(layer, "pv_special")->isVisible());
}

TEST_F(StorehouseTest, ALockedSeasonalDrinkSendsThePlayerHome) {
    StorehouseLayer* layer = open();
    tapNode(panel(layer)->getChildByPath("panel_btn/btn_special"));
    const std::string seasonal = Drink::getChristmasDrinks().at(0).getNameKey();
    // A locked seasonal drink is not unlocked by the button as a regular one is. The press leaves
    // the storehouse and the count stays 0.
    tapNode(pot(layer, seasonal, "pv_special"));
    tapNode(selectButton(layer));
    harness().step();
    EXPECT_NE(screen<zubrel::MainLayer>(), nullptr);
    EXPECT_EQ(Drink::getDrinkByNameKey(seasonal)->getCount(), 0);
}

TEST_F(StorehouseTest, ArrowsTurnPagesAndMoveTheWhiteDot) {
    StorehouseLayer* layer = open();
    engine::Node* dot = panel(layer)->getChildByPath("dots/dot_white");
    auto* left = dynamic_cast<engine::ui::Button*>(panel(layer)->getChildByName("btn_left"));
    auto* right = dynamic_cast<engine::ui::Button*>(panel(layer)->getChildByName("btn_right"));
    // An arrow with no page to turn to is greyed.
    EXPECT_FALSE(left->isEnabled());
    EXPECT_TRUE(right->isEnabled());
    // The tap is sent to a disabled arrow on purpose, and the page may not move. The second of
    // stepping after each tap gives a page turn time to finish, so the index read is a settled
    // one.
    tapNode(left);
    harness().step(1);
    EXPECT_EQ(pages(layer, "pv")->getCurrentPageIndex(), 0);
    tapNode(right);
    harness().step(1);
    EXPECT_EQ(pages(layer, "pv")->getCurrentPageIndex(), 1);
    // The dot moves 30 for each page, so page index 1 puts it at 1 * 30.
    EXPECT_FLOAT_EQ(dot->getPositionX(), 30);
    EXPECT_TRUE(left->isEnabled());
    EXPECT_FALSE(right->isEnabled());
    tapNode(right);
    harness().step(1);
    EXPECT_EQ(pages(layer, "pv")->getCurrentPageIndex(), 1);

    // They turn the regular pages only, so the seasonal tab greys both.
    layer->showTab(1);
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(right->isEnabled());
    layer->showTab(0);
    // The left arrow works again because the regular pages still stand on the second one. The
    // visit to the seasonal tab must not turn them back.
    EXPECT_TRUE(left->isEnabled());
}

TEST_F(StorehouseTest, BackAndBuyLeaveForTheMainScreenAndTheShop) {
    open();
    harness().pressBack();
    harness().step();
    EXPECT_NE(screen<zubrel::MainLayer>(), nullptr);

    // The back key has replaced the first storehouse with the main screen, so the second way out
    // needs a new one.
    StorehouseLayer* layer = open();
    tapNode(panel(layer)->getChildByName("btn_buy"));
    harness().step();
    EXPECT_NE(screen<zubrel::ShopLayer>(), nullptr);
}

}  // namespace
