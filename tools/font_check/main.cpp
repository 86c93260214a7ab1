// font_check --font FONT [--chars TEXT] [--stamp FILE] [STRING_FILE.json...]
// Fails, listing the missing characters, when the font lacks a glyph that the string files'
// texts or the extra characters need. Writes the stamp file when the font passes.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/font_check/glyph_coverage.h"
#include "tools/string_check/string_table.h"
#include "tools/support/files.h"

// Gathers texts from the command line and the string files, reduces them to the set of characters
// they draw, and asks the font which of those it cannot map. Each stage runs only after the one
// before it succeeded, and the stamp comes last, so a run that finds a missing glyph does not
// write it. Exit status 2 means bad usage, 1 a failed check or a file that could not be read or
// written, 0 a pass.
int main(int argc, char** argv) {
    std::string fontPath;
    std::string stampPath;
    std::vector<std::string> texts;
    std::vector<std::string> stringFiles;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--font" && i + 1 < argc) {
            fontPath = argv[++i];
        } else if (arg == "--chars" && i + 1 < argc) {
            texts.emplace_back(argv[++i]);
        } else if (arg == "--stamp" && i + 1 < argc) {
            stampPath = argv[++i];
        } else if (!arg.starts_with("--")) {
            stringFiles.push_back(arg);
        } else {
            // An unknown option, or a known one given last without its value, clears the font
            // path, so the usage check below rejects the command line even if --font came earlier.
            fontPath.clear();
            break;
        }
    }
    if (fontPath.empty()) {
        std::fprintf(
            stderr, "usage: font_check --font FONT [--chars TEXT] [--stamp FILE] [FILE.json...]\n");
        return 2;
    }

    std::string error;
    for (const std::string& path : stringFiles) {
        std::vector<tools::StringEntry> entries;
        if (!tools::readStringTable(path, entries, error)) {
            std::fprintf(stderr, "font_check: %s\n", error.c_str());
            return 1;
        }
        for (const tools::StringEntry& entry : entries) {
            // Keys are left out, and a key that appears twice adds both of its values.
            texts.push_back(entry.value);
        }
    }
    std::set<char32_t> characters;
    if (!tools::charactersToCover(texts, characters)) {
        std::fprintf(stderr, "font_check: a text for %s is not UTF-8\n", fontPath.c_str());
        return 1;
    }
    std::vector<char32_t> missing;
    if (!tools::findMissingGlyphs(fontPath, characters, missing, error)) {
        std::fprintf(stderr, "font_check: %s\n", error.c_str());
        return 1;
    }
    if (!missing.empty()) {
        std::fprintf(stderr, "font_check: %s has no glyph for %s\n", fontPath.c_str(),
                     tools::describeCharacters(missing).c_str());
        return 1;
    }
    if (!stampPath.empty() && !tools::writeFile(stampPath, fontPath + "\n")) {
        std::fprintf(stderr, "font_check: cannot write %s\n", stampPath.c_str());
        return 1;
    }
    return 0;
}
