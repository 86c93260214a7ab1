// The built resource root holds every file the game loads by name, in a form its readers take.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/plist_reader.h"
#include "tools/font_check/glyph_coverage.h"
#include "tools/string_check/string_table.h"
#include "tools/support/files.h"
#include "tools/support/png_image.h"

namespace {

const std::string kRoot = ZUBREL_RESOURCE_ROOT "/";

// The failure is recorded but not fatal, so callers carry on with whatever text was read.
std::string readOrFail(const std::string& path) {
    std::string text;
    EXPECT_TRUE(tools::readFile(path, text)) << path;
    return text;
}

// "{12,34}" -> 12, 34
bool parsePair(const std::string& text, int& a, int& b) {
    // sscanf returns the number of values it stored, so anything below 2 means the text did not
    // have this shape.
    return std::sscanf(text.c_str(), "{%d,%d}", &a, &b) == 2;
}

TEST(ResourceRoot, EveryAtlasParsesAndItsFramesLieInsideItsSheet) {
    // The set spans all five atlases, so a name used twice is noticed even when the two frames are
    // in different sheets.
    std::set<std::string> frameNames;
    for (const char* atlas :
         {"common/common", "common/christmas", "common/other", "pot/pot", "help/help"}) {
        const std::string plistPath = kRoot + "texture/" + atlas + ".plist";
        std::string error;
        const auto plist = engine::parsePlist(readOrFail(plistPath), error);
        ASSERT_TRUE(plist.has_value()) << plistPath << ": " << error;

        const engine::Value& metadata = (*plist)["metadata"];
        // The sheet is named relative to its plist: for texture/pot/pot.plist, a textureFileName
        // of "a.png" leads to texture/pot/a.png.
        const std::string sheetPath =
            std::filesystem::path(plistPath).parent_path() / metadata["textureFileName"].asString();
        tools::RgbaImage sheet;
        ASSERT_TRUE(tools::loadPng(sheetPath, sheet, error)) << error;
        int width = 0;
        int height = 0;
        // The size in the metadata must match the decoded picture, because the frame limits below
        // are tested against it.
        ASSERT_TRUE(parsePair(metadata["size"].asString(), width, height)) << plistPath;
        EXPECT_EQ(sheet.width, width) << plistPath;
        EXPECT_EQ(sheet.height, height) << plistPath;

        for (const auto& [name, frame] : (*plist)["frames"].asMap()) {
            // insert() reports false in second when the name was already there.
            EXPECT_TRUE(frameNames.insert(name).second) << name << " is in two atlases";
            int x = 0, y = 0, w = 0, h = 0;
            // The text has the form "{{x,y},{w,h}}", and all four numbers must be read before they
            // are used.
            ASSERT_EQ(
                std::sscanf(frame["frame"].asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h),
                4)
                << name;
            // A frame may touch the edge but not cross it: in a sheet 128 wide, x 100 with w 28
            // ends at 128 and passes, while x 101 fails.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height)
                << atlas << " " << name;
        }
    }
}

TEST(ResourceRoot, EverySoundTheGamePlaysIsAnMp3UnderItsExactName) {
    // Spelling and letter case are part of the check, including the two names ending in .MP3,
    // since file systems may tell the cases apart.
    const char* const sounds[] = {
        "btn_default.mp3", "btn_start.mp3",    "water.mp3",         "bad.mp3",
        "good.mp3",        "great.mp3",        "perfect.mp3",       "perfect2.mp3",
        "perfect3.mp3",    "perfect4.mp3",     "speedup.mp3",       "whitsle_start.MP3",
        "countdown.mp3",   "whitsle_end.MP3",  "got_coin.mp3",      "heartdown.mp3",
        "new_record.mp3",  "ranked.mp3",       "matching.mp3",      "heartbuy.mp3",
        "btn_drink.mp3",   "drink_fallen.mp3", "got_drink.mp3",     "key_in1.mp3",
        "bgm_sea.mp3",     "bgm_welcome.mp3",  "bgm_inside.mp3",    "bgm_pasture.mp3",
        "bgm_crowd.mp3",   "bgm_kitchen.mp3",  "bgm_christmas.mp3",
    };
    for (const char* sound : sounds) {
        const std::string bytes = readOrFail(kRoot + "audio/" + sound);
        // Besides turning away stubs, this fatal check guarantees that the two bytes read below
        // exist.
        ASSERT_GE(bytes.size(), 1024u) << sound;
        // An MPEG audio frame starts with eleven set sync bits.
        const auto first = static_cast<unsigned char>(bytes[0]);
        // Plain char may be signed, in which case 0xFF would read as -1 and never equal 0xFF; the
        // cast prevents that.
        const auto second = static_cast<unsigned char>(bytes[1]);
        // 0xFF gives eight set bits and the mask 0xE0 tests the top three of the next byte: 0xFB
        // passes, 0x1B does not. A file that opens with an "ID3" tag fails, as its first byte is
        // 0x49.
        EXPECT_TRUE(first == 0xFF && (second & 0xE0) == 0xE0) << sound;
    }
}

TEST(ResourceRoot, EveryFontTheGameNamesOpensAndDrawsDigits) {
    // The ten digits are turned into code points once and then looked up in each font.
    std::set<char32_t> digits;
    ASSERT_TRUE(tools::charactersToCover({"0123456789"}, digits));
    for (const char* font : {"DINPro-Bold_0.otf", "GenShinGothicMonospace.ttf", "SimHei.ttf",
                             "BFantezy.ttf", "NotoSans-Bold.ttf", "UnDinaru.ttf", "Cloud-Bold.otf",
                             "Antonio-Bold.ttf", "Oswald.ttf"}) {
        std::vector<char32_t> missing;
        std::string error;
        // A font that cannot be examined ends the test here, while one that opens but lacks digits
        // is reported below and the loop goes on.
        ASSERT_TRUE(tools::findMissingGlyphs(kRoot + "font/" + font, digits, missing, error))
            << error;
        EXPECT_TRUE(missing.empty()) << font << ": " << tools::describeCharacters(missing);
    }
}

TEST(ResourceRoot, StandalonePicturesDecode) {
    for (const char* picture : {"texture/logo_brolvik.png", "texture/common/particle_rect.png"}) {
        tools::RgbaImage image;
        std::string error;
        // Only decoding is checked for these pictures, not their size.
        EXPECT_TRUE(tools::loadPng(kRoot + picture, image, error)) << error;
    }
}

TEST(ResourceRoot, StringFilesAreInTheArrayFormTheGameLoads) {
    const std::filesystem::path strings = kRoot + "string";
    if (!std::filesystem::exists(strings)) {
        return;  // the build writes this folder only once there are string sources
    }
    for (const auto& entry : std::filesystem::directory_iterator(strings)) {
        const std::string text = readOrFail(entry.path().string());
        // The very first character is compared, so even leading white space or a byte order mark
        // would fail.
        EXPECT_EQ(text.front(), '[') << entry.path();
        std::vector<tools::StringEntry> table;
        std::string error;
        // The bracket alone proves little, so the whole file is also read as a string table.
        EXPECT_TRUE(tools::readStringTable(entry.path().string(), table, error)) << error;
    }
}

}  // namespace
