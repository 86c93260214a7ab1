/*
 * Checks how file names turn into full paths and how whole files are read, written and removed.
 * Lookups walk an ordered list of search paths, with relative entries resolved against the
 * resource root, and some results are remembered until the search settings change. The tests share
 * one FileUtils singleton, so the fixture points it at a new temporary directory each time.
 */
#include "engine/resources/file_utils.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files().setResourceRoot(root_.path());
        // An empty entry means the resource root itself. Setting the list also removes paths that
        // an earlier test added.
        files().setSearchPaths({""});
        files().setWritablePath(root_.path() + "writable");
    }
    static FileUtils& files() { return *FileUtils::getInstance(); }

    testing_support::TempDir root_;
};

TEST_F(FileUtilsTest, TextureAtTheFrontIsSearchedBeforeTheRoot) {
    const std::string inTexture = root_.write("texture/bg/bg_spring.png", "t");
    root_.write("bg/bg_spring.png", "r");
    const std::string atRoot = root_.write("cs/main.csb", "{}");
    // The flag puts the path at the front. The picture that exists in both places is then found in
    // texture/, and the file that is only at the root is still reached through the second entry.
    files().addSearchPath("texture", true);

    EXPECT_EQ(files().searchPaths(),
              (std::vector<std::string>{root_.path() + "texture/", root_.path()}));
    EXPECT_EQ(files().fullPathForFilename("bg/bg_spring.png"), inTexture);
    EXPECT_EQ(files().fullPathForFilename("cs/main.csb"), atRoot);
    // A name with the prefix misses under texture/ and is found from the root, so both spellings
    // give the same path.
    EXPECT_EQ(files().fullPathForFilename("texture/bg/bg_spring.png"), inTexture);
    EXPECT_EQ(files().fullPathForFilename("audio/none.mp3"), "");
    // A directory is not a file.
    EXPECT_EQ(files().fullPathForFilename("texture"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, RelativeSearchPathsFollowTheResourceRoot) {
    files().addSearchPath("texture", true);
    files().addSearchPath("/opt/extra", false);
    testing_support::TempDir other;
    // Cuts off the trailing slash to show that the setter puts it back. The relative entries move
    // to the new root, while the absolute /opt/extra stays as it was.
    files().setResourceRoot(other.path().substr(0, other.path().size() - 1));

    EXPECT_EQ(files().resourceRoot(), other.path());
    EXPECT_EQ(files().searchPaths(),
              (std::vector<std::string>{other.path() + "texture/", other.path(), "/opt/extra/"}));
}

// The installation is looked through once per name; what lies outside it, once per lookup.
TEST_F(FileUtilsTest, NamesFoundInTheInstallationAreRememberedUntilTheSearchChanges) {
    const std::string atRoot = root_.write("bg.png", "r");
    EXPECT_EQ(files().fullPathForFilename("bg.png"), atRoot);
    const std::string inTexture = root_.write("texture/bg.png", "t");
    // With the file gone from disk, only a remembered result can still give this path. Callers may
    // therefore get a path that no longer exists.
    std::filesystem::remove(atRoot);
    EXPECT_EQ(files().fullPathForFilename("bg.png"), atRoot) << "remembered";
    // Changing the search paths discards what was remembered; otherwise the old root path would
    // hide the copy in texture/.
    files().addSearchPath("texture", true);
    EXPECT_EQ(files().fullPathForFilename("bg.png"), inTexture);

    testing_support::TempDir outside;
    // This directory lies outside the resource root, where files may come and go while the program
    // runs, so neither hits nor misses there may be kept.
    files().addSearchPath(outside.path(), true);
    EXPECT_EQ(files().fullPathForFilename("extra.png"), "");
    const std::string extra = outside.write("extra.png", "x");
    EXPECT_EQ(files().fullPathForFilename("extra.png"), extra) << "a miss is not remembered";
    std::filesystem::remove(extra);
    EXPECT_EQ(files().fullPathForFilename("extra.png"), "") << "nor a find outside the root";
}

TEST_F(FileUtilsTest, AbsoluteNamesAreReturnedOnlyWhenTheyExist) {
    const std::string path = root_.write("x/data.bin", "1");
    EXPECT_EQ(files().fullPathForFilename(path), path);
    EXPECT_TRUE(files().isFileExist(path));
    EXPECT_FALSE(files().isFileExist(root_.path() + "x/other.bin"));
}

TEST_F(FileUtilsTest, WholeFileReadsKeepEveryByte) {
    // The length of 5 is needed because the text contains a zero byte; without it the string would
    // end after "a". The bytes 0xff and newline would show any text conversion.
    const std::string bytes("a\0b\xff\n", 5);
    root_.write("data/blob.bin", bytes);

    EXPECT_EQ(files().getStringFromFile("data/blob.bin"), bytes);
    EXPECT_EQ(files().getDataFromFile("data/blob.bin"),
              (std::vector<unsigned char>{'a', 0, 'b', 0xff, '\n'}));

    const testing_support::LogCapture log;
    // A missing file reads as empty in both forms rather than as an error, so the log line is
    // where the failure shows.
    EXPECT_EQ(files().getStringFromFile("data/missing.txt"), "");
    EXPECT_TRUE(files().getDataFromFile("data/missing.txt").empty());
    EXPECT_TRUE(log.contains("data/missing.txt"));
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithASlashAndExists) {
    const std::string dir = root_.path() + "deep/new/dir";
    // None of the three nested directories exists yet; the setter creates them and adds the slash
    // that callers rely on when they append a file name.
    files().setWritablePath(dir);
    EXPECT_EQ(files().getWritablePath(), dir + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(FileUtilsTest, WriteTruncatesAndRemoveReportsWhetherAFileWentAway) {
    const std::string path = files().getWritablePath() + "cache.bin";
    ASSERT_TRUE(files().writeDataToFile(std::string("a much longer first content"), path));
    const std::vector<unsigned char> shorter{'o', 'k', 0};
    // Writes 3 bytes over 27. If the file were not truncated, the tail of the first content would
    // still follow them.
    ASSERT_TRUE(files().writeDataToFile(shorter, path));
    EXPECT_EQ(files().getDataFromFile(path), shorter);

    EXPECT_TRUE(files().removeFile(path));
    // The second removal finds no file and answers false, so the result means that a file went
    // away, not merely that none is left.
    EXPECT_FALSE(files().removeFile(path));
    EXPECT_FALSE(files().isFileExist(path));
}

TEST_F(FileUtilsTest, WritingWhereNoFileCanBeCreatedFails) {
    const testing_support::LogCapture log;
    // Writing does not create missing parent directories, unlike setting the writable path.
    EXPECT_FALSE(files().writeDataToFile(std::string("x"), root_.path() + "no/such/dir/f.bin"));
    EXPECT_TRUE(log.contains("no/such/dir/f.bin"));
}

}  // namespace
