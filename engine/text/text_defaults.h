// What texts laid out from now on start from when they name nothing else.
#pragma once

#include <string>

#include "engine/text/line_breaks.h"

namespace engine {

// Part of the process state: the process reset brings back the empty system font and the root
// locale's line breaking, so no earlier start-up's language shapes a later text. Main thread only.
struct TextDefaults {
    // The font file standing in for system fonts and for glyphs a label's font lacks.
    std::string systemFontFile;
    LineBreakStyle lineBreaks;

    static TextDefaults* getInstance();
};

}  // namespace engine
