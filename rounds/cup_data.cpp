/*
 * Keeps the duel's sequences and their loaded flag in one process slot, so both are dropped
 * together and the flag cannot outlive the data.
 */
#include "rounds/cup_data.h"

#include "engine/app/process_slot.h"

namespace zubrel {
namespace {

struct CupTable {
    std::vector<std::vector<CupData>> sequences;
    bool loaded = false;
};

CupTable& table() {
    return *engine::ProcessSlot<CupTable>::getOrCreate([] { return new CupTable(); });
}

}  // namespace

std::vector<std::vector<CupData>>& cupList() {
    return table().sequences;
}

bool& cupListLoaded() {
    return table().loaded;
}

}  // namespace zubrel
