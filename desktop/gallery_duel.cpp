// The gallery's duel pictures: matchmaking, the duel round and its result.
#include <string>

#include "content/game_state/game_state.h"
#include "content/game_state/person.h"
#include "desktop/gallery_parts.h"
#include "engine/scene/scene.h"
#include "online/server_answer.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "screens/vs_match_layer.h"

namespace desktop::gallery {
namespace {

// A record of three turns: heights and times run in parallel, so the verdict 1 belongs to second
// 3, 0 to second 7 and 2 to second 11. The matched stage of matchmakingScene spells out the same
// person as JSON, and a change here has to be made there too.
zubrel::Person galleryOpponent() {
    zubrel::Person opponent;
    opponent.uid = "10000002";
    opponent.name = "Ola";
    opponent.nationality = "NO";
    opponent.rank = "17";
    opponent.cupSeq = "0";
    opponent.icon = "5";
    opponent.heights = {1, 0, 2};
    opponent.times = {3, 7, 11};
    return opponent;
}

// The local player of the duel pictures, the same on every machine: a first start names the
// player after the machine's user and picks a random avatar.
void showGalleryPlayer() {
    zubrel::Person& player = zubrel::GameState::getInstance()->getCurrentUserInfo();
    player.name = "tovin";
    player.nationality = "CN";
    player.icon = "1";
    player.rank = "12";
}

// Searches the round's direct children only and returns the first match; null means that the
// screen did not open.
zubrel::VSMatchLayer* matchmakingOf(zubrel::MainLayer* round) {
    for (engine::Node* child : round->getChildren()) {
        if (auto* screen = dynamic_cast<zubrel::VSMatchLayer*>(child)) {
            return screen;
        }
    }
    return nullptr;
}

}  // namespace

// The player is set before the scene is made, so that the screens built after it find the fixed
// name and rank. Each stage is reached from the idle screen by one call on it. If the round or the
// screen is missing, the scene is returned as far as it got.
engine::Scene* matchmakingScene(MatchStage stage) {
    showGalleryPlayer();
    engine::Scene* scene = roundScene(zubrel::NormalMode);
    zubrel::MainLayer* round = roundOf(scene);
    if (!round) {
        return scene;
    }
    round->showVSMatchLayer();
    zubrel::VSMatchLayer* screen = matchmakingOf(round);
    if (!screen) {
        return scene;
    }
    switch (stage) {
        case MatchStage::Idle:
            break;
        case MatchStage::Matching:
            // The state a match request waits in, without a request whose answer would land
            // on a later picture.
            screen->startMatching();
            break;
        case MatchStage::FriendCode:
            screen->btnMatchFriendClicked();
            break;
        case MatchStage::Matched: {
            // In the server's form: the numbers are texts and the two sequences are joined with
            // commas.
            const std::string body =
                R"({"error":0,"msg":"","user":{"uid":"10000002","name":"Ola","rank":"17",)"
                R"("nationality":"NO","cup_seq":"0","icon":"5","height_seq":"1,0,2",)"
                R"("time_seq":"3,7,11"}})";
            engine::HttpResponse response = engine::HttpResponse::answered(body);
            // Hands the answer straight to the screen's own handler, so the picture goes through
            // the code of a real match without a request. The response is a local and lasts only
            // to the end of this case.
            screen->onRequestMatchDataComplete(response);
            break;
        }
    }
    return scene;
}

engine::Scene* duelScene() {
    showGalleryPlayer();
    engine::Scene* scene = roundScene(zubrel::PvpMode);
    if (zubrel::MainLayer* round = roundOf(scene)) {
        round->setPlayer(galleryOpponent());
        round->setPVPCupSeq(0);
        // Comes after the opponent and the cup sequence, so the restarted round has both, and
        // before the cover, which is to lie over the new round.
        round->restart();
        round->showPVPCoverLayer();
    }
    return scene;
}

// The outcome is not passed in; it follows from comparing the score with the one calculateScore
// gives the opponent's heights. Changing galleryOpponent's heights can therefore turn the picture
// named as a draw into a win or a loss.
engine::Scene* duelResultScene(int score) {
    showGalleryPlayer();
    engine::Scene* scene = roundScene(zubrel::PvpMode);
    zubrel::MainLayer* round = roundOf(scene);
    if (!round) {
        return scene;
    }
    const zubrel::Person opponent = galleryOpponent();
    round->setPlayer(opponent);
    zubrel::ResultLayer* panel = zubrel::ResultLayer::open(round, score, 0, false, 0, 0);
    if (panel) {
        // The ranks move the way the outcome moves them: the winner climbs past the loser.
        const int opponentScore = round->calculateScore(opponent.heights);
        // The draw's ranks, which stay where they are. This is only the inside of the "data"
        // object; the braces and "top_rank" are added when the body is put together below.
        const char* data = R"("rank1":"14","rank_add1":"0","rank2":"15","rank_add2":"0")";
        if (score > opponentScore) {
            data = R"("rank1":"12","rank_add1":"3","rank2":"17","rank_add2":"-3")";
        } else if (score < opponentScore) {
            data = R"("rank1":"17","rank_add1":"-3","rank2":"12","rank_add2":"3")";
        }
        const std::string body =
            std::string(R"({"error":0,"msg":"","data":{)") + data + R"(,"top_rank":"0"}})";
        engine::HttpResponse response = engine::HttpResponse::answered(body);
        panel->setResultData(zubrel::ServerAnswer::read(&response), score, opponentScore, opponent);
    }
    return scene;
}

}  // namespace desktop::gallery
