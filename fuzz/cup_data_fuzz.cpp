// libFuzzer entry: the cup data file's text must give sequences or be refused, never crash, and
// every duel turn of what it gives finds its glass.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/cup_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::vector<zubrel::CupData>> sequences;
    if (!zubrel::parseCupData(std::string_view(reinterpret_cast<const char*>(data), size),
                              sequences)) {
        return 0;
    }
    for (int sequence = 0; sequence < static_cast<int>(sequences.size()); ++sequence) {
        const bool empty = sequences[static_cast<std::size_t>(sequence)].empty();
        for (int turn = 0; turn < 3; ++turn) {
            if ((zubrel::pvpCup(sequences, sequence, turn) == nullptr) != empty) {
                __builtin_trap();
            }
        }
        if (zubrel::clampSequence(sequences, sequence) != sequence) {
            __builtin_trap();
        }
    }
    return 0;
}
