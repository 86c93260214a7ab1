// cup_data OUT.json
// Writes the duel's glass sequences (texture/sorvela2.json) from the fixed seed, after
// checking every rule; a broken rule fails the build and writes nothing.
#include <cstdio>

#include "tools/cup_data/cup_sequences.h"
#include "tools/support/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cup_data OUT.json\n");
        return 2;
    }
    const tools::CupSequences sequences = tools::generateSequences(tools::GeneratorSettings{});
    const auto problems = tools::checkSequences(sequences);
    for (const auto& problem : problems) {
        std::fprintf(stderr, "cup_data: %s\n", problem.c_str());
    }
    if (!problems.empty()) {
        return 1;
    }
    if (!tools::writeFile(argv[1], tools::sequencesJson(sequences))) {
        std::fprintf(stderr, "cup_data: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
