// The duel's glass sequences as the cup data file "texture/sorvela2.json" gives them.
#pragma once

#include <string_view>
#include <vector>

namespace zubrel {

// One glass of a duel sequence.
struct CupData {
    int type = 0;  // 1 rectangle, 2 trapezoid, 3 triangle goblet, any other value round cup
    float width = 0;
    float height = 0;
    float redLine = 0;  // rectangles: only zero or non-zero matters
    float cupHeight = 0;
};

// The width a round cup gets on loading: narrower than 150 gains 100, from 150 to below 200
// gains 50, so that its bowl holds the drink.
inline float loadedRoundCupWidth(float width) {
    if (width < 150) {
        return width + 100;
    }
    return width < 200 ? width + 50 : width;
}

// Parses the data file's text; round cups narrower than 150 gain 100 of width, from 150 to
// below 200 they gain 50. False (and `out` left empty) when the text is not an array of
// arrays of glasses with numeric members.
bool parseCupData(std::string_view json, std::vector<std::vector<CupData>>& out);

// The glass for a duel turn: entry `successCount` of sequence `sequence`, wrapping round to
// the start when the player outlasts the sequence. Null when there is no such sequence or it
// is empty.
const CupData* pvpCup(const std::vector<std::vector<CupData>>& list, int sequence,
                      int successCount);

// The sequence index clamped to the existing sequences; -1 when there are none.
int clampSequence(const std::vector<std::vector<CupData>>& list, int sequence);

}  // namespace zubrel
