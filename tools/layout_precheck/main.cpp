// layout_precheck LAYOUT.json...: each file is well-formed JSON whose root object has a text
// "type". Prints one line per bad file and exits non-zero if any is bad.
#include <cstdio>
#include <string>

#include "tools/support/json_file.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: layout_precheck LAYOUT.json...\n");
        return 2;
    }
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        rapidjson::Document doc;
        std::string error;
        if (!tools::parseJsonFile(path, doc, error)) {
            std::fprintf(stderr, "layout_precheck: %s\n", error.c_str());
            ++bad;
            continue;
        }
        const bool typed = doc.IsObject() && doc.HasMember("type") && doc["type"].IsString();
        if (!typed) {
            std::fprintf(stderr,
                         "layout_precheck: %s: the root is not an object with a text \"type\"\n",
                         path.c_str());
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}
