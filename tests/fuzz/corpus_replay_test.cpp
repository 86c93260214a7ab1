// Runs every stored input of one fuzz target's corpus (crashes found included) and every file
// that seeds it through the target.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// The fuzzing library's entry point is declared by hand with C linkage, so that it matches the
// definition in the target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> corpusDirectories() {
    std::vector<std::string> dirs;
    // The directories come as one string parted by '|': "a|b" gives "a" and "b".
    std::stringstream list(FUZZ_CORPUS_DIRS);
    for (std::string dir; std::getline(list, dir, '|');) {
        dirs.push_back(dir);
    }
    return dirs;
}

TEST(FUZZ_SUITE, EveryStoredInputRunsCleanly) {
    for (const std::string& dir : corpusDirectories()) {
        std::size_t inputs = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            // Binary mode keeps line ends as stored, so the target gets the exact bytes of the
            // file.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
            // Adds the file's path to a failure reported below.
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
            ++inputs;
        }
        // Counted per directory, so that one without files fails instead of passing with nothing
        // run.
        EXPECT_GT(inputs, 0U) << "empty corpus " << dir;
    }
}

}  // namespace
