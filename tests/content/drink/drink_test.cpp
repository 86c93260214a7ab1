/*
 * Checks the drink catalogue that Drink::initDrinks builds from the drink table, and what it does
 * when the table is empty or cannot be read. Rows become records in initDrinks, and save writes a
 * changed record back to its row. The catalogue is shared by the whole process: a map by name key
 * gives out the records themselves, while the lists hold copies that catch up only at the next
 * initDrinks. The database must be open before initDrinks, so DrinkTest opens it in SetUp, and the
 * test of an upgraded file first writes the old file and then opens it.
 */
#include "content/drink/drink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/db/db_manager.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::DatabaseTest;
using zubrel::Drink;

// Keeps the order of the list, so comparing with range checks the sequence as well as the members.
std::vector<int> ids(const std::vector<Drink>& drinks) {
    std::vector<int> result;
    for (const auto& drink : drinks) {
        result.push_back(drink.getId());
    }
    return result;
}

// Both ends are included: range(18, 20) gives 18, 19, 20. A last below first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> result;
    for (int id = first; id <= last; ++id) {
        result.push_back(id);
    }
    return result;
}

class DrinkTest : public DatabaseTest {
  protected:
    // Only opens the database; the tests call initDrinks themselves, because its first run on a
    // new file is one of the things checked.
    void SetUp() override { zubrel::DBManager::getInstance()->initDatabase(); }

    int execFailures() const {
        return static_cast<int>(std::count_if(
            log_.lines().begin(), log_.lines().end(),
            [](const std::string& line) { return line.rfind("exec fail:", 0) == 0; }));
    }
};

TEST_F(DrinkTest, SeasonalRowsAreAddedOnceAcrossStarts) {
    ASSERT_TRUE(Drink::initDrinks());
    // The 17 ordinary drinks of a new database plus the three seasonal ones that initDrinks
    // inserts.
    EXPECT_EQ(queryInt("SELECT count(*) FROM drink"), 20);
    EXPECT_EQ(execFailures(), 0);
    EXPECT_TRUE(log_.contains(
        "INSERT into drink(id,name_key,color_r,color_g,color_b,color_a,has_bubble,place,bgm,"
        "buyable,count,new) VALUES (18,'champagne',255,177,13,255,0,'party','bgm_christmas',0,0,"
        "0)"));
    // The ordinary list leaves the seasonal ids 18 to 20 out, though the map below holds all 20.
    EXPECT_EQ(ids(Drink::getAllSeqDrinks()), range(1, 17));
    EXPECT_EQ(ids(Drink::getChristmasDrinks()), range(18, 20));
    EXPECT_EQ(Drink::getAllDrinks().size(), 20U);

    // An owned seasonal drink keeps its count when a later start tries the insert again.
    Drink::getDrinkByNameKey("champagne")->setCount(1);
    ASSERT_TRUE(Drink::getDrinkByNameKey("champagne")->save());
    restartDatabase();
    log_.clear();

    ASSERT_TRUE(Drink::initDrinks());
    EXPECT_EQ(queryInt("SELECT count(*) FROM drink"), 20);
    // These failures are expected: each of the three seasonal inserts meets its existing row and
    // is refused, which is what protects the saved count.
    EXPECT_EQ(execFailures(), 3);
    EXPECT_EQ(Drink::getDrinkByNameKey("champagne")->getCount(), 1);
    EXPECT_EQ(ids(Drink::getChristmasDrinks()), range(18, 20));
}

TEST_F(DrinkTest, RecordsCarryTheirRowValues) {
    ASSERT_TRUE(Drink::initDrinks());
    const Drink* orange = Drink::getDrinkByNameKey("orange_juice");
    ASSERT_NE(orange, nullptr);
    EXPECT_EQ(orange->getId(), 3);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(orange->getColor(), (engine::Color4B{255, 156, 0, 255}));
    EXPECT_EQ(orange->getColor3B(), (engine::Color3B{255, 156, 0}));
    EXPECT_FALSE(orange->getBuyable());
    // Orange juice is owned from the start although it cannot be bought.
    EXPECT_EQ(orange->getCount(), 1);
    EXPECT_TRUE(Drink::getDrinkByNameKey("soda")->getHasBubble());
    EXPECT_FALSE(Drink::getDrinkByNameKey("cola")->getHasBubble());
    EXPECT_EQ(Drink::getDrinkByNameKey("no_such_drink"), nullptr);
}

// Needs no database, as the names are put together from the record's own fields. The last three
// constructor arguments are buyable, count and new.
TEST(DrinkNames, ResourceNamesFollowPlaceBgmAndName) {
    const Drink orange(3, "orange_juice", 255, 156, 0, 255, false, "spring", "bgm_welcome", false,
                       1, 0);
    const Drink soda(4, "soda", 221, 255, 255, 255, true, "beach", "bgm_sea", true, 0, 0);
    const Drink cola(1, "cola", 101, 0, 0, 255, false, "beach", "bgm_sea", true, 0, 0);
    EXPECT_EQ(orange.getBGName(), "bg/bg_spring.png");
    EXPECT_EQ(orange.getTrayName(), "tray_spring.png");
    EXPECT_EQ(orange.getPotLockedName(), "btn_pot_orange_juice_locked.png");
    EXPECT_EQ(orange.getPotName(), "btn_pot_orange_juice.png");
    EXPECT_EQ(orange.getOldPotName(), "pot_orange_juice.png");
    EXPECT_EQ(orange.getPotCsbName(), "cs/pot/pot_orange_juice.csb");
    EXPECT_EQ(soda.getBGName(), "bg/bg_beach.png");
    // The background follows the place and not the drink: soda and cola are both at the beach and
    // share one picture.
    EXPECT_EQ(cola.getBGName(), "bg/bg_beach.png");
    EXPECT_EQ(cola.getBgmName(), "audio/bgm_sea.mp3");
}

TEST_F(DrinkTest, SavedCountShowsInTheMapAtOnceAndInTheListsAfterARebuild) {
    ASSERT_TRUE(Drink::initDrinks());
    Drink* cola = Drink::getDrinkByNameKey("cola");
    cola->setCount(2);
    cola->setNew(1);
    ASSERT_TRUE(cola->save());
    // save logs one UPDATE for the count and another for the new tag, each finding its row by name
    // key.
    EXPECT_TRUE(log_.contains("UPDATE drink SET count=2 WHERE name_key='cola';"));
    EXPECT_TRUE(log_.contains("UPDATE drink SET new=1 WHERE name_key='cola';"));

    EXPECT_EQ(Drink::getAllDrinks().at("cola").getCount(), 2);
    // Cola has id 1 and so comes first in the list. Its copy there still shows the old 0 until
    // initDrinks runs again.
    EXPECT_EQ(Drink::getAllSeqDrinks().front().getCount(), 0) << "lists are copies";

    ASSERT_TRUE(Drink::initDrinks());
    EXPECT_EQ(Drink::getAllSeqDrinks().front().getCount(), 2);
    EXPECT_EQ(Drink::getAllSeqDrinks().front().getNewTag(), 1);
    EXPECT_EQ(queryInt("SELECT count FROM drink WHERE name_key = 'cola'"), 2);
}

TEST_F(DrinkTest, AHeldDrinkStaysTheCatalogsDrinkAcrossARebuild) {
    ASSERT_TRUE(Drink::initDrinks());
    Drink* held = Drink::getDrinkByNameKey("cola");
    ASSERT_NE(held, nullptr);
    // Another copy stores a new count, as the storehouse or the shop would.
    Drink stored = *held;
    // The copy is an object apart from the held one, so the 5 can reach held only by way of the
    // database.
    stored.setCount(5);
    ASSERT_TRUE(stored.save());
    ASSERT_TRUE(Drink::initDrinks());
    // The same address is required: a rebuild must update records in place, or pointers kept by
    // callers would dangle.
    EXPECT_EQ(Drink::getDrinkByNameKey("cola"), held);
    EXPECT_EQ(held->getCount(), 5) << "the held drink shows the rebuilt values";
    EXPECT_EQ(held->getNameKey(), "cola");
}

TEST_F(DrinkTest, RandomDrawCoversTheBuyableDrinksOnly) {
    ASSERT_TRUE(Drink::initDrinks());
    // Fixes the seed of the drand48 family, so that draws taken from it repeat in every run.
    srand48(42);
    std::set<std::string> drawn;
    // With 16 drinks drawn evenly, each would come up about 125 times in 2000 draws, so missing
    // one by chance is practically ruled out.
    for (int i = 0; i < 2000; ++i) {
        const Drink* drink = Drink::getDrinkRandom();
        ASSERT_NE(drink, nullptr);
        drawn.insert(drink->getNameKey());
    }
    // 20 drinks less the three seasonal ones and orange juice, none of which can be bought.
    EXPECT_EQ(drawn.size(), 16U);
    for (const char* never : {"orange_juice", "champagne", "hot_chocolate", "snow_man"}) {
        EXPECT_EQ(drawn.count(never), 0U) << never;
    }
}

TEST_F(DrinkTest, AllCollectedOnlyWhenEveryDrinkIsOwned) {
    ASSERT_TRUE(Drink::initDrinks());
    EXPECT_FALSE(Drink::isAllDrinksCollected());
    // The loop variable refers to the map's own records. Nothing is saved, so the answer has to
    // come from memory and not from the table.
    for (auto& [name, drink] : Drink::getAllDrinks()) {
        if (name != "snow_man") {
            drink.setCount(1);
        }
    }
    EXPECT_FALSE(Drink::isAllDrinksCollected());
    // The last missing drink completes the collection; a count above 1 is as good as 1.
    Drink::getDrinkByNameKey("snow_man")->setCount(3);
    EXPECT_TRUE(Drink::isAllDrinksCollected());
}

TEST_F(DrinkTest, UnreadableDatabaseKeepsThePreviousCatalog) {
    ASSERT_TRUE(Drink::initDrinks());
    // From here on reads of the database fail, while the catalogue built before is still in
    // memory.
    zubrel::DBManager::getInstance()->setDatabaseKey("wrong-key");

    EXPECT_FALSE(Drink::initDrinks());

    EXPECT_EQ(Drink::getAllDrinks().size(), 20U);
    EXPECT_NE(Drink::getDrinkRandom(), nullptr);
}

TEST_F(DrinkTest, EmptyCatalogDrawsNothingAndFallsBackToOrangeJuice) {
    sqlite3* db = openSeparately();
    // The new table has only an id column, so the seasonal inserts, which name other columns, are
    // refused and it stays empty.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE drink; CREATE TABLE drink(id INTEGER PRIMARY KEY);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // An empty table still counts as success, unlike the unreadable database above, which returns
    // false and keeps the old records.
    ASSERT_TRUE(Drink::initDrinks());
    ASSERT_TRUE(Drink::getAllDrinks().empty());

    EXPECT_EQ(Drink::getDrinkRandom(), nullptr);
    const Drink* fallback = Drink::getDrinkOrDefault("cola");
    ASSERT_NE(fallback, nullptr);
    // With no records to choose from, the fallback must come from outside the map, yet carry the
    // same place and colour as the orange juice row.
    EXPECT_EQ(fallback->getNameKey(), "orange_juice");
    EXPECT_EQ(fallback->getBGName(), "bg/bg_spring.png");
    EXPECT_EQ(fallback->getColor(), (engine::Color4B{255, 156, 0, 255}));
}

TEST_F(DrinkTest, UnknownStoredDrinkFallsBackToTheCatalogsOrangeJuice) {
    ASSERT_TRUE(Drink::initDrinks());
    EXPECT_EQ(Drink::getDrinkOrDefault("soda"), Drink::getDrinkByNameKey("soda"));
    // Comparing pointers shows that the catalogue's own record is returned when there is one, so
    // changes to it reach the map.
    EXPECT_EQ(Drink::getDrinkOrDefault("retired_drink"), Drink::getDrinkByNameKey("orange_juice"));
}

// Not derived from DrinkTest, whose SetUp would create a current database before the old file
// could be written.
class UpgradedDrinkTest : public DatabaseTest {};

TEST_F(UpgradedDrinkTest, UpgradedFileBehavesLikeACreatedOne) {
    writeVersion1File();
    zubrel::DBManager::getInstance()->initDatabase();

    ASSERT_TRUE(Drink::initDrinks());
    EXPECT_EQ(Drink::getAllDrinks().size(), 20U);
    EXPECT_EQ(ids(Drink::getChristmasDrinks()), range(18, 20));
    Drink* sauce = Drink::getDrinkByNameKey("sauce");
    ASSERT_NE(sauce, nullptr);
    // Saving the tag and reading it back through SQL shows that the upgraded table has a working
    // new column.
    sauce->setNew(1);
    EXPECT_TRUE(sauce->save());
    EXPECT_EQ(queryInt("SELECT new FROM drink WHERE name_key = 'sauce'"), 1);
}

}  // namespace
