// The nationality list: every country by code with its flag and name, and a choice stored,
// uploaded and closing the list 0.2 s later.
#include "screens/nationality_select_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/profile_sync.h"
#include "content/game_state/game_state.h"
#include "content/game_state/state_keys.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/text.h"
#include "screens/list_cell.h"
#include "tests/screens/recording_sync.h"
#include "tests/screens/screen_fixture.h"

namespace {

using ::testing::ElementsAre;
using zubrel::NationalitySelectLayer;

// Both the list's parent and its owner. It counts the calls, so a closing told twice would show.
class Opener : public engine::Node, public zubrel::NationalityListOwner {
  public:
    void nationalityListClosed() override { ++closed; }
    int closed = 0;
};

class NationalityTest : public screens_testing::ScreenTest {
  protected:
    NationalityTest() {
        // Set before the list exists, so that every upload lands in calls_ and can be compared.
        zubrel::setProfileSync(std::make_unique<screens_testing::RecordingSync>(calls_));
        opener_ = new Opener();
        scene()->addChild(opener_);
        // Gives up the reference from new, leaving the scene as owner. It has to follow addChild,
        // or the node would be destroyed before the scene holds it.
        opener_->release();
        list_ = NationalitySelectLayer::create();
        list_->setOwner(opener_);
        opener_->addChild(list_);
        harness().step();
    }
    // Takes the recorder away before calls_, which it writes to, is destroyed.
    ~NationalityTest() override { zubrel::setProfileSync(nullptr); }

    // The content of a row's cell, or null when the table has no cell for that row.
    engine::Node* rowContent(int row) {
        engine::ui::TableViewCell* cell = list_->getTable()->cellAtIndex(row);
        return cell ? cell->getChildByName(zubrel::kListCellName) : nullptr;
    }

    std::vector<std::string> calls_;
    Opener* opener_ = nullptr;
    NationalitySelectLayer* list_ = nullptr;
};

TEST_F(NationalityTest, EveryCountryIsARowInCodeOrderWithItsNameAndFlag) {
    const engine::ValueMap table =
        engine::FileUtils::getInstance()->getValueMapFromFile("texture/country.plist");
    // A lower bound, so that a table that failed to load cannot pass by matching an equally empty
    // list.
    ASSERT_GT(table.size(), 100U);
    const std::vector<std::string>& codes = list_->getCodes();
    EXPECT_EQ(codes.size(), table.size());
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(list_->numberOfCellsInTableView(list_->getTable()),
              static_cast<ssize_t>(table.size()));
    engine::Node* first = rowContent(0);
    ASSERT_NE(first, nullptr);
    // Row 0 has to show the entry of the first code, which ties the order of the rows to that of
    // the codes.
    const engine::Value& entry = table.at(codes[0]);
    EXPECT_EQ(
        dynamic_cast<engine::ui::Text*>(first->getChildByName("bg")->getChildByName("nationality"))
            ->getString(),
        entry["name"].asString());
    EXPECT_TRUE(first->getChildByName("bg")->getChildByName("flag")->isVisible());
    // The row's layout also has a language part, which has to stay hidden here.
    EXPECT_FALSE(first->getChildByName("bg")->getChildByName("language")->isVisible());
}

TEST_F(NationalityTest, AChoiceIsStoredAndUploadedAndTheListClosesAfterAFifthOfASecond) {
    const std::vector<std::string>& codes = list_->getCodes();
    const auto de = std::find(codes.begin(), codes.end(), "DE");
    ASSERT_NE(de, codes.end());
    // The row is the code's place in the sorted list, so the test survives countries being added.
    const int row = static_cast<int>(de - codes.begin());
    engine::RefPtr<engine::ui::TableViewCell> cell(engine::ui::TableViewCell::create());
    // This cell is not one of the table's own, so the tag is what tells the list which row was
    // chosen.
    cell->setTag(row);
    list_->tableCellTouched(list_->getTable(), cell.get());
    // The second touch comes while the list waits to close. It must neither upload again nor close
    // twice, hence the single call and the count of 1 below.
    list_->tableCellTouched(list_->getTable(), cell.get());
    zubrel::GameState* state = zubrel::GameState::getInstance();
    EXPECT_EQ(state->getCurrentUserInfo().nationality, "DE");
    EXPECT_EQ(state->getValue(zubrel::state_keys::kUserNationality), "DE");
    EXPECT_THAT(calls_, ElementsAre("updateUserInfo"));

    // 0.125 s is short of the 0.2 s delay, so the list is still the opener's one child; the next
    // step makes 0.25 s and passes it.
    harness().step(0.125);
    EXPECT_EQ(opener_->getChildren().size(), 1U);
    harness().step(0.125);
    EXPECT_TRUE(opener_->getChildren().empty());
    EXPECT_EQ(opener_->closed, 1);
}

TEST_F(NationalityTest, TheBackButtonClosesWithoutAChoiceAndTellsTheOpener) {
    list_->btnBackClicked();
    // Checked without a step: unlike a choice, going back closes the list with no delay.
    EXPECT_TRUE(opener_->getChildren().empty());
    EXPECT_EQ(opener_->closed, 1);
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
