// string_check --reference string_en.json [--out-dir DIR] string_xx.json...
// Checks every file against English; with --out-dir, writes each one (English too) in the form
// the game loads, but only when no file has a problem.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/string_check/string_table.h"
#include "tools/support/files.h"

// Loads the reference, then reads and compares each listed file, counting problems instead of
// stopping at the first, so one run reports them all. Output starts only once that count is zero.
// The tables read for checking are kept and reused for writing, so no file is read twice for that.
int main(int argc, char** argv) {
    std::string referencePath;
    std::string outDir;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reference" && i + 1 < argc) {
            referencePath = argv[++i];
        } else if (arg == "--out-dir" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (!arg.starts_with("--")) {
            paths.push_back(arg);
        } else {
            // Clearing the reference makes an unknown option, or one missing its value, end in the
            // usage message.
            referencePath.clear();
            break;
        }
    }
    if (referencePath.empty()) {
        std::fprintf(stderr,
                     "usage: string_check --reference EN.json [--out-dir DIR] FILE.json...\n");
        return 2;
    }

    std::vector<tools::StringEntry> reference;
    std::string error;
    if (!tools::readStringTable(referencePath, reference, error)) {
        std::fprintf(stderr, "string_check: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::vector<tools::StringEntry>> tables;
    int problems = 0;
    for (const std::string& path : paths) {
        // Added before the file is read, so tables[i] belongs to paths[i] even when reading fails.
        tables.emplace_back();
        if (path == referencePath) {
            // The paths are compared as text: the same file spelled another way is read again and
            // checked like a translation.
            tables.back() = reference;
            continue;
        }
        if (!tools::readStringTable(path, tables.back(), error)) {
            std::fprintf(stderr, "string_check: %s\n", error.c_str());
            ++problems;
            continue;
        }
        for (const std::string& problem :
             tools::compareWithReference(reference, path, tables.back())) {
            std::fprintf(stderr, "string_check: %s\n", problem.c_str());
            ++problems;
        }
    }
    if (problems > 0) {
        std::fprintf(stderr, "string_check: %d problem(s)\n", problems);
        return 1;
    }
    if (!outDir.empty()) {
        const auto write = [&](const std::string& path, const auto& entries) {
            // Only the last path component is kept: "a/string_de.json" with the folder "out" goes
            // to "out/string_de.json", so the listed files need distinct names.
            const std::string target = outDir + "/" + tools::fileName(path);
            if (!tools::writeFile(target, tools::gameStringFile(entries))) {
                std::fprintf(stderr, "string_check: cannot write %s\n", target.c_str());
                return false;
            }
            return true;
        };
        // Tracks whether the loop wrote the reference, which need not be listed among the files;
        // if it was not, it is written afterwards.
        bool wroteReference = false;
        for (size_t i = 0; i < paths.size(); ++i) {
            wroteReference = wroteReference || paths[i] == referencePath;
            if (!write(paths[i], tables[i])) {
                return 1;
            }
        }
        if (!wroteReference && !write(referencePath, reference)) {
            return 1;
        }
    }
    return 0;
}
