// layout_check FILE...
// Checks layout sources against the layout format; names the file, the node path and the
// problem for each bad one, and exits non-zero when any is bad.
#include <cstdio>
#include <string>

#include "engine/layout/layout_loader.h"
#include "tools/support/files.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: layout_check FILE...\n");
        return 2;
    }
    int problems = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::string text;
        std::string error;
        if (!tools::readFile(path, text)) {
            error = "cannot be read";
        } else if (engine::LayoutLoader::check(text, error)) {
            continue;
        }
        std::fprintf(stderr, "layout_check: %s: %s\n", path.c_str(), error.c_str());
        ++problems;
    }
    return problems == 0 ? 0 : 1;
}
