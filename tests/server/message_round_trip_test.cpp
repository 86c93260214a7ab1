// Challenge records end to end: another player beats the game player's round on the running
// reference server, the menu's poll lights the badge, the record opens, and hitting back
// matches the challenger.
#include <gtest/gtest.h>

#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "engine/scene/child_of_type.h"
#include "online/challenge_messages.h"
#include "protocol/answer.h"
#include "protocol/point_rule.h"
#include "protocol/recorded_round.h"
#include "protocol/request_parameters.h"
#include "rounds/main_layer.h"
#include "screens/message_layer.h"
#include "screens/vs_match_layer.h"
#include "screens/welcome_layer.h"
#include "server/duel_rules.h"
#include "server/game_server.h"
#include "server/methods.h"
#include "server/server_app.h"
#include "server/storage/storage.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"
#include "tests/support/frame_pump.h"
#include "tests/support/game_boot.h"

namespace zubrel::server {
namespace {

// The game reports this device id through its host query and gidOf() signs with it, so both reach
// the same player on the server.
constexpr const char* kGameDevice = "round-trip-device";

// Holds both sides of a duel: the booted game acts for the player, and client_ sends signed
// requests for the bot without going through the game.
class MessageRoundTrip : public testing::Test {
  protected:
    void SetUp() override {
        settings_ = server_testing::testSettings(
            server_testing::freshDatabase(server_testing::Engine::Sqlite, folder_));
        std::string error;
        // The server comes first because the client and the game's base URL both need its port.
        // The address and the device id are set before the main scene is reached, so requests sent
        // from there on already use them.
        ASSERT_TRUE(server_.start(settings_, error)) << error;
        client_ = std::make_unique<server_testing::HttpClient>(server_.port());
        game_ = std::make_unique<testing_support::GameBoot>(data_, "en",
                                                            testing_support::GameBoot::Menu::Left);
        overrideGameServerBaseUrl("http://127.0.0.1:" + std::to_string(server_.port()));
        GameState::getInstance()->setHostQueries(HostQueries{[] { return kGameDevice; }, {}});
        ASSERT_TRUE(game_->reachMainScene());
    }

    void TearDown() override {
        // The message list and the base URL outlive the fixture, so both are put back. The game
        // goes before the server it talks to.
        MessageManager::getInstance()->updateMessage({});
        overrideGameServerBaseUrl({});
        game_.reset();
        server_.stop();
    }

    // Signs with the server's own settings for whichever uid is given, so a test can speak for any
    // player.
    protocol::Answer call(const std::string& uid, const std::string& method,
                          protocol::Parameters parameters = {}) {
        server_testing::SignedRequest request;
        request.uid = uid;
        request.method = method;
        request.parameters = std::move(parameters);
        return protocol::Answer::read(
            client_->get(server_testing::signedTarget(settings_, request)).body);
    }

    // get_user creates an unknown player, so this also registers the uid. The id is zero-padded
    // decimal text: "00000012" gives 12.
    std::int64_t gidOf(const std::string& uid) {
        return std::stoll(call(uid, "get_user").payload("data").text("id"));
    }

    // The bot is handed the game player's round in a ranked match and beats it.
    void botBeatsTheGamePlayer(const std::string& bot) {
        // Both players must exist before the rows below can refer to them, and gidOf() sees to
        // that.
        const std::int64_t player = gidOf(kGameDevice);
        const std::int64_t botGid = gidOf(bot);
        std::string error;
        // Writes straight into the database the running server uses, through a second connection.
        auto db = openStorage(settings_.database, error);
        ASSERT_TRUE(db && db->begin()) << error;
        ASSERT_TRUE(
            db->storeRecordedRound(player, RecordedRound{0, "3", "31"}, systemUnixSeconds()));
        ASSERT_TRUE(
            db->handMatch(botGid, HandedMatch{player, 0, 0, true, systemUnixSeconds(), false}));
        // The server cannot see the round and the match until they are committed, so this has to
        // come before the bot's upload.
        ASSERT_TRUE(db->commit());
        // Three turns, with one height and one time for each. The score is worked out from the
        // heights by the game's rule, so it agrees with the turns sent along with it.
        const std::vector<int> heights{0, 0, 0};
        const std::vector<int> times{1, 2, 3};
        const int score = calculateScore(heights);
        const protocol::Answer won = call(
            bot, "challenge_result",
            protocol::challengeResultParameters(
                {bot, friendCode(player), "0", encodeTurnValues(heights, kNoTurnVerdicts),
                 encodeTurnValues(times, kNoTurnTimes), std::to_string(score), "1", "0", "1"}));
        ASSERT_TRUE(won.succeeded()) << won.error() << " " << won.msg();
    }

    // Relies on the main layer being the scene's first child. The cast gives null if another node
    // stands there.
    MainLayer* round() {
        return dynamic_cast<MainLayer*>(game_->harness().scene()->getChildren().front());
    }

    testing_support::TempDir folder_;
    testing_support::TempDir data_;
    ServerSettings settings_;
    ServerApp server_;
    std::unique_ptr<server_testing::HttpClient> client_;
    std::unique_ptr<testing_support::GameBoot> game_;
};

TEST_F(MessageRoundTrip, TheBadgeLightsAfterThePollAndHittingBackMatchesTheChallenger) {
    // Done before the menu exists, so the poll's first fetch already finds the record.
    botBeatsTheGamePlayer("challenger-bot");
    const std::string botCode = friendCode(gidOf("challenger-bot"));

    auto* menu = WelcomeLayer::create();
    // The menu gets its main layer before it is added, since entering the scene sets the poll
    // going.
    menu->setMainLayer(round());
    round()->addChild(menu, 1);
    // Entering starts the poll: its first fetch goes out at once.
    ASSERT_TRUE(
        testing_support::runFramesUntil([&] { return menu->getUnreadBadge()->isVisible(); }, 10.0));
    // An ASSERT, because the next line dereferences the first message.
    ASSERT_EQ(MessageManager::getInstance()->getMessageNum(), 1);
    // A copy, so the id can still be used below whatever happens to the manager's list.
    const Message record = *MessageManager::getInstance()->getMessageByIndex(0);
    // The bot uploaded no name, so the record carries the default one.
    EXPECT_EQ(record.name, std::string(kDefaultName));
    EXPECT_EQ(record.cuid, "h" + record.id);

    menu->btnMessage();
    ASSERT_TRUE(testing_support::runFramesUntil(
        [&] { return engine::childOfType<MessageLayer>(menu); }, 10.0));
    EXPECT_FALSE(MessageManager::getInstance()->IsGetUnReadMessage()) << "opening read them";
    // Refreshes the badge directly, without waiting for another poll.
    menu->UpdateMessageImage();
    EXPECT_FALSE(menu->getUnreadBadge()->isVisible());

    // Set here so that the match does not depend on the energy the fresh game starts with.
    GameState::getInstance()->setEnergyCount(20);
    engine::childOfType<MessageLayer>(menu)->btnPvp(std::stoi(record.id));
    // No frame runs after the tap, so btnPvp() itself must open the matchmaking and remove the
    // menu. The menu pointer must not be used from here on.
    VSMatchLayer* matchmaking = engine::childOfType<VSMatchLayer>(round());
    ASSERT_NE(matchmaking, nullptr);
    EXPECT_EQ(engine::childOfType<WelcomeLayer>(round()), nullptr) << "the menu went";
    // The opponent arrives with a later answer, and its uid is the bot's friend code, not its
    // device id.
    ASSERT_TRUE(testing_support::runFramesUntil(
        [&] { return matchmaking->getOpponent().uid == botCode; }, 10.0));
}

}  // namespace
}  // namespace zubrel::server
