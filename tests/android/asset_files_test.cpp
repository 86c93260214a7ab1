// The asset reader's folder form: whole files by relative name, nothing outside the root.
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/android/asset_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::android::isAssetName;
using engine::android::makeFolderAssets;

// Dots are refused only as a whole path component: "a/../../b" fails on its "..", while "a..b/c"
// passes because "a..b" is an ordinary name.
TEST(AssetFiles, NamesThatStayUnderTheRoot) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"config.json", true}, {"texture/flag/cv.png", true},
        {"", false},           {"/etc/passwd", false},
        {"../secret", false},  {"a/../../b", false},
        {"a//b", false},       {"./a", false},
        {"a/", false},         {"a/./b", false},
        {"..", false},         {"a..b/c", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAssetName(c.name), c.accepted) << c.name;
    }
}

TEST(AssetFiles, FolderReadsWholeFilesAndRefusesTheRest) {
    testing_support::TempDir root;
    testing_support::TempDir outside;
    // The explicit length keeps the leading zero byte, at which a plain C string would end.
    root.write("texture/a.bin", std::string("\x00\x01\xff", 3));
    root.write("empty.txt", "");
    outside.write("secret.txt", "no");
    const auto assets = makeFolderAssets(root.path());

    const auto bytes = assets->read("texture/a.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<unsigned char>{0x00, 0x01, 0xff}));
    const auto empty = assets->read("empty.txt");
    // An empty file gives a present but empty result, which keeps it apart from a missing one.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(assets->read("missing.png"));
    EXPECT_FALSE(assets->read("texture"));
    // The file does exist, so this read would succeed if an absolute name reached the file system
    // as it stands.
    EXPECT_FALSE(assets->read(outside.path() + "/secret.txt"));
}

}  // namespace
