/*
 * Builds a drink record from plain fields or a seed row, derives its colours and resource paths
 * from those fields, and writes the two changeable ones back to the `drink` table. The path
 * getters only join text and do not check that the file exists. Setters touch memory alone, so a
 * changed count or new tag reaches the table when save() runs saveColumn for both columns. Rows
 * are matched by name_key, not by id.
 */
#include "content/drink/drink.h"

#include <cstdint>

#include "content/db/db_manager.h"
#include "content/db/drink_seeds.h"
#include "content/db/statement.h"
#include "engine/base/log.h"

namespace zubrel {

namespace {

// Clamps instead of wrapping: 300 becomes 255 and -5 becomes 0, where a bare cast would turn 300
// into 44.
uint8_t component(int value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Sets one integer column of the drink's rows; the log shows the statement with its values.
bool saveColumn(const char* column, int value, const std::string& nameKey) {
    engine::log("%s", engine::formatString("UPDATE drink SET %s=%d WHERE name_key='%s';", column,
                                           value, nameKey.c_str())
                          .c_str());
    // A SQLite parameter can stand for a value but not for a column name, so the column is joined
    // into the text and must be a name fixed in code. The value and the key are bound, so a quote
    // in the key cannot end the SQL text.
    Statement update(DBManager::getInstance()->getWritableDatabase(),
                     std::string("UPDATE drink SET ") + column + "=? WHERE name_key=?;");
    // The first failing step ends the chain, so the update never runs with a parameter unbound. An
    // UPDATE that matches no row also finishes without error and counts as saved.
    if (update.bind(1, value) && update.bind(2, nameKey) && update.run()) {
        return true;
    }
    engine::log("exec fail:%s", update.errorText().c_str());
    return false;
}

}  // namespace

Drink::Drink(int id, std::string nameKey, int colorR, int colorG, int colorB, int colorA,
             bool hasBubble, std::string place, std::string bgm, bool buyable, int count, int isNew)
    : id_(id),
      nameKey_(std::move(nameKey)),
      colorR_(colorR),
      colorG_(colorG),
      colorB_(colorB),
      colorA_(colorA),
      hasBubble_(hasBubble),
      place_(std::move(place)),
      bgm_(std::move(bgm)),
      buyable_(buyable),
      count_(count),
      new_(isNew) {}

// Seed flags are integers, and any nonzero value reads as true.
Drink::Drink(const DrinkSeed& seed)
    : Drink(seed.id, std::string(seed.nameKey), seed.colorR, seed.colorG, seed.colorB, seed.colorA,
            seed.hasBubble != 0, std::string(seed.place), std::string(seed.bgm), seed.buyable != 0,
            seed.count, seed.isNew) {}

engine::Color4B Drink::getColor() const {
    return {component(colorR_), component(colorG_), component(colorB_), component(colorA_)};
}

engine::Color3B Drink::getColor3B() const {
    return {component(colorR_), component(colorG_), component(colorB_)};
}

std::string Drink::getBGName() const {
    return "bg/bg_" + place_ + ".png";
}
std::string Drink::getTrayName() const {
    return "tray_" + place_ + ".png";
}
std::string Drink::getBgmName() const {
    return "audio/" + bgm_ + ".mp3";
}
std::string Drink::getPotName() const {
    return "btn_pot_" + nameKey_ + ".png";
}
std::string Drink::getPotLockedName() const {
    return "btn_pot_" + nameKey_ + "_locked" + ".png";
}
std::string Drink::getOldPotName() const {
    return "pot_" + nameKey_ + ".png";
}
std::string Drink::getPotCsbName() const {
    return "cs/pot/pot_" + nameKey_ + ".csb";
}

// Both results are taken before they are combined, so a failed count does not keep the new tag
// from being written. These are two separate statements, so one column can be stored without the
// other.
bool Drink::save() const {
    const bool countSaved = saveColumn("count", count_, nameKey_);
    const bool newSaved = saveColumn("new", new_, nameKey_);
    return countSaved && newSaved;
}

}  // namespace zubrel
