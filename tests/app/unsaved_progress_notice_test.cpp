// A start whose database cannot be used tells the player, in their language, and keeps the file.
#include "app/unsaved_progress_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/common_dialog.h"
#include "content/db/db_manager.h"
#include "content/strings/string_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/game_boot.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::GameBoot;
using zubrel::CommonDialog;

// Looks through the direct children of the running scene and returns the first dialog, or null
// when none is up.
zubrel::CommonDialog* noticeIn(GameBoot& game) {
    for (engine::Node* child : game.harness().scene()->getChildren()) {
        if (auto* dialog = dynamic_cast<CommonDialog*>(child)) {
            return dialog;
        }
    }
    return nullptr;
}

std::string bytesOf(const std::string& path) {
    // Binary mode keeps each byte as stored, so the comparison is exact. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UnsavedProgressNotice, UnreadableDatabaseIsSaidInThePlayersLanguageAndKept) {
    testing_support::TempDir data;
    // 8192 letters make a file that exists and has content but cannot be read as a database. It is
    // written before the game is created, so the start finds it in place.
    const std::string notADatabase(8192, 'z');
    data.write(zubrel::DBManager::kFileName, notADatabase);
    GameBoot game(data, "de-DE");
    ASSERT_TRUE(game.reachMainScene());

    CommonDialog* notice = noticeIn(game);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getContent()->getString(),
              "Dein Fortschritt kann diesmal nicht gespeichert werden.");
    EXPECT_EQ(notice->getBtn1()->getTitleText(), "OK");
    // The notice offers nothing to choose, so only the first button is shown.
    EXPECT_FALSE(notice->getBtn2()->isVisible());
    EXPECT_TRUE(game.harness().log().contains(
        "progress cannot be saved this time: the database could not be read"))
        << game.harness().log().text();

    const engine::Size size = notice->getBtn1()->getContentSize();
    game.harness().tap(notice->getBtn1()->convertToWorldSpace({size.width / 2, size.height / 2}));
    // Half a second leaves time for the dialog to fade out and be removed.
    game.harness().step(0.5);
    EXPECT_EQ(noticeIn(game), nullptr);
    // Identical bytes show that the start neither repaired, emptied nor replaced the player's
    // file.
    EXPECT_EQ(bytesOf(data.path() + zubrel::DBManager::kFileName), notADatabase);
}

TEST(UnsavedProgressNotice, DataFolderThatCannotHoldFilesIsSaidToo) {
    testing_support::TempDir data;
    // A plain file where the folder should be: no user can create files in it.
    std::string folder = data.path();
    // The path ends in a separator, as its use with a bare file name in the test above shows. It
    // has to go, because the path is used below to name a plain file.
    folder.pop_back();
    // The folder must be removed first, since a file cannot be created under a name that a
    // directory holds.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "x";
    GameBoot game(data, "en");
    ASSERT_TRUE(game.reachMainScene());

    CommonDialog* notice = noticeIn(game);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getContent()->getString(), "Your progress cannot be saved this time.");
    EXPECT_TRUE(
        game.harness().log().contains("progress cannot be saved this time: the data folder"))
        << game.harness().log().text();
    // The blocking file is still as written, so the start did not clear it away to make room for a
    // folder.
    EXPECT_EQ(bytesOf(folder), "x");
}

TEST(UnsavedProgressNotice, UsableDatabaseShowsNoNotice) {
    testing_support::TempDir data;
    GameBoot game(data, "en");
    ASSERT_TRUE(game.reachMainScene());
    // The counterpart to the cases above: an ordinary empty folder must not bring up the notice.
    EXPECT_EQ(noticeIn(game), nullptr);
}

}  // namespace
