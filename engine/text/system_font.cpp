/*
 * Asks fontconfig for the best match to a bold sans-serif pattern and returns its file path, empty
 * when a step fails.
 */
#include "engine/text/system_font.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

std::string systemSansFontFile() {
    // This configuration belongs to the function, which has to destroy it before returning.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return {};
    }
    std::string path;
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold")));
    if (wanted && FcConfigSubstitute(config, wanted.get(), FcMatchPattern)) {
        FcDefaultSubstitute(wanted.get());
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(config, wanted.get(), &result));
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
            // The string belongs to the matched pattern, so it is copied before that pattern is
            // destroyed.
            path = reinterpret_cast<const char*>(file);
        }
    }
    FcConfigDestroy(config);
    return path;
}

}  // namespace engine
