// The gallery's ranking and message pictures: the monthly list's three tabs, the rank-up
// dialog, and the message dialog with records, without, and on its friends tab.
#include <ctime>
#include <string>

#include "desktop/gallery_parts.h"
#include "engine/base/value.h"
#include "engine/net/http_response.h"
#include "engine/scene/scene.h"
#include "online/challenge_messages.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "screens/message_layer.h"
#include "screens/rank_up_layer.h"
#include "screens/ranking_list_layer.h"
#include "screens/vs_match_layer.h"
#include "screens/welcome_layer.h"

namespace desktop::gallery {
namespace {

// Searches depth first and tests the node itself before its children, so the first match in child
// order wins and null means that nothing in the subtree is a T. The starting node must not be
// null, since its children are read without a check.
template <typename T>
T* findNode(engine::Node* node) {
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findNode<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Returns the rows joined by commas but without the surrounding brackets, so the caller's "[...]"
// stays valid JSON even when count is 0. The names go in unescaped and must therefore hold no
// quotes or backslashes.
std::string rankRows(int first, int count) {
    static const char* const kNames[] = {"Ola", "Mia", "Kenji", "Lea", "Omar", "Ana", "Ivo"};
    static const char* const kCountries[] = {"NO", "FR", "JP", "DE", "EG", "BR", "HR"};
    std::string rows;
    for (int i = 0; i < count; ++i) {
        const int rank = first + i;
        // Everything in a row follows from its rank: rank 12 gets uid 10000012, name and country
        // at index 12 % 7 = 5 (Ana, BR), score 300 - 36 = 264 and icon 12 % 12 + 1 = 1. The rank
        // is written as a number, the score and icon as strings.
        rows += (i ? "," : "") + std::string(R"({"uid":")") + std::to_string(10000000 + rank) +
                R"(","name":")" + kNames[rank % 7] + R"(","nationality":")" + kCountries[rank % 7] +
                R"(","rank":)" + std::to_string(rank) + R"(,"score":")" +
                std::to_string(300 - rank * 3) + R"(","icon":")" + std::to_string(rank % 12 + 1) +
                R"("})";
    }
    return rows;
}

}  // namespace

engine::Scene* rankingScene(int tab) {
    engine::Scene* scene = matchmakingScene(MatchStage::Idle);
    auto* matchmaking = findNode<zubrel::VSMatchLayer>(scene);
    if (!matchmaking) {
        return scene;
    }
    // The list is looked up beneath the matchmaking layer, so it has to be opened before the
    // search below.
    matchmaking->showRankingList();
    auto* list = findNode<zubrel::RankingListLayer>(matchmaking);
    if (!list) {
        return scene;
    }
    // The global list gets ranks 1 to 12 and the other ranks 12 to 20. The player's own rank 16 is
    // the middle of those nine, and the score 252 is what the row formula gives for it: 300 - 16 *
    // 3.
    engine::HttpResponse response = engine::HttpResponse::answered(
        R"({"error":0,"msg":"","global_rank":[)" + rankRows(1, 12) + R"(],"arround_rank":[)" +
        rankRows(12, 9) + R"(],"user":{"rank":"16","name":"tovin","score":"252"}})");
    // The answer goes straight into the completion handler, so the rows are delivered before a tab
    // is pressed. Tab 0 needs no press.
    list->onRequestRankingListDataComplete(response);
    if (tab == 1) {
        list->btnGlobalClicked();
    } else if (tab == 2) {
        list->btnHelpClicked();
    }
    return scene;
}

engine::Scene* rankUpScene() {
    // A score of 9 beats the opponent's 6 points, which makes this a won duel.
    engine::Scene* scene = duelResultScene(9);
    if (auto* panel = findNode<zubrel::ResultLayer>(scene)) {
        if (zubrel::RankUpLayer* dialog = zubrel::RankUpLayer::create()) {
            dialog->setRankUp(10);
            panel->addChild(dialog, 100);
        }
    }
    return scene;
}

engine::Scene* messageScene(MessageStage stage) {
    const long long now = static_cast<long long>(std::time(nullptr));
    std::vector<zubrel::Message> records;
    if (stage != MessageStage::NoRecords) {
        const std::pair<const char*, long long> challengers[] = {
            {"Ola", 30 * 60}, {"Kenji", 5 * 3600}, {"Mia", 2 * 86400}};
        // Ids count down while ages grow, so the newest record has the highest id: Ola gets 3,
        // Kenji 2 and Mia 1. Only id 3 is left unread.
        int id = 3;
        for (const auto& [name, age] : challengers) {
            zubrel::Message record;
            record.id = std::to_string(id);
            record.cuid = "h" + record.id;
            record.vtime = std::to_string(now - age);
            record.name = name;
            record.decRank = std::to_string(id);
            record.read = id != 3;
            records.push_back(record);
            --id;
        }
    }
    // The message manager is filled before the menu and its dialog are built. For NoRecords it is
    // handed an empty list.
    zubrel::MessageManager::getInstance()->updateMessage(records);
    engine::Scene* scene = menuScene();
    zubrel::WelcomeLayer* menu = menuOf(scene);
    if (!menu) {
        return scene;
    }
    menu->showMessageLayer();
    auto* dialog = findNode<zubrel::MessageLayer>(menu);
    if (!dialog || stage == MessageStage::Records || stage == MessageStage::NoRecords) {
        return scene;
    }
    dialog->btnFbFriendsClicked();
    if (stage == MessageStage::InviteOnly) {
        // The friends request is ended by calling its error handler directly, which leaves the tab
        // without friends from an answer.
        dialog->onGetFacebookfriendError(dialog, engine::Value());
        return scene;
    }
    engine::ValueVector friends;
    for (const auto& [id, name] :
         {std::pair{"1002", "Lea"}, std::pair{"1003", "Omar"}, std::pair{"1004", "Ana"}}) {
        friends.emplace_back(engine::ValueMap{{"rvid", id}, {"name", name}, {"picture", ""}});
    }
    dialog->onGetFacebookfriendComplete(dialog,
                                        engine::Value(engine::ValueMap{{"result", friends}}));
    return scene;
}

}  // namespace desktop::gallery
