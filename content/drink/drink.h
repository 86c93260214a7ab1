// One catalog drink and the class-level catalog built from the `drink` table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace zubrel {

struct DrinkSeed;

// A drink: liquid colour, scene, music, and how many the player owns.
class Drink {
  public:
    Drink() = default;
    // A record with every field given, in table column order.
    Drink(int id, std::string nameKey, int colorR, int colorG, int colorB, int colorA,
          bool hasBubble, std::string place, std::string bgm, bool buyable, int count, int isNew);
    // The record a seed row describes.
    explicit Drink(const DrinkSeed& seed);
    virtual ~Drink() = default;
    Drink(const Drink&) = default;
    Drink& operator=(const Drink&) = default;

    int getId() const { return id_; }
    const std::string& getNameKey() const { return nameKey_; }
    int getColorR() const { return colorR_; }
    int getColorG() const { return colorG_; }
    int getColorB() const { return colorB_; }
    int getColorA() const { return colorA_; }
    bool getHasBubble() const { return hasBubble_; }
    const std::string& getPlace() const { return place_; }
    const std::string& getBgm() const { return bgm_; }
    bool getBuyable() const { return buyable_; }
    int getCount() const { return count_; }
    // The new tag: 1 while the storehouse marks the drink as newly obtained.
    int getNewTag() const { return new_; }

    // Changes the owned count in memory; save() writes it.
    void setCount(int count) { count_ = count; }
    // Changes the new tag in memory; save() writes it.
    void setNew(int isNew) { new_ = isNew; }

    // The liquid colour as r, g, b, a.
    engine::Color4B getColor() const;
    // The liquid colour without alpha.
    engine::Color3B getColor3B() const;

    // "bg/bg_" + place + ".png".
    std::string getBGName() const;
    // "tray_" + place + ".png".
    std::string getTrayName() const;
    // "audio/" + bgm + ".mp3".
    std::string getBgmName() const;
    // "btn_pot_" + name + ".png".
    std::string getPotName() const;
    // "btn_pot_" + name + "_locked.png".
    std::string getPotLockedName() const;
    // "pot_" + name + ".png".
    std::string getOldPotName() const;
    // "cs/pot/pot_" + name + ".csb".
    std::string getPotCsbName() const;

    // Writes count and new tag of this drink to the database; true when both were stored.
    bool save() const;

    // (Re)builds the catalog from the database after adding the seasonal rows; false (the
    // previous catalog kept) when the table cannot be read. A rebuild updates the drinks in
    // place, so the pointers handed out stay valid for every drink still in the table.
    static bool initDrinks();
    // Every drink by name, the one mutable copy of each.
    static std::map<std::string, Drink>& getAllDrinks();
    // Copies of the regular drinks (ids below 18) in id order, as of the last initDrinks.
    static const std::vector<Drink>& getAllSeqDrinks();
    // Copies of the seasonal drinks (ids 18 and up) in id order, as of the last initDrinks.
    static const std::vector<Drink>& getChristmasDrinks();
    // The drink of that name in the catalog, or null; valid as long as the drink stays in the
    // table, across rebuilds.
    static Drink* getDrinkByNameKey(const std::string& nameKey);
    // The drink of that name, else orange juice from the catalog, else orange juice's seed
    // record: a drink to draw with even when the catalog is empty or the name is unknown.
    static Drink* getDrinkOrDefault(const std::string& nameKey);
    // A random buyable drink, owned or not; null when none is buyable.
    static Drink* getDrinkRandom();
    // True when every drink in the catalog has a count of 1 or more.
    static bool isAllDrinksCollected();
    // Add the seasonal rows; each succeeds once per file and fails harmlessly afterwards.
    static bool insertChampagne();
    static bool insertHotChocolate();
    static bool insertSnowWater();

  private:
    int id_ = 0;
    std::string nameKey_;
    int colorR_ = 0;
    int colorG_ = 0;
    int colorB_ = 0;
    int colorA_ = 255;
    bool hasBubble_ = false;
    std::string place_;
    std::string bgm_;
    bool buyable_ = true;
    int count_ = 0;
    int new_ = 0;
};

}  // namespace zubrel
