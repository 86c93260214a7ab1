// The class-level catalog of Drink: built from the `drink` table, handed out by name.
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "content/db/db_manager.h"
#include "content/db/drink_seeds.h"
#include "content/db/statement.h"
#include "content/drink/drink.h"
#include "engine/app/process_slot.h"
#include "engine/base/log.h"

namespace zubrel {

namespace {

// Ids from here on are seasonal drinks.
constexpr int kFirstSeasonalId = 18;
// Serves both as a catalog key and as a seed name. It must stay the name of a seed, because
// getDrinkOrDefault dereferences the result of looking it up.
constexpr const char* kDefaultDrink = "orange_juice";

// `all` owns the drinks that callers change. The two vectors hold copies, so a setCount on a drink
// from `all` does not show in them until the next initDrinks. buyableNames holds keys that
// getDrinkRandom looks up in `all`.
struct Catalog {
    std::map<std::string, Drink> all;
    std::vector<Drink> regular;
    std::vector<Drink> seasonal;
    std::vector<std::string> buyableNames;
};

// Made on first use, so lookups made before initDrinks find an empty catalog rather than none.
Catalog& catalog() {
    return *engine::ProcessSlot<Catalog>::getOrCreate([] { return new Catalog(); });
}

// Once the row is in the table a refusal is the normal outcome, so the failure is logged and the
// callers in initDrinks ignore it.
bool insertSeasonal(const DrinkSeed& seed) {
    const std::string sql =
        "INSERT into drink(id,name_key,color_r,color_g,color_b,color_a,has_bubble,place,bgm,"
        "buyable,count,new) VALUES (" +
        std::to_string(seed.id) + "," + drinkSeedValues(seed, true) + ")";
    engine::log("%s", sql.c_str());
    char* error = nullptr;
    const int rc = sqlite3_exec(DBManager::getInstance()->getWritableDatabase(), sql.c_str(),
                                nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // SQLite can fail without producing a message, which leaves the pointer null; the text for
        // the result code is logged then. A message that was produced belongs to the caller, and
        // sqlite3_free accepts null.
        engine::log("exec fail:%s", error != nullptr ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return false;
    }
    engine::log("success");
    return true;
}

// Reads by position from a SELECT *, so the table's column order must match the constructor's: id
// first, new last. A column inserted in between would shift every field after it.
Drink drinkFromRow(const Statement& row) {
    return Drink(row.columnInt(0), row.columnText(1), row.columnInt(2), row.columnInt(3),
                 row.columnInt(4), row.columnInt(5), row.columnInt(6) != 0, row.columnText(7),
                 row.columnText(8), row.columnInt(9) != 0, row.columnInt(10), row.columnInt(11));
}

}  // namespace

bool Drink::insertChampagne() {
    return insertSeasonal(kSeasonalDrinkSeeds[0]);
}
bool Drink::insertHotChocolate() {
    return insertSeasonal(kSeasonalDrinkSeeds[1]);
}
bool Drink::insertSnowWater() {
    return insertSeasonal(kSeasonalDrinkSeeds[2]);
}

// The seasonal rows go in before the SELECT so that the same call already reads them. Rows are
// collected in a separate catalog and merged only after the read has reached its end.
bool Drink::initDrinks() {
    insertChampagne();
    insertHotChocolate();
    insertSnowWater();

    Statement rows(DBManager::getInstance()->getWritableDatabase(),
                   "SELECT * FROM drink ORDER BY id;");
    if (!rows.ok()) {
        return false;
    }
    Catalog fresh;
    int rc = rows.step();
    for (; rc == SQLITE_ROW; rc = rows.step()) {
        Drink drink = drinkFromRow(rows);
        if (drink.getBuyable()) {
            fresh.buyableNames.push_back(drink.getNameKey());
        }
        (drink.getId() < kFirstSeasonalId ? fresh.regular : fresh.seasonal).push_back(drink);
        // emplace ignores a name that is already present. Should two rows share a name, the one
        // with the lower id stays in the map because the rows arrive in id order, while both enter
        // the vectors.
        fresh.all.emplace(drink.getNameKey(), std::move(drink));
    }
    if (rc != SQLITE_DONE) {
        // A read that breaks off midway keeps the previous catalog rather than half of one.
        engine::log("exec fail:%s", rows.errorText().c_str());
        return false;
    }
    Catalog& current = catalog();
    // Rebuilt in place: a drink that stays in the table keeps its address, so the Drink* that
    // screens and glasses hold still names it, with the fresh values.
    for (auto it = current.all.begin(); it != current.all.end();) {
        // erase returns the following iterator, which keeps the loop valid. A Drink* to a drink
        // erased here dangles from now on.
        it = fresh.all.count(it->first) > 0 ? std::next(it) : current.all.erase(it);
    }
    for (auto& [key, drink] : fresh.all) {
        // Assigns into the existing entry, or creates one for a new name. Counts and tags changed
        // in memory but not saved are replaced by the table's values.
        current.all[key] = std::move(drink);
    }
    // The vectors are replaced whole, so pointers to their elements do not survive a rebuild as
    // those into the map do.
    current.regular = std::move(fresh.regular);
    current.seasonal = std::move(fresh.seasonal);
    current.buyableNames = std::move(fresh.buyableNames);
    return true;
}

std::map<std::string, Drink>& Drink::getAllDrinks() {
    return catalog().all;
}

const std::vector<Drink>& Drink::getAllSeqDrinks() {
    return catalog().regular;
}

const std::vector<Drink>& Drink::getChristmasDrinks() {
    return catalog().seasonal;
}

// The pointer leads to the catalog's own drink, so a change made through it is seen by everyone
// who looks up that name.
Drink* Drink::getDrinkByNameKey(const std::string& nameKey) {
    auto& all = catalog().all;
    const auto found = all.find(nameKey);
    return found != all.end() ? &found->second : nullptr;
}

Drink* Drink::getDrinkOrDefault(const std::string& nameKey) {
    if (Drink* drink = getDrinkByNameKey(nameKey)) {
        return drink;
    }
    if (Drink* drink = getDrinkByNameKey(kDefaultDrink)) {
        return drink;
    }
    // Made again after the process reset, as the catalog is.
    struct Fallback {
        Drink drink{*findDrinkSeed(kDefaultDrink)};
    };
    // One shared object for the process, outside the catalog: changes to it do not show in
    // getAllDrinks.
    return &engine::ProcessSlot<Fallback>::getOrCreate([] { return new Fallback(); })->drink;
}

Drink* Drink::getDrinkRandom() {
    const auto& names = catalog().buyableNames;
    if (names.empty()) {
        return nullptr;
    }
    // The empty check above also keeps the modulo from dividing by zero. With 3 names, a draw of 7
    // picks index 1.
    return getDrinkByNameKey(names[static_cast<std::size_t>(lrand48()) % names.size()]);
}

// Stops at the first drink not owned. An empty catalog has none, so it answers true.
bool Drink::isAllDrinksCollected() {
    for (const auto& [name, drink] : catalog().all) {
        if (drink.getCount() < 1) {
            return false;
        }
    }
    return true;
}

}  // namespace zubrel
