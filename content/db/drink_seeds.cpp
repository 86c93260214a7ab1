/*
 * Looks up drink seeds by name, in the regular table first and then in the seasonal one, and turns
 * a seed into the value list of an INSERT.
 */
#include "content/db/drink_seeds.h"

#include <span>

#include "engine/base/log.h"

namespace zubrel {

namespace {

const DrinkSeed* findIn(std::span<const DrinkSeed> table, std::string_view nameKey) {
    for (const auto& seed : table) {
        if (seed.nameKey == nameKey) {
            return &seed;
        }
    }
    return nullptr;
}

}  // namespace

const DrinkSeed* findDrinkSeed(std::string_view nameKey) {
    const DrinkSeed* seed = findIn(kDrinkSeeds, nameKey);
    return seed != nullptr ? seed : findIn(kSeasonalDrinkSeeds, nameKey);
}

std::string drinkSeedValues(const DrinkSeed& seed, bool withNew) {
    // Water gives 'water',30,185,229,255,0,'alps','bgm_welcome',1,0 and, with withNew, a further
    // ,0. Texts are quoted without escaping, so a seed text must not contain a single quote.
    std::string values = engine::formatString(
        "'%.*s',%d,%d,%d,%d,%d,'%.*s','%.*s',%d,%d", static_cast<int>(seed.nameKey.size()),
        seed.nameKey.data(), seed.colorR, seed.colorG, seed.colorB, seed.colorA, seed.hasBubble,
        static_cast<int>(seed.place.size()), seed.place.data(), static_cast<int>(seed.bgm.size()),
        seed.bgm.data(), seed.buyable, seed.count);
    if (withNew) {
        values += engine::formatString(",%d", seed.isNew);
    }
    return values;
}

}  // namespace zubrel
