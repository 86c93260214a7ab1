// The desktop program on a broken installation: it names what is missing or damaged in one
// line on standard error and exits 1, headless or in its window (which shows the same notice).
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A resource root that links to every file of the built one, so one file can be replaced.
std::string linkedRoot(const testing_support::TempDir& dir) {
    // Directories are created for real and files become symbolic links, so a test can delete or
    // replace an entry without touching the built resources.
    const fs::path source = ZUBREL_RESOURCE_ROOT;
    const fs::path root = fs::path(dir.path()) / "res";
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path target = root / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            // The root itself is not among the entries visited, so a file directly under it needs
            // its parent created here.
            fs::create_directories(target.parent_path());
            fs::create_symlink(entry.path(), target);
        }
    }
    return root.string();
}

void replaceFile(const std::string& root, const std::string& file, const std::string& content) {
    // The link has to go first: opening it for writing would follow it and overwrite the built
    // resource file. The temporary stream on the next line closes at the end of its statement, so
    // the content is on disk when this returns.
    fs::remove(fs::path(root) / file);
    std::ofstream(fs::path(root) / file, std::ios::binary) << content;
}

struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> noticeLines;
};

// Runs the program with the arguments; collects its exit code and the notice lines it wrote.
ProgramRun runProgram(const std::string& arguments, const testing_support::TempDir& dir) {
    // File names are appended straight to dir.path(), which therefore has to end with a separator.
    const std::string errors = dir.path() + "stderr.txt";
    // The offscreen driver lets the window tests run without a display. A program that hangs is
    // stopped after 60 seconds, and timeout then exits with 124, which matches neither expected
    // code.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen timeout 60 ") +
                                ZUBREL_PROGRAM + " " + arguments + " --writable-dir " + dir.path() +
                                "data >/dev/null 2>" + errors;
    const int status = std::system(command.c_str());
    ProgramRun run;
    // std::system returns a wait status, not the exit code itself. If the command did not exit
    // normally, -1 is stored, which no test accepts.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);) {
        // Other messages on standard error are ignored; only lines that begin with the notice text
        // count.
        if (line.rfind("zubrel: The game cannot start: ", 0) == 0) {
            run.noticeLines.push_back(line);
        }
    }
    return run;
}

TEST(BrokenInstallation, EachMissingOrDamagedPartIsNamedOnceAndTheExitIsOne) {
    const struct {
        const char* what;
        std::function<void(const std::string& root)> damage;
        const char* named;
    } cases[] = {
        {"no resource folder", [](const std::string& root) { fs::remove_all(root); },
         "the resource folder"},
        {"configuration missing",
         [](const std::string& root) { fs::remove(fs::path(root) / "config/zubrel.json"); },
         "the configuration config/zubrel.json is missing"},
        {"configuration malformed",
         [](const std::string& root) {
             // The JSON ends after a key, with no value or closing brace, so the file exists but
             // can't be parsed. This separates the malformed notice from the missing one.
             replaceFile(root, "config/zubrel.json", "{\"database_key\"");
         },
         "the configuration config/zubrel.json is malformed"},
        {"layout damaged",
         [](const std::string& root) { replaceFile(root, "cs/main.csb", "{\"root\": ["); },
         "the layout cs/main.csb is damaged"},
        {"atlas damaged",
         [](const std::string& root) {
             replaceFile(root, "texture/common/common.plist", "<plist");
         },
         "the atlas common/common.plist is missing or damaged"},
        {"font damaged",
         [](const std::string& root) { replaceFile(root, "font/DINPro-Bold_0.otf", "OTTO"); },
         "the font font/DINPro-Bold_0.otf is damaged"},
    };
    for (const auto& c : cases) {
        // A new directory and root for each case keep one kind of damage from showing up in the
        // next.
        testing_support::TempDir dir;
        const std::string root = linkedRoot(dir);
        c.damage(root);
        const ProgramRun run = runProgram("--headless --seconds 2 --resources " + root, dir);

        EXPECT_EQ(run.exitCode, 1) << c.what;
        // Must be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(run.noticeLines.size(), 1U) << c.what;
        EXPECT_NE(run.noticeLines[0].find(c.named), std::string::npos) << run.noticeLines[0];
    }
}

TEST(BrokenInstallation, TheSoundInstallationRunsAndExitsZero) {
    testing_support::TempDir dir;
    // No resource root is passed, so the program has to find the built one by itself.
    const ProgramRun run = runProgram("--headless --seconds 2", dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.noticeLines.empty());
}

TEST(BrokenInstallation, TheWindowShowsTheNoticeUntilItsTimeEnds) {
    testing_support::TempDir dir;
    const std::string root = linkedRoot(dir);
    fs::remove(fs::path(root) / "config/zubrel.json");
    fs::create_directories(dir.path() + "shots");
    // Without --headless the program takes its window path, and the screenshot folder receives the
    // frames it drew.
    const ProgramRun run = runProgram(
        "--seconds 1 --resources " + root + " --screenshot " + dir.path() + "shots", dir);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.noticeLines.size(), 1U);
    // The last frame: a dark screen with light text in its middle third, nothing of the game.
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for 3 channels, so the index below can step by 3 whatever the file
    // stores.
    unsigned char* pixels =
        stbi_load((dir.path() + "shots/zubrel-0001.png").c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    int light = 0;
    int lightOutsideMiddle = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + 3 * (y * width + x);
            // All three channels must be above 200, so a bright but coloured pixel does not count
            // as text.
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                ++light;
                // The comparison adds 1 for a row outside the middle third. With a height of 1280,
                // rows 426 to 853 count as the middle.
                lightOutsideMiddle += y < height / 3 || y > 2 * height / 3;
            }
        }
    }
    stbi_image_free(pixels);
    // The threshold grows with the picture: a width of 720 needs more than 1440 light pixels.
    EXPECT_GT(light, width * 2) << "no text drawn";
    EXPECT_EQ(lightOutsideMiddle, 0);
}

}  // namespace
