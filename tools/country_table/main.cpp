// country_table ISO_3166-1.json OUT.plist
// Writes the game's country table from Debian's iso-codes list; the output's folder is created.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/country_table/country_table.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: country_table ISO_3166-1.json OUT.plist\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "country_table: cannot read %s\n", input.c_str());
        return 1;
    }
    std::ostringstream content;
    // An empty input file leaves an empty string here, which readCountries then reports as not
    // JSON.
    content << in.rdbuf();
    const std::string json = content.str();
    std::vector<tools::Country> countries;
    std::string error;
    if (!tools::readCountries(json, countries, error)) {
        std::fprintf(stderr, "country_table: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    std::error_code ignored;
    // The error is dropped on purpose: a bare file name has no parent folder to create, and a
    // folder that is really missing shows up when the file below cannot be written.
    std::filesystem::create_directories(output.parent_path(), ignored);
    // Written beside the target and renamed, so an interrupted build never leaves half a table.
    const std::filesystem::path partial = output.string() + ".part";
    {
        // The inner block closes the stream before the rename, so the finished file is what gets
        // moved.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << tools::countryPlist(countries);
        // Flushing pushes buffered text out, so a full disk is noticed here. A failed open also
        // ends in this branch.
        if (!out.flush()) {
            std::fprintf(stderr, "country_table: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    std::error_code renameError;
    // Replaces an existing table in one step; if it fails, the ".part" file remains.
    std::filesystem::rename(partial, output, renameError);
    if (renameError) {
        std::fprintf(stderr, "country_table: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
