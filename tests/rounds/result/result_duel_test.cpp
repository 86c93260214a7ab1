// The result panel's duel form: outcome, the server's ranks, and what a failed answer leaves.
#include <string>

#include "app/type_scale.h"
#include "content/drink/drink.h"
#include "content/game_state/settings_keys.h"
#include "engine/ui/text.h"
#include "online/server_answer.h"
#include "tests/rounds/result/result_fixture.h"

namespace result_testing {
namespace {

// Gives a duel panel a canned server answer and a fixed opponent, then reads texts and colours by
// path. The opponent's own rank, 12, differs from the 9 that kRanked sends for them, so a test can
// tell which source a shown rank came from.
class DuelResult : public ResultTest {
  protected:
    DuelResult() {
        opponent.name = "Ola";
        opponent.nationality = "NO";
        opponent.rank = "12";
        opponent.icon = "0";
    }

    // Opens the panel and hands it the parsed body together with both scores, which do not come
    // from the answer. It returns void because ASSERT_TRUE needs that, and a failed assertion
    // leaves only this helper, not the calling test.
    void show(const std::string& body, int score, int opponentScore) {
        ASSERT_TRUE(open(zubrel::PvpMode, score));
        const engine::HttpResponse response = engine::HttpResponse::answered(body);
        panel->setResultData(zubrel::ServerAnswer::read(&response), score, opponentScore, opponent);
    }
    std::string text(const char* path) { return node<engine::ui::Text>(path)->getString(); }
    engine::Color4B colour(const char* path) {
        return node<engine::ui::Text>(path)->getTextColor();
    }

    zubrel::Person opponent;
};

// An accepted answer with its numbers sent as strings. rank1 and rank_add1 are the player's, rank2
// and rank_add2 the opponent's; -2 and 3 cover a falling and a rising rank at once.
constexpr const char* kRanked =
    R"({"error":0,"msg":"","data":{"rank1":"4","rank_add1":"-2","rank2":"9","rank_add2":"3",)"
    R"("top_rank":"0","win_times":"2"}})";

TEST_F(DuelResult, OutcomeNamesTheWinnerAndColoursTheirScore) {
    struct Case {
        int score;
        int opponentScore;
        const char* result;
        bool playerPicture;
        bool opponentPicture;
    };
    const Case cases[] = {
        {12, 9, "YOU WIN", true, false},
        {9, 9, "DRAW", false, false},
        {4, 9, "YOU LOSE", false, true},
    };
    constexpr engine::Color4B orange{255, 177, 55, 255};
    constexpr engine::Color4B ink = zubrel::kInk;
    for (const Case& c : cases) {
        // The same answer serves all three cases, so a change of outcome can come only from the
        // two scores.
        show(kRanked, c.score, c.opponentScore);
        EXPECT_EQ(text("head_bg/txt_result"), c.result);
        EXPECT_EQ(node("panel/pic_winner")->isVisible(), c.playerPicture) << c.result;
        EXPECT_EQ(node("panel/pic_winner_player")->isVisible(), c.opponentPicture) << c.result;
        // The picture flags also say whose score is orange. In the 9 to 9 draw both are false, so
        // both scores stay in ink.
        EXPECT_EQ(colour("user_score"), c.playerPicture ? orange : ink) << c.result;
        EXPECT_EQ(colour("player_score"), c.opponentPicture ? orange : ink) << c.result;
        EXPECT_EQ(text("user_score"), std::to_string(c.score));
        EXPECT_EQ(text("player_score"), std::to_string(c.opponentScore));
        EXPECT_EQ(text("player_name"), "Ola");
        panel->removeFromParent();
    }
}

TEST_F(DuelResult, RanksComeFromTheAnswerAndAFailureLeavesTheLayoutsTexts) {
    show(kRanked, 12, 9);
    EXPECT_EQ(text("user_ranking"), "4");
    // The rank also goes into the user info, which outlives the panel; the second half of the test
    // relies on this 4 and on the 2 wins stored below.
    EXPECT_EQ(state()->getCurrentUserInfo().rank, "4");
    EXPECT_EQ(text("user_ranking_change"), "-2");
    EXPECT_EQ(colour("user_ranking_change"), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(text("player_ranking"), "9");
    EXPECT_EQ(colour("player_ranking_change"), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(zubrel::settings::read(zubrel::settings::kMonthlyWinCount201701), 2);
    panel->removeFromParent();

    // Three ways to fail: an error code, data that is a string instead of an object, and a body
    // that is not JSON. The refused answer carries rank 1 and 7 wins, so using its data in spite
    // of the error would show up against the expected 0 and 2.
    for (const char* body : {R"({"error":5,"msg":"refused","data":{"rank1":"1","win_times":"7"}})",
                             R"({"error":0,"msg":"","data":"1"})", "<html>"}) {
        show(body, 3, 9);
        // The outcome needs no server: 3 against 9 is a defeat even when the answer is unusable.
        EXPECT_EQ(text("head_bg/txt_result"), "YOU LOSE") << body;
        EXPECT_EQ(text("user_ranking"), "0") << "the layout's text stays: " << body;
        EXPECT_EQ(text("player_ranking"), "0") << body;
        EXPECT_EQ(state()->getCurrentUserInfo().rank, "4") << body;
        EXPECT_EQ(zubrel::settings::read(zubrel::settings::kMonthlyWinCount201701), 2) << body;
        panel->removeFromParent();
    }
}

TEST_F(DuelResult, SixtyWinsGiveMilkAndVegetableJuiceAndSelectMilk) {
    zubrel::Drink* milk = zubrel::Drink::getDrinkByNameKey("milk");
    zubrel::Drink* veg = zubrel::Drink::getDrinkByNameKey("veg_juice");
    zubrel::Drink* bohea = zubrel::Drink::getDrinkByNameKey("bohea");
    ASSERT_TRUE(milk && veg && bohea);
    // Starting from none, the count of 1 below can only come from this answer.
    ASSERT_EQ(milk->getCount(), 0);
    int shownTier = 0;
    // Takes the place of the real builder to record the tier; it returns null, so no node is
    // supplied.
    zubrel::ResultLayer::setSeasonalDrinkBuilder(
        [&shownTier](zubrel::ResultLayer&, int tier) -> engine::Node* {
            shownTier = tier;
            return nullptr;
        });
    show(R"({"error":0,"msg":"","data":{"rank1":"4","win_times":"60"}})", 12, 9);
    // 60 wins reach tier 2, which gives one each of milk and vegetable juice, while bohea stays at
    // 0.
    EXPECT_EQ(shownTier, 2);
    EXPECT_EQ(milk->getCount(), 1);
    EXPECT_EQ(veg->getCount(), 1);
    EXPECT_EQ(bohea->getCount(), 0);
    EXPECT_EQ(state()->getTheDrink(), "milk");
}

// A builder one start-up installed (here one no start-up installs) is gone in the next, so
// the next never calls into what the first left behind.
TEST_F(DuelResult, TheBuildersOfOneStartUpAreGoneInTheNext) {
    int rankUps = 0;
    zubrel::ResultLayer::setRankUpBuilder([&rankUps](zubrel::ResultLayer&, int) -> engine::Node* {
        ++rankUps;
        return nullptr;
    });
    constexpr const char* kTopRank = R"({"error":0,"msg":"","data":{"rank1":"1","top_rank":"1"}})";
    show(kTopRank, 12, 9);
    // Proves that this answer does reach the builder; otherwise an unchanged count after the new
    // start would say nothing.
    ASSERT_EQ(rankUps, 1);

    boot();
    show(kTopRank, 12, 9);
    EXPECT_EQ(rankUps, 1);
}

TEST_F(DuelResult, AFriendDuelShowsNoRankMovement) {
    show(kRanked, 12, 9);
    // Comes after the server's answer and overrides part of it: the opponent's rank goes from 9 to
    // their own 12 and both changes to 0, while the player's 4 stays.
    panel->setPvpFriendResultData(opponent);
    EXPECT_EQ(text("user_ranking"), "4");
    EXPECT_EQ(text("player_ranking"), "12");
    EXPECT_EQ(text("user_ranking_change"), "0");
    EXPECT_EQ(text("player_ranking_change"), "0");
    // The -2 had made this text red; a change of 0 counts as not falling and turns it green.
    EXPECT_EQ(colour("user_ranking_change"), (engine::Color4B{0, 255, 0, 255}));
}

TEST_F(DuelResult, RetryAndBackGoToMatchmaking) {
    for (const bool back : {false, true}) {
        int opened = 0;
        // Installed anew in each pass, because it holds a reference to that pass's own counter.
        zubrel::MainLayer::setVSMatchBuilder([&opened](zubrel::MainLayer&) -> engine::Node* {
            ++opened;
            return engine::Node::create();
        });
        // Read before the panel opens, so energy spent at any point up to the switch would be
        // noticed.
        const int energy = state()->getEnergyCount();
        show(kRanked, 3, 9);
        if (back) {
            harness().pressBack();
        } else {
            panel->btnRetryClicked();
        }
        harness().step(0.1);
        EXPECT_EQ(opened, 1) << (back ? "back" : "retry");
        EXPECT_FALSE(panelShown()) << (back ? "back" : "retry");
        EXPECT_EQ(state()->getEnergyCount(), energy) << "matchmaking spends, not the panel";
    }
}

}  // namespace
}  // namespace result_testing
