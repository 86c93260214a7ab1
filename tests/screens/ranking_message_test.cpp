// The monthly ranking list, the rank-up dialog and the message dialog: answers, tabs, cells,
// avatars, the back key and challenging from a cell.
#include <ctime>
#include <functional>
#include <string>

#include "content/game_state/game_state.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/challenge_messages.h"
#include "online/duel_opponent.h"
#include "online/net_avatar.h"
#include "online/net_image.h"
#include "rounds/main_layer.h"
#include "screens/message_layer.h"
#include "screens/rank_up_layer.h"
#include "screens/ranking_list_layer.h"
#include "screens/shop_buy_layer.h"
#include "screens/vs_match_layer.h"
#include "screens/welcome_layer.h"
#include "tests/screens/screen_fixture.h"

namespace {

using zubrel::GameState;
using zubrel::MainLayer;
using zubrel::Message;
using zubrel::MessageLayer;
using zubrel::MessageManager;
using zubrel::RankingListLayer;

// Builds one JSON entry of a ranking list. The icon is pasted in without quotes, so a caller
// passes either a quoted text such as "7" or a bare null. Rank goes in as a number and score as
// text, 100 minus the rank: rank 5 gives the score "95".
std::string row(const std::string& uid, const std::string& nationality, int rank,
                const std::string& icon) {
    return R"({"uid":")" + uid + R"(","name":"n)" + uid + R"(","nationality":")" + nationality +
           R"(","rank":)" + std::to_string(rank) + R"(,"score":")" + std::to_string(100 - rank) +
           R"(","icon":)" + icon + "}";
}

// A null node, a node that is not a sprite and a sprite without a texture all give an empty path,
// so a missing picture fails the comparison instead of crashing the test.
std::string texturePath(engine::Node* sprite) {
    auto* picture = dynamic_cast<engine::Sprite*>(sprite);
    return picture && picture->getTexture() ? picture->getTexture()->getPath() : std::string();
}

// The size check has to come first: sizes are unsigned, and the subtraction would wrap round for a
// text shorter than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class RankingScreens : public screens_testing::ScreenTest {
  protected:
    // Both managers are singletons that outlive the fixture, so they are handed empty lists here
    // to keep one test's records out of the next.
    void TearDown() override {
        MessageManager::getInstance()->updateMessage({});
        zubrel::FbFriendManager::getInstance()->updateFBFriend({});
    }
    // Relies on the main layer being the first child of the scene; with another layer in front the
    // cast gives null.
    MainLayer* round() { return dynamic_cast<MainLayer*>(scene()->getChildren().front()); }

    // Opens the list over the round and hands the answer straight to its completion handler, so no
    // server is needed. With an empty body the list stays without an answer. The round layer holds
    // the list, and the returned pointer is for use while it is open.
    RankingListLayer* openList(const std::string& body) {
        RankingListLayer* list = RankingListLayer::create();
        round()->addChild(list, 50);
        harness().step(0.5);
        if (!body.empty()) {
            engine::HttpResponse response = engine::HttpResponse::answered(body);
            list->onRequestRankingListDataComplete(response);
        }
        harness().step(0.1);
        return list;
    }

    // Gives null when the table has no cell for the row. text() accepts that null, but a test that
    // calls a method on the result directly needs the row to be in view.
    static engine::Node* cellBackground(RankingListLayer* list, int index) {
        engine::ui::TableViewCell* cell = list->getTable()->cellAtIndex(index);
        return cell ? cell->getChildByPath("ranking_list_item/bg") : nullptr;
    }
    // An absent node reads as "<missing>", which keeps it apart from a label that is there but
    // empty.
    static std::string text(engine::Node* parent, const char* path) {
        auto* node =
            parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByPath(path)) : nullptr;
        return node ? node->getString() : "<missing>";
    }

    // The records go to the manager and not to the dialog, which lists whatever the manager holds.
    // A test can therefore change the list later through the manager alone.
    MessageLayer* openMessages(std::vector<Message> records) {
        MessageManager::getInstance()->updateMessage(records);
        MessageLayer* dialog = MessageLayer::create();
        dialog->setMainLayer(round());
        round()->addChild(dialog, 50);
        harness().step(0.2);
        return dialog;
    }
    // The age is in seconds and is taken off the current time, so an age of 60 makes a record one
    // minute old. Records are unread unless the caller says otherwise.
    static Message record(int id, long long age, bool read = false) {
        Message message;
        message.id = std::to_string(id);
        message.cuid = "h" + message.id;
        message.vtime = std::to_string(static_cast<long long>(std::time(nullptr)) - age);
        message.name = "Ola";
        message.decRank = "2";
        message.read = read;
        return message;
    }
    // Looks at direct children only, so a dialog laid over a nested layer is not counted for the
    // outer one. The comparison adds 1 for a match and 0 otherwise.
    template <typename T>
    static int childrenOf(engine::Node* parent) {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) {
            count += dynamic_cast<T*>(child) != nullptr;
        }
        return count;
    }
};

TEST_F(RankingScreens, TheAnswerFillsBothTabsAndTheOwnRowAndHelpHidesTheTable) {
    // Three global rows against two around the player, so the row count alone tells which tab the
    // table shows.
    RankingListLayer* list = openList(
        R"({"error":0,"msg":"","global_rank":[)" + row("1", "NO", 1, R"("7")") + "," +
        row("2", "us", 2, "null") + "," + row("3", "XX", 3, R"("15")") + R"(],"arround_rank":[)" +
        row("4", "JP", 4, R"("0")") + "," + row("5", "FR", 5, R"("3")") +
        R"(],"user":{"rank":"5","name":"Zed","score":"95"}})");
    EXPECT_EQ(list->getTabIndex(), 0) << "it opens on the players around";
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 2);
    // Cell 1 is the second entry of the around list, uid 5, and row() puts an "n" before the uid
    // to make the name.
    EXPECT_EQ(text(cellBackground(list, 1), "name"), "n5");
    engine::Node* own = list->getRoot()->getChildByPath("panel/user_rank/bg");
    EXPECT_EQ(text(own, "ranking"), "5");
    EXPECT_EQ(text(own, "name"), "Zed");
    EXPECT_EQ(text(own, "score"), "95");

    // One answer filled both tabs, so switching needs no second answer, only a step before the
    // cells are read.
    list->btnGlobalClicked();
    harness().step(0.1);
    ASSERT_EQ(list->numberOfCellsInTableView(list->getTable()), 3);
    EXPECT_EQ(list->getGlobalList()[1].icon, "") << "a null icon is empty";
    EXPECT_EQ(list->getGlobalList()[0].rank, "1");
    const std::string usFlag = GameState::getInstance()->getCountryFlag("US");
    const std::string norwayFlag = GameState::getInstance()->getCountryFlag("NO");
    // If the two flags were the same picture, the checks below could not tell a found code from
    // the fallback to the US flag.
    ASSERT_NE(norwayFlag, usFlag);
    EXPECT_TRUE(
        endsWith(texturePath(cellBackground(list, 0)->getChildByName("nationality")), norwayFlag))
        << "a code in the table shows its own flag";
    EXPECT_TRUE(
        endsWith(texturePath(cellBackground(list, 1)->getChildByName("nationality")), usFlag))
        << "a lower-case code is not in the table";
    EXPECT_TRUE(
        endsWith(texturePath(cellBackground(list, 2)->getChildByName("nationality")), usFlag));
    // A small number as icon picks the placeholder of that number, here 7.png.
    EXPECT_TRUE(
        endsWith(texturePath(cellBackground(list, 0)->getChildByName("avatar")), "touxiang/7.png"));
    // The picture is random, so only its folder can be checked.
    EXPECT_TRUE(texturePath(cellBackground(list, 2)->getChildByName("avatar")).find("touxiang/") !=
                std::string::npos)
        << "15 gives a random placeholder";

    // The click is on the global tab, index 1, so the last check would notice a fall back to the
    // opening tab 0.
    list->btnHelpClicked();
    EXPECT_FALSE(list->getRoot()->getChildByPath("panel/ranking_panel")->isVisible());
    EXPECT_TRUE(list->getRoot()->getChildByPath("panel/help_panel")->isVisible());
    EXPECT_EQ(list->getTabIndex(), 1) << "help keeps the tab";
}

TEST_F(RankingScreens, FailedAnswersAndNonTextOwnMembersKeepTheirRulesValues) {
    // The name in the game state is what the own row shows when the answer brings no usable name,
    // as in all three cases below.
    GameState::getInstance()->setUserName("tovin");
    const struct {
        const char* body;
        std::size_t rows;
        const char* rank;
        const char* name;
    } cases[] = {
        {R"({"error":1,"msg":"no","global_rank":[{"uid":"1","rank":1}]})", 0, "", "tovin"},
        {R"(not json)", 0, "", "tovin"},
        {R"({"error":0,"msg":"","global_rank":[],"user":{"rank":5,"name":7,"score":null}})", 0, "",
         "tovin"},
    };
    for (const auto& c : cases) {
        RankingListLayer* list = openList(c.body);
        // The sizes of both lists are added up, so an expected 0 proves that neither of them took
        // a row.
        EXPECT_EQ(list->getGlobalList().size() + list->getAroundList().size(), c.rows) << c.body;
        engine::Node* own = list->getRoot()->getChildByPath("panel/user_rank/bg");
        EXPECT_EQ(text(own, "name"), c.name) << c.body;
        // The rank and score labels are checked only when the body has a user member. In the third
        // case they hold a number and a null where texts are expected, and both labels must end up
        // empty.
        if (std::string(c.body).find("\"user\"") != std::string::npos) {
            EXPECT_EQ(text(own, "ranking"), c.rank) << c.body;
            EXPECT_EQ(text(own, "score"), "") << c.body;
        }
        // Each list is closed before the next one opens, so the cases do not pile up on the same
        // round layer.
        list->btnCloseClicked();
        harness().step(0.1);
    }
}

TEST_F(RankingScreens, AReusedAvatarDropsItsDownloadWhenItsRowShowsAPlaceholder) {
    auto* holder = engine::Node::create();
    auto* avatar = engine::Sprite::create("texture/other/touxiang/1.png");
    holder->addChild(avatar);
    round()->addChild(holder);
    const std::string url = "https://pictures.example/avatars/forty-characters.png";
    // A URL as icon gives back the loader at work on it; the last argument is the number of the
    // placeholder to use when the icon gives no picture.
    zubrel::NetImage* loader = zubrel::showNetAvatar(holder, avatar, url, 1);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getUrl(), url);
    // A picture that arrived for the URL before the switch.
    avatar->addChild(engine::Node::create(), 0, "NetImage");

    // The icon "3" needs no download, so no loader comes back. The old loader object stays, but
    // its URL is emptied, which keeps a late picture from covering the new row's placeholder.
    EXPECT_EQ(zubrel::showNetAvatar(holder, avatar, "3", 1), nullptr);
    EXPECT_EQ(loader->getUrl(), "") << "the download still running is dropped";
    EXPECT_EQ(avatar->getChildByName("NetImage"), nullptr);
    EXPECT_TRUE(endsWith(texturePath(avatar), "touxiang/3.png"));
    // This icon is neither a URL nor a number, so the last argument decides and 9.png is shown.
    zubrel::showNetAvatar(holder, avatar, "../x", 9);
    EXPECT_TRUE(endsWith(texturePath(avatar), "touxiang/9.png")) << "never a path of the icon";
}

TEST_F(RankingScreens, DuelAvatarsDownloadAURLAndDropItForTheNextPlayer) {
    auto* avatar = engine::Sprite::create("texture/other/touxiang/1.png");
    round()->addChild(avatar);
    const std::string url = "https://pictures.example/avatars/forty-characters.png";
    zubrel::showAvatar(avatar, url, 2);
    // Unlike showNetAvatar, this call hands back no loader, so it is looked up by name under the
    // avatar itself.
    auto* loader =
        dynamic_cast<zubrel::NetImage*>(avatar->getChildByName(zubrel::kNetAvatarLoader));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getUrl(), url);
    avatar->addChild(engine::Node::create(), 0, "NetImage");
    // The icon "0" falls back to the number in the last argument, hence 2.png below and not a
    // picture 0.
    zubrel::showAvatar(avatar, "0", 2);
    EXPECT_EQ(loader->getUrl(), "");
    EXPECT_EQ(avatar->getChildByName("NetImage"), nullptr);
    EXPECT_TRUE(endsWith(texturePath(avatar), "touxiang/2.png"));
}

TEST_F(RankingScreens, TheBackKeyClosesTheDialogAloneAndTheCoverClearsLater) {
    // Each entry knows how to open its dialog on a matchmaking screen and how to count it there,
    // so both dialogs run through the same key checks.
    struct Dialog {
        const char* name;
        std::function<void(zubrel::VSMatchLayer&)> open;
        std::function<int(zubrel::VSMatchLayer&)> count;
    };
    const Dialog dialogs[] = {
        {"ranking list", [](zubrel::VSMatchLayer& screen) { screen.showRankingList(); },
         [](zubrel::VSMatchLayer& screen) { return childrenOf<RankingListLayer>(&screen); }},
        {"message dialog",
         [](zubrel::VSMatchLayer& screen) {
             // An empty response is enough here: the dialog opens even when the fetch brought
             // nothing.
             engine::HttpResponse none;
             screen.onReadMessageInfoFromServerComplete(none);
         },
         [](zubrel::VSMatchLayer& screen) { return childrenOf<MessageLayer>(&screen); }},
    };
    for (const Dialog& dialog : dialogs) {
        round()->showVSMatchLayer();
        // Past the start's own cover clearing.
        harness().step(1.0);
        zubrel::VSMatchLayer* matchmaking = nullptr;
        for (engine::Node* child : round()->getChildren()) {
            if (auto* screen = dynamic_cast<zubrel::VSMatchLayer*>(child)) {
                matchmaking = screen;
            }
        }
        ASSERT_NE(matchmaking, nullptr) << dialog.name;
        dialog.open(*matchmaking);
        harness().step(0.1);
        ASSERT_EQ(dialog.count(*matchmaking), 1) << dialog.name;
        EXPECT_TRUE(GameState::getInstance()->getHighLevelCoverState()) << dialog.name;
        // The dialog count is read without a step in between, so the dialog has to go during the
        // key press itself, while the cover stays up.
        harness().pressBack();
        EXPECT_EQ(dialog.count(*matchmaking), 0) << dialog.name;
        EXPECT_TRUE(GameState::getInstance()->getHighLevelCoverState())
            << dialog.name << ": cleared 0.3 s later";
        EXPECT_EQ(childrenOf<zubrel::VSMatchLayer>(round()), 1)
            << dialog.name << ": matchmaking does not act on the same key";
        // Half a second is longer than the 0.3 s delay, so the cover must be down by now.
        harness().step(0.5);
        EXPECT_FALSE(GameState::getInstance()->getHighLevelCoverState()) << dialog.name;
        // Without this the next dialog's turn would find two matchmaking screens on the round, and
        // the count of 1 would fail.
        matchmaking->removeFromParent();
    }
}

TEST_F(RankingScreens, TheRankUpShareNamesTheRank) {
    EXPECT_EQ(zubrel::RankUpLayer::shareText(12),
              "I ranked Top 12 in Sorvela game! Can you beat me?");
    zubrel::RankUpLayer* dialog = zubrel::RankUpLayer::create();
    round()->addChild(dialog);
    dialog->setRankUp(50);
    EXPECT_EQ(text(dialog, "Layer/panel/rangking"), "50");
    // No step follows the click, so the dialog must leave its parent at once.
    dialog->btnOKClicked();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(RankingScreens, RecordAgesPickTheirTexts) {
    // Ages are in seconds: 1800, 18000 and 172800, one for each of the three texts.
    const struct {
        long long age;
        const char* key;
    } cases[] = {{30 * 60, "message_challenge_recent"},
                 {5 * 3600, "message_challenge_today"},
                 {2 * 86400, "message_challenge_before"}};
    for (const auto& c : cases) {
        std::string expected = strings(c.key);
        // The localised text holds a "%s" where the name goes; its two characters are replaced by
        // hand to get the expected text without calling the code under test.
        expected.replace(expected.find("%s"), 2, "Ola");
        EXPECT_EQ(MessageLayer::challengeText(c.age, "Ola"), expected) << c.age;
    }
    // A name of 200 characters must be cut, as the whole text may take 99 bytes at most.
    EXPECT_LE(MessageLayer::challengeText(60, std::string(200, 'x')).size(), 99u);
    EXPECT_EQ(MessageLayer::challengeText(60, "%s%n").find("%s%n") != std::string::npos, true)
        << "a name is shown, never read as a format";

    MessageLayer* dialog =
        openMessages({record(3, 30 * 60), record(2, 5 * 3600), record(1, 2 * 86400)});
    ASSERT_EQ(dialog->numberOfCellsInTableView(dialog->getTable()), 3);
    // Cell 2 shows the third record passed in, the one two days old, so the table keeps the
    // manager's order.
    engine::ui::TableViewCell* cell = dialog->getTable()->cellAtIndex(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(text(cell, "pvp_message_cell/bg/message"),
              MessageLayer::challengeText(2 * 86400, "Ola"));
    EXPECT_FALSE(dialog->getNoMessageText()->isVisible());
}

TEST_F(RankingScreens, NoRecordsShowTheNoMessageTextAndAPollRefreshesTheOpenList) {
    MessageLayer* dialog = openMessages({});
    EXPECT_TRUE(dialog->getNoMessageText()->isVisible());
    EXPECT_EQ(dialog->numberOfCellsInTableView(dialog->getTable()), 0);
    // Only the manager is told about the new records; the open dialog has to notice the change by
    // itself within the next step.
    MessageManager::getInstance()->updateMessage({record(1, 60), record(2, 60)});
    harness().step(0.1);
    EXPECT_FALSE(dialog->getNoMessageText()->isVisible());
    EXPECT_NE(dialog->getTable()->cellAtIndex(1), nullptr) << "the table was reloaded";
    // Emptying the list again must also take the cells away, not just leave old rows on the table.
    MessageManager::getInstance()->updateMessage({});
    harness().step(0.1);
    EXPECT_EQ(dialog->getTable()->cellAtIndex(1), nullptr);
}

TEST_F(RankingScreens, DecodedRecordsAllReadLeaveNoUnreadAndAFailureKeepsTheList) {
    // Takes a body through the same reading and storing as a server answer and returns whether it
    // was stored.
    const auto decode = [](const std::string& body) {
        engine::HttpResponse response = engine::HttpResponse::answered(body);
        return zubrel::storeMessages(zubrel::ServerAnswer::read(&response));
    };
    // A status of "1" counts as read and "0" as unread. The name 7 is a number, so it is stored as
    // an empty text while its record is kept.
    ASSERT_TRUE(decode(R"({"error":0,"msg":"","data":[{"id":"4","status":"1"},)"
                       R"({"id":"3","status":"1","name":7}]})"));
    EXPECT_EQ(MessageManager::getInstance()->getMessageNum(), 2);
    EXPECT_FALSE(MessageManager::getInstance()->IsGetUnReadMessage());
    EXPECT_EQ(MessageManager::getInstance()->getMessageById(3)->name, "") << "not a text";
    EXPECT_EQ(MessageManager::getInstance()->getMessageById(9), nullptr);
    // A good answer replaces the stored list instead of adding to it: the count goes from 2 to 1,
    // which the failures below rely on.
    ASSERT_TRUE(decode(R"({"error":0,"msg":"","data":[{"id":"4","status":"0"}]})"));
    EXPECT_TRUE(MessageManager::getInstance()->IsGetUnReadMessage());
    // An error code, a missing data member and an array in place of the object are all refused,
    // and each must leave the one stored record alone.
    for (const char* failure : {R"({"error":1,"msg":"x"})", R"({"error":0,"msg":""})", "[]"}) {
        EXPECT_FALSE(decode(failure)) << failure;
        EXPECT_EQ(MessageManager::getInstance()->getMessageNum(), 1) << failure;
    }
}

TEST_F(RankingScreens, FriendsTabListsTheInviteFirstKeepsOldFriendsAndAnUnknownIndexOpensTheShop) {
    MessageLayer* dialog = openMessages({});
    dialog->btnFbFriendsClicked();
    engine::ValueVector three;
    for (const char* id : {"11", "12", "13"}) {
        three.emplace_back(engine::ValueMap{{"rvid", id}, {"name", id}, {"picture", ""}});
    }
    // The completion handler is called directly with the three friends, in place of the platform's
    // answer.
    dialog->onGetFacebookfriendComplete(dialog, engine::Value(engine::ValueMap{{"result", three}}));
    harness().step(0.1);
    EXPECT_EQ(dialog->getTab(), MessageLayer::Friends);
    // Three friends and the invite row in front of them make four cells.
    EXPECT_EQ(dialog->numberOfCellsInTableView(dialog->getTable()), 4);
    engine::ui::TableViewCell* first = dialog->getTable()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getChildByPath("pvp_message_cell/bg/btn_invite"), nullptr);

    dialog->onGetFacebookfriendComplete(
        dialog, engine::Value(engine::ValueMap{{"result", engine::ValueVector{}}}));
    EXPECT_EQ(zubrel::FbFriendManager::getInstance()->getFriendNum(), 3) << "kept";

    GameState::getInstance()->setEnergyCount(20);
    // Only three friends are stored, so 7 finds none and the shop opens, even with an energy count
    // of 20.
    dialog->btnPvp(7);
    harness().step(0.1);
    EXPECT_EQ(childrenOf<zubrel::ShopBuyLayer>(dialog), 1) << "no friend 7: the energy shop";

    // After an error the tab changes its kind, and its single cell takes the place of the four
    // rows.
    dialog->onGetFacebookfriendError(dialog, engine::Value());
    EXPECT_EQ(dialog->getTab(), MessageLayer::FriendsUnavailable);
    EXPECT_EQ(dialog->numberOfCellsInTableView(dialog->getTable()), 1);
}

TEST_F(RankingScreens, HittingBackFromARecordOpensMatchmakingForItsToken) {
    GameState::getInstance()->setEnergyCount(20);
    MessageLayer* dialog = openMessages({record(5, 60)});
    // The reference held here keeps the holder alive once it leaves the tree; without it the
    // parent check at the end could read a destroyed node.
    const engine::RefPtr<engine::Node> holder(engine::Node::create());
    round()->addChild(holder.get());
    // Taking the dialog off the round drops the round's reference, so one is held during the move
    // and given back once the new holder has the dialog.
    dialog->retain();
    dialog->removeFromParent(false);
    holder->addChild(dialog);
    dialog->release();
    // The argument is the record's id, 5 as passed to record(), and not a row index, which would
    // be 0.
    dialog->btnPvp(5);
    harness().step(0.1);
    EXPECT_EQ(holder->getParent(), nullptr) << "the screen holding the dialog goes";
    EXPECT_EQ(childrenOf<zubrel::VSMatchLayer>(round()), 1);
}

TEST_F(RankingScreens, TheMenuBadgeFollowsUnreadRecordsAndTheDuelButtonOpensTheList) {
    auto* menu = zubrel::WelcomeLayer::create();
    menu->setMainLayer(round());
    round()->addChild(menu, 1);
    harness().step(0.2);
    MessageManager::getInstance()->updateMessage({record(1, 60, true)});
    menu->UpdateMessageImage();
    EXPECT_FALSE(menu->getUnreadBadge()->isVisible());
    // One unread record beside a read one is enough to show the badge.
    MessageManager::getInstance()->updateMessage({record(1, 60, true), record(2, 60)});
    menu->UpdateMessageImage();
    EXPECT_TRUE(menu->getUnreadBadge()->isVisible());

    GameState::getInstance()->setEnergyCount(20);
    menu->btnVSClicked();
    harness().step(1.0);
    // The outstanding requests are brought to an end first, because matchmaking opens the message
    // list only after its fetch has finished, whatever the result.
    boot_->settleRequests();
    harness().step(0.1);
    zubrel::VSMatchLayer* matchmaking = nullptr;
    for (engine::Node* child : round()->getChildren()) {
        if (auto* screen = dynamic_cast<zubrel::VSMatchLayer*>(child)) {
            matchmaking = screen;
        }
    }
    ASSERT_NE(matchmaking, nullptr);
    EXPECT_EQ(childrenOf<MessageLayer>(matchmaking), 1)
        << "with unread records matchmaking opens with the list, even when the fetch failed";
}

}  // namespace
