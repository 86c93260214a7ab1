// The glass sequences of the duel: generated from a seed, written as JSON and checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One glass of a sequence, as the data file stores it.
struct CupEntry {
    int type = 1;  // 1 rectangle, 2 trapezoid, 3 triangle goblet, 4 round cup
    double width = 0;
    double height = 0;
    double redLine = 0;    // rectangles: only non-zero matters
    double cupHeight = 0;  // stem of goblets and round cups
};

// A list of sequences; entry k of a sequence is the glass after k successful turns.
using CupSequences = std::vector<std::vector<CupEntry>>;

// What the game's data file holds: how many sequences, how long, and the seed.
struct GeneratorSettings {
    uint32_t seed = 20170101;
    int sequences = 12;
    int length = 80;
};

// The sequences for these settings; the same settings always give the same glasses. Each
// sequence opens with three rectangles, as a round in the other modes does.
CupSequences generateSequences(const GeneratorSettings& settings);

// The data file's text: an array of sequences of objects, one glass per line.
std::string sequencesJson(const CupSequences& sequences);

// Every broken rule, one line each ("sequence 3, cup 17: ..."); empty when the list is good.
// Rules: at least `minSequences` sequences of at least `minLength` glasses; known types;
// sizes within the ranges of the random glasses; rectangles with lines; the red line 20 to 75
// below the rim, and above the bowl's centre for a round cup.
std::vector<std::string> checkSequences(const CupSequences& sequences, int minSequences = 10,
                                        int minLength = 60);

}  // namespace tools
