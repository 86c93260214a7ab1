/*
 * Builds two SQL scripts that lead to the same version-2 layout: one fills an empty file, the
 * other brings a version-1 file up to it. Both take their drink rows from the shared seeds and run
 * through runSchemaScript, so a failure leaves the file as it was. The tables of added drinks and
 * state keys must cover what the seeds hold beyond version 1, or upgraded files would lack rows
 * that new ones have.
 */
#include "content/db/db_worker2.h"

#include <array>
#include <string>
#include <string_view>

#include "content/db/drink_seeds.h"
#include "content/db/schema_script.h"
#include "engine/app/process_slot.h"
#include "engine/base/log.h"

namespace zubrel {

using Slot = engine::ProcessSlot<DBWorker2>;

namespace {

// Ends before the values, so that creation can add VALUES(...) and the upgrade a SELECT with a
// condition.
constexpr std::string_view kDrinkInsert =
    "INSERT INTO drink(name_key,color_r,color_g,color_b,color_a,has_bubble,place,bgm,buyable,"
    "count,new)";

struct StateSeed {
    std::string_view key;
    std::string_view value;
};

// Numbers are kept as text because gs_value is a TEXT column.
constexpr std::array<StateSeed, 7> kStateSeeds{{{"db_version", "2"},
                                                {"coin", "60"},
                                                {"play_count", "0"},
                                                {"the_drink", "orange_juice"},
                                                {"best_score", "0"},
                                                {"state_num", "0"},
                                                {"now_day", "0"}}};

// Drinks and game_state rows that version 1 lacks.
constexpr std::array<std::string_view, 4> kDrinksAddedInVersion2{"chemical", "gasoline",
                                                                 "mouthwash", "sauce"};
constexpr std::array<std::string_view, 3> kStateKeysAddedInVersion2{"play_count", "state_num",
                                                                    "now_day"};

std::string creationScript() {
    std::string script =
        "CREATE TABLE drink(id INTEGER PRIMARY KEY,name_key TEXT,color_r INTEGER,color_g "
        "INTEGER,color_b INTEGER,color_a INTEGER,has_bubble INTEGER,place TEXT,bgm TEXT,buyable "
        "INTEGER,count INTEGER,new INTEGER);";
    for (const auto& seed : kDrinkSeeds) {
        // The seed's id is not inserted; the order of the table alone makes cola 1 and sauce 17 in
        // an empty file.
        script += std::string(kDrinkInsert) + " VALUES(" + drinkSeedValues(seed, true) + ");";
    }
    script += "CREATE TABLE game_state(id INTEGER PRIMARY KEY, gs_key TEXT, gs_value TEXT);";
    for (const auto& row : kStateSeeds) {
        script += "INSERT INTO game_state(gs_key, gs_value) VALUES('" + std::string(row.key) +
                  "','" + std::string(row.value) + "');";
    }
    return script;
}

// Besides the version number, a version-1 file gets what version 2 creates, so later code
// (seasonal drinks, the new tag, the round counter) finds the same layout as in a new file.
std::string upgradeScript() {
    // DBManager compares the version read back with its kCurrentVersion, so the two must change
    // together.
    std::string script = "UPDATE game_state SET gs_value='2' WHERE gs_key='db_version';";
    // Has to come before the drink inserts, which name this column. Rows already there read 0 in
    // it. On a file that has the column the statement fails, and the whole upgrade with it.
    script += "ALTER TABLE drink ADD COLUMN new INTEGER DEFAULT 0;";
    for (const auto name : kDrinksAddedInVersion2) {
        // The condition skips a drink that is already there, so none is doubled. On a file with
        // the thirteen version-1 rows, chemical gets id 14, as in a new file.
        script +=
            std::string(kDrinkInsert) + " SELECT " + drinkSeedValues(*findDrinkSeed(name), true) +
            " WHERE NOT EXISTS(SELECT 1 FROM drink WHERE name_key='" + std::string(name) + "');";
    }
    for (const auto key : kStateKeysAddedInVersion2) {
        // The key goes in twice, once as the inserted value and once in the test; an existing row
        // keeps its value.
        script += engine::formatString(
            "INSERT INTO game_state(gs_key, gs_value) SELECT '%.*s','0' WHERE NOT EXISTS(SELECT 1 "
            "FROM game_state WHERE gs_key='%.*s');",
            static_cast<int>(key.size()), key.data(), static_cast<int>(key.size()), key.data());
    }
    return script;
}

}  // namespace

DBWorker2* DBWorker2::getInstance() {
    return Slot::getOrCreate([] { return new DBWorker2(); });
}

DBWorker2::~DBWorker2() = default;

int DBWorker2::createDatabase(sqlite3* db) {
    return runSchemaScript(db, creationScript());
}

int DBWorker2::updateDatabase(sqlite3* db) {
    return runSchemaScript(db, upgradeScript());
}

}  // namespace zubrel
