// atlas_pack --sheet OUT.png --plist OUT.plist [--max-size N] FRAME.png...
// Frames are named by their file names; the sheet is named in the atlas by its file name.
// With no frames the atlas is empty and its sheet a small transparent picture.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/atlas_pack/atlas_packer.h"
#include "tools/atlas_pack/atlas_plist.h"
#include "tools/support/files.h"

namespace {

// Exit code 2 marks a wrong command line; failures while loading, packing or writing return 1.
int usage() {
    std::fprintf(
        stderr,
        "usage: atlas_pack --sheet OUT.png --plist OUT.plist [--max-size N] FRAME.png...\n");
    return 2;
}

}  // namespace

// Both outputs are written only after every picture has loaded and been packed, so an earlier
// failure leaves existing files alone. The sheet goes first, and it stays on disk if writing the
// list then fails.
int main(int argc, char** argv) {
    std::string sheetPath;
    std::string plistPath;
    int maxSize = 4096;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without a value, fails this test and falls to the "--" branch,
        // which prints the usage.
        if ((arg == "--sheet" || arg == "--plist" || arg == "--max-size") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--sheet") {
                sheetPath = value;
            } else if (arg == "--plist") {
                plistPath = value;
            } else {
                // atoi gives 0 for text that is not a number, and the check for less than 16 then
                // turns it away.
                maxSize = std::atoi(value.c_str());
            }
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            inputs.push_back(arg);
        }
    }
    // 16 is the smallest side the packer tries; below it there would be no candidate size at all.
    if (sheetPath.empty() || plistPath.empty() || maxSize < 16) {
        return usage();
    }

    std::vector<tools::AtlasFrame> frames;
    for (const std::string& input : inputs) {
        tools::AtlasFrame frame;
        // The folder is dropped from the name, so a/x.png and b/x.png collide and packAtlas
        // refuses them.
        frame.name = tools::fileName(input);
        std::string error;
        if (!tools::loadPng(input, frame.image, error)) {
            std::fprintf(stderr, "atlas_pack: %s\n", error.c_str());
            return 1;
        }
        frames.push_back(std::move(frame));
    }
    tools::PackedAtlas atlas;
    std::string error;
    if (!tools::packAtlas(std::move(frames), maxSize, atlas, error)) {
        std::fprintf(stderr, "atlas_pack: %s: %s\n", plistPath.c_str(), error.c_str());
        return 1;
    }
    if (!tools::savePng(sheetPath, tools::composeSheet(atlas))) {
        std::fprintf(stderr, "atlas_pack: cannot write %s\n", sheetPath.c_str());
        return 1;
    }
    if (!tools::writeFile(plistPath, tools::atlasPlist(atlas, tools::fileName(sheetPath)))) {
        std::fprintf(stderr, "atlas_pack: cannot write %s\n", plistPath.c_str());
        return 1;
    }
    return 0;
}
