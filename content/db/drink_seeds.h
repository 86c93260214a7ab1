// The drink rows every schema version starts from, and the seasonal rows added later.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zubrel {

// One `drink` row as the schema scripts insert it.
struct DrinkSeed {
    int id;
    std::string_view nameKey;
    int colorR, colorG, colorB, colorA;
    int hasBubble;
    std::string_view place;
    std::string_view bgm;
    int buyable;
    int count;
    int isNew;
};

// The 17 rows of a new file, in id order.
inline constexpr std::array<DrinkSeed, 17> kDrinkSeeds{{
    {1, "cola", 101, 0, 0, 255, 0, "beach", "bgm_sea", 1, 0, 0},
    {2, "veg_juice", 0, 101, 26, 255, 0, "field", "bgm_welcome", 1, 0, 0},
    {3, "orange_juice", 255, 156, 0, 255, 0, "spring", "bgm_welcome", 0, 1, 0},
    {4, "soda", 221, 255, 255, 255, 1, "beach", "bgm_sea", 1, 0, 0},
    {5, "redbull", 255, 210, 0, 255, 1, "office", "bgm_inside", 1, 0, 0},
    {6, "milk", 255, 255, 255, 255, 0, "pasture", "bgm_pasture", 1, 0, 0},
    {7, "red_wine", 92, 0, 38, 255, 0, "bar", "bgm_crowd", 1, 0, 0},
    {8, "water", 30, 185, 229, 255, 0, "alps", "bgm_welcome", 1, 0, 0},
    {9, "soy", 26, 0, 0, 255, 0, "kitchen", "bgm_kitchen", 1, 0, 0},
    {10, "coffee", 52, 26, 3, 255, 0, "cafe", "bgm_crowd", 1, 0, 0},
    {11, "bohea", 126, 43, 13, 255, 0, "veranda", "bgm_welcome", 1, 0, 0},
    {12, "green_tea", 83, 118, 0, 255, 0, "courtyard", "bgm_welcome", 1, 0, 0},
    {13, "urine", 255, 252, 33, 255, 0, "hospital", "bgm_inside", 1, 0, 0},
    {14, "chemical", 255, 100, 220, 255, 0, "hospital", "bgm_inside", 1, 0, 0},
    {15, "gasoline", 255, 200, 68, 255, 0, "hospital", "bgm_inside", 1, 0, 0},
    {16, "mouthwash", 81, 233, 207, 255, 0, "hospital", "bgm_inside", 1, 0, 0},
    {17, "sauce", 255, 48, 57, 255, 0, "kitchen", "bgm_inside", 1, 0, 0},
}};

// The three seasonal rows with their fixed ids.
inline constexpr std::array<DrinkSeed, 3> kSeasonalDrinkSeeds{{
    {18, "champagne", 255, 177, 13, 255, 0, "party", "bgm_christmas", 0, 0, 0},
    {19, "hot_chocolate", 84, 28, 16, 255, 0, "christmas", "bgm_christmas", 0, 0, 0},
    {20, "snow_man", 255, 255, 255, 255, 0, "snow", "bgm_christmas", 0, 0, 0},
}};

// The seed row of a name, or null.
const DrinkSeed* findDrinkSeed(std::string_view nameKey);

// The row's values from name_key on, comma-separated with texts quoted; with withNew false
// the last column is left out.
std::string drinkSeedValues(const DrinkSeed& seed, bool withNew);

}  // namespace zubrel
