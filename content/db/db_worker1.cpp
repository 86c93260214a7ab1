/*
 * Builds a version-1 database: a drink table without the new column, thirteen drinks in their old
 * order and four state rows. The script is put together as one string from the shared drink seeds
 * and handed to runSchemaScript, which applies all of it or nothing.
 */
#include "content/db/db_worker1.h"

#include <array>
#include <string>
#include <string_view>

#include "content/db/drink_seeds.h"
#include "content/db/schema_script.h"
#include "engine/app/process_slot.h"

namespace zubrel {

using Slot = engine::ProcessSlot<DBWorker1>;

namespace {

// The version-1 catalog order; values as in version 2 except cola's bubbles.
constexpr std::array<std::string_view, 13> kVersion1Drinks{
    "cola",      "redbull", "coffee", "bohea", "orange_juice", "urine",    "soy",
    "green_tea", "soda",    "water",  "milk",  "red_wine",     "veg_juice"};

std::string version1Script() {
    std::string script =
        "CREATE TABLE drink(id INTEGER PRIMARY KEY,name_key TEXT,color_r INTEGER,color_g "
        "INTEGER,color_b INTEGER,color_a INTEGER,has_bubble INTEGER,place TEXT,bgm TEXT,buyable "
        "INTEGER,count INTEGER);";
    for (const auto name : kVersion1Drinks) {
        // Dereferenced unchecked, so each name in kVersion1Drinks must have a seed row. The seed
        // is a copy, which lets cola's bubbles differ here.
        DrinkSeed seed = *findDrinkSeed(name);
        if (name == "cola") {
            seed.hasBubble = 1;
        }
        // No id is given, so SQLite numbers the rows as they are inserted: redbull becomes 2 here,
        // though its seed says 5.
        script +=
            "INSERT INTO drink(name_key,color_r,color_g,color_b,color_a,has_bubble,place,bgm,"
            "buyable,count) VALUES(" +
            drinkSeedValues(seed, false) + ");";
    }
    script += "CREATE TABLE game_state(id INTEGER PRIMARY KEY, gs_key TEXT, gs_value TEXT);";
    for (const auto* row : {"('db_version','1');", "('coin','60');",
                            "('the_drink','orange_juice');", "('best_score','0');"}) {
        script += std::string("INSERT INTO game_state(gs_key, gs_value) VALUES") + row;
    }
    return script;
}

}  // namespace

DBWorker1* DBWorker1::getInstance() {
    return Slot::getOrCreate([] { return new DBWorker1(); });
}

DBWorker1::~DBWorker1() = default;

int DBWorker1::createDatabase(sqlite3* db) {
    return runSchemaScript(db, version1Script());
}

}  // namespace zubrel
