#include "desktop/duel_autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/common_dialog.h"
#include "content/game_state/game_state.h"
#include "desktop/bot_frames.h"
#include "desktop/duel_report.h"
#include "desktop/pour_bot.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/base/installation.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/scene/child_of_type.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/challenge_messages.h"
#include "online/server_answer.h"
#include "online/server_request.h"
#include "rounds/energy.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "screens/announcement_layer.h"
#include "screens/message_layer.h"
#include "screens/vs_match_layer.h"
#include "screens/welcome_layer.h"

namespace desktop {
namespace {

constexpr auto kServerPatience = std::chrono::seconds(15);
// The HUD fills the energy up on its one-second tick once the full time has passed.
constexpr double kEnergyTick = 1.1;

// The bot's own profile request: the game's handler takes the profile in, and the bot keeps
// the answer to tell a failed login.
class LoginAnswer : public engine::Ref {
  public:
    bool init() { return true; }
    void onAnswer(engine::HttpResponse& response) {
        answer = zubrel::ServerAnswer::read(&response);
        zubrel::GameState::getInstance()->onGetUserInfoFromServerComplete(response);
    }
    std::optional<zubrel::ServerAnswer> answer;
};

zubrel::CommonDialog* errorDialog() {
    return engine::childOfType<zubrel::CommonDialog>(
        engine::Director::getInstance()->getRunningScene());
}

// The server's announcement comes up over whatever runs, at any moment after the login, and
// takes every touch; the bot puts it away with the back key, as a player would.
void putAnnouncementAway() {
    if (auto* announcement = engine::childOfType<zubrel::AnnouncementLayer>(
            engine::Director::getInstance()->getRunningScene())) {
        announcement->onAndroidBack();
    }
}

// What the matchmaking screen's error dialog says, as a failure: its texts are the answer
// reader's (no answer, unreadable) or the server's message.
RequestFailure matchFailureOf(zubrel::CommonDialog& dialog) {
    const std::string message = dialog.getContent() ? dialog.getContent()->getString() : "";
    if (message == zubrel::kConnectionErrorText) {
        return {"http", 0, message};
    }
    if (message == zubrel::kParseErrorText) {
        return {"unreadable", 0, message};
    }
    return {"envelope", 0, message};
}

}  // namespace

DuelAutoplay::DuelAutoplay(const AutoplayOptions& options, std::FILE* out,
                           engine::headless::HeadlessBackend& backend, PourBot& bot,
                           double& simulated)
    : options_(options), out_(out), backend_(backend), bot_(bot), simulated_(simulated) {}

void DuelAutoplay::frame() {
    botFrame(backend_, simulated_);
}

bool DuelAutoplay::runUntil(const std::function<bool()>& done) {
    return botRunUntil(backend_, simulated_, done);
}

bool DuelAutoplay::awaitServer(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kServerPatience;
    while (!done()) {
        if (!engine::installation::brokenReason().empty() ||
            std::chrono::steady_clock::now() > until) {
            return false;
        }
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool DuelAutoplay::play(zubrel::MainLayer& game, AutoplayTotals& totals) {
    if (!logIn()) {
        return false;
    }
    if (options_.hitBack) {
        return hitBackAtRecords(game, totals);
    }
    if (!openMatchmaking(game)) {
        std::fprintf(stderr, "zubrel: the matchmaking screen did not open\n");
        return false;
    }
    for (int number = 1; number <= options_.rounds; ++number) {
        if (!playDuel(game, number, totals)) {
            if (engine::installation::brokenReason().empty()) {
                std::fprintf(stderr, "zubrel: duel %d did not finish\n", number);
            }
            return false;
        }
    }
    return true;
}

// The game's own login fetches the profile once the publisher kit has answered; the bot asks
// for it itself, so that it knows its public id (the friend code its requests carry) before
// the first match, and stops when the server does not know it.
bool DuelAutoplay::logIn() {
    zubrel::GameState* state = zubrel::GameState::getInstance();
    const engine::RefPtr<LoginAnswer> login(engine::create<LoginAnswer>());
    zubrel::sendServerRequest(state->getUrl("get_user"), login.get(), &LoginAnswer::onAnswer);
    if (!awaitServer([&] { return login->answer.has_value(); })) {
        std::fprintf(stderr, "zubrel: the login got no answer\n");
        return false;
    }
    std::optional<RequestFailure> failure = failureOf(*login->answer);
    if (!failure && login->answer->payload("data").text("id").empty()) {
        failure = RequestFailure{"unreadable", 0, "the profile has no id"};
    }
    if (failure) {
        std::fprintf(stderr, "zubrel: the login failed (%s %d: %s)\n", failure->kind.c_str(),
                     failure->error, failure->msg.c_str());
        return false;
    }
    return true;
}

// The main menu's duel button, as the first duel of a run starts; the matchmaking screen
// directly when the menu has gone.
bool DuelAutoplay::openMatchmaking(zubrel::MainLayer& game) {
    if (auto* menu = dynamic_cast<zubrel::WelcomeLayer*>(game.getWelcomeLayer())) {
        menu->btnVSClicked();
    } else {
        game.showVSMatchLayer();
    }
    return runUntil(
        [&game] { return engine::childOfType<zubrel::VSMatchLayer>(&game) != nullptr; });
}

void DuelAutoplay::waitForEnergy() {
    zubrel::GameState* state = zubrel::GameState::getInstance();
    if (state->getEnergyCount() >= zubrel::kEnergyCost) {
        return;
    }
    engine::ManualClock& clock = backend_.clock();
    clock.setUnixTime(std::max<int64_t>(clock.unixSeconds(), state->getEnergyFullTime()) + 1);
    for (double t = 0; t < kEnergyTick && state->getEnergyCount() < zubrel::kEnergyCost;
         t += kBotFrame) {
        frame();
    }
}

void DuelAutoplay::tap(engine::Node& button) {
    putAnnouncementAway();
    const engine::Size size = button.getContentSize();
    const engine::Vec2 point = button.convertToWorldSpace({size.width / 2, size.height / 2});
    backend_.touchDown(point);
    frame();
    backend_.touchUp(point);
    frame();
}

bool DuelAutoplay::playDuel(zubrel::MainLayer& game, int number, AutoplayTotals& totals) {
    const engine::WeakPtr<zubrel::VSMatchLayer> screen(
        engine::childOfType<zubrel::VSMatchLayer>(&game));
    if (!screen) {
        return false;
    }
    waitForEnergy();
    screen->btnMatchClicked();
    return finishDuel(game, screen, number, totals);
}

bool DuelAutoplay::hitBackAtRecords(zubrel::MainLayer& game, AutoplayTotals& totals) {
    auto* menu = dynamic_cast<zubrel::WelcomeLayer*>(game.getWelcomeLayer());
    if (!menu || !menu->getUnreadBadge()) {
        std::fprintf(stderr, "zubrel: the main menu is not up\n");
        return false;
    }
    // The menu's poll fetches the records once as the menu comes up.
    const bool badge = awaitServer([menu] { return menu->getUnreadBadge()->isVisible(); });
    if (!openMessages(game)) {
        return false;
    }
    std::vector<zubrel::Message> records;
    zubrel::MessageManager* messages = zubrel::MessageManager::getInstance();
    for (int i = 0; i < messages->getMessageNum(); ++i) {
        records.push_back(*messages->getMessageByIndex(i));
    }
    printRecords(out_, options_.json, zubrel::GameState::getInstance()->getCurrentUserInfo().gid,
                 badge, records);
    if (records.empty()) {
        std::fprintf(stderr, "zubrel: there is no challenge record to hit back at\n");
        return false;
    }
    for (int number = 1; number <= options_.rounds; ++number) {
        const zubrel::Message& record =
            records[static_cast<std::size_t>(number - 1) % records.size()];
        if (!hitBack(game, number, record, totals)) {
            if (engine::installation::brokenReason().empty()) {
                std::fprintf(stderr, "zubrel: hit back %d did not finish\n", number);
            }
            return false;
        }
    }
    return true;
}

zubrel::MessageLayer* DuelAutoplay::openMessages(zubrel::MainLayer& game) {
    engine::Node* holder = nullptr;
    if (auto* menu = dynamic_cast<zubrel::WelcomeLayer*>(game.getWelcomeLayer())) {
        menu->btnMessage();
        holder = menu;
    } else if (auto* screen = engine::childOfType<zubrel::VSMatchLayer>(&game)) {
        screen->showMessageLayer();
        holder = screen;
    }
    if (!holder || !awaitServer([holder] {
            return engine::childOfType<zubrel::MessageLayer>(holder) != nullptr;
        })) {
        std::fprintf(stderr, "zubrel: the message dialog did not open\n");
        return nullptr;
    }
    return engine::childOfType<zubrel::MessageLayer>(holder);
}

bool DuelAutoplay::hitBack(zubrel::MainLayer& game, int number, const zubrel::Message& record,
                           AutoplayTotals& totals) {
    waitForEnergy();
    // The first dialog is open already, over the menu; later ones open from matchmaking.
    zubrel::MessageLayer* dialog =
        number == 1 ? engine::childOfType<zubrel::MessageLayer>(game.getWelcomeLayer())
                    : openMessages(game);
    if (!dialog) {
        return false;
    }
    dialog->btnPvp(static_cast<int>(std::strtol(record.id.c_str(), nullptr, 10)));
    const engine::WeakPtr<zubrel::VSMatchLayer> screen(
        engine::childOfType<zubrel::VSMatchLayer>(&game));
    if (!screen) {
        return false;
    }
    return finishDuel(game, screen, number, totals);
}

bool DuelAutoplay::finishDuel(zubrel::MainLayer& game,
                              const engine::WeakPtr<zubrel::VSMatchLayer>& screen, int number,
                              AutoplayTotals& totals) {
    const auto matching = [&screen] { return screen && screen->isMatching(); };
    if (!awaitServer([&] { return errorDialog() || !matching(); })) {
        return false;
    }
    DuelReport duel;
    duel.number = number;
    duel.playerId = zubrel::GameState::getInstance()->getCurrentUserInfo().gid;
    if (zubrel::CommonDialog* dialog = errorDialog()) {
        duel.matchFailure = matchFailureOf(*dialog);
        printDuel(out_, options_.json, duel);
        // Cancel: back to the idle screen for the next duel.
        if (dialog->getBtn1()) {
            tap(*dialog->getBtn1());
        }
        return runUntil([&] { return !errorDialog() && screen && !matching(); });
    }
    if (!playTurns(game)) {
        return false;
    }
    zubrel::ResultLayer* panel = game.getResultLayer();
    duel.opponent = game.getPlayer();
    duel.verdicts = game.getVerdictList();
    duel.times = game.getTimeList();
    duel.score = game.getCounters().score;
    duel.opponentScore = game.calculateScore(duel.opponent.heights);
    duel.simulatedSeconds = simulated_;
    const std::optional<zubrel::ServerAnswer>& answer = game.getPVPResultAnswer();
    duel.uploadFailure =
        answer ? failureOf(*answer) : RequestFailure{"http", 0, "no upload was sent"};
    if (!duel.uploadFailure) {
        duel.ranks = rankMembers(*answer);
    }
    printDuel(out_, options_.json, duel);
    totals.turns += static_cast<int>(duel.verdicts.size());
    ++totals.rounds;
    // Retry goes back to matchmaking.
    panel->btnRetryClicked();
    return runUntil(
        [&game] { return engine::childOfType<zubrel::VSMatchLayer>(&game) != nullptr; });
}

// From the match to the result panel: the countdown, a turn whenever the left glass takes a
// touch until time is up, then the upload.
bool DuelAutoplay::playTurns(zubrel::MainLayer& game) {
    if (!runUntil([&game] { return game.isWaitingForTouch(); })) {
        return false;
    }
    while (!game.isSendingPVPResult()) {
        if (!runUntil([&game] { return game.isWaitingForTouch() || game.isSendingPVPResult(); })) {
            return false;
        }
        if (game.isSendingPVPResult()) {
            break;
        }
        putAnnouncementAway();
        const double hold = PourBot::holdSeconds(game, bot_.aim(*game.getRightCup()));
        const int turnsBefore = game.getTurnsPlayed();
        holdLeftGlass(backend_, hold, simulated_);
        if (!runUntil(
                [&] { return game.getTurnsPlayed() > turnsBefore || game.isSendingPVPResult(); })) {
            return false;
        }
    }
    return awaitServer([&game] { return game.getResultLayer() != nullptr; });
}

}  // namespace desktop
