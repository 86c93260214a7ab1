// The bot's duels: it logs in, finds an opponent through the matchmaking screen, plays each
// 30-second duel through the touch path on the game clock and reads the server's answer to
// its upload.
#pragma once

#include <cstdio>
#include <functional>

#include "desktop/autoplay.h"
#include "engine/base/ref.h"

namespace engine {
class Node;
namespace headless {
class HeadlessBackend;
}
}  // namespace engine

namespace zubrel {
class MainLayer;
class Message;
class MessageLayer;
class VSMatchLayer;
}  // namespace zubrel

namespace desktop {

class PourBot;

class DuelAutoplay {
  public:
    // `simulated` counts the game time played, with the other modes' turns.
    DuelAutoplay(const AutoplayOptions& options, std::FILE* out,
                 engine::headless::HeadlessBackend& backend, PourBot& bot, double& simulated);

    // Logs in and plays options.rounds duels from the main menu, one line each; a duel whose
    // match fails counts as played. False when the login failed or the game stopped (a
    // screen or an answer that never came).
    bool play(zubrel::MainLayer& game, AutoplayTotals& totals);

  private:
    void frame();
    // Frames of game time until `done`, at most half a minute of it.
    bool runUntil(const std::function<bool()>& done);
    // Frames paced to real time while a request is out, until `done`, at most 15 s of real
    // time (longer than the HTTP client's own timeout).
    bool awaitServer(const std::function<bool()>& done);

    bool logIn();
    bool openMatchmaking(zubrel::MainLayer& game);
    // Like a player who puts the phone away: below the energy of one duel, the device clock
    // moves on until the energy is full again.
    void waitForEnergy();
    // One duel from the idle matchmaking screen to its result panel (or a failed match);
    // false when the game stopped.
    bool playDuel(zubrel::MainLayer& game, int number, AutoplayTotals& totals);
    // From the menu: the records its poll found, then a hit back at each in turn.
    bool hitBackAtRecords(zubrel::MainLayer& game, AutoplayTotals& totals);
    // The message dialog, from the menu's message button or, once the menu has gone, the
    // matchmaking screen's hit-back button; null when it did not open.
    zubrel::MessageLayer* openMessages(zubrel::MainLayer& game);
    // A duel against a record's challenger, from the record's button in the open dialog.
    bool hitBack(zubrel::MainLayer& game, int number, const zubrel::Message& record,
                 AutoplayTotals& totals);
    // From a match asked for on `screen` to the result panel (or a failed match).
    bool finishDuel(zubrel::MainLayer& game, const engine::WeakPtr<zubrel::VSMatchLayer>& screen,
                    int number, AutoplayTotals& totals);
    bool playTurns(zubrel::MainLayer& game);
    // Taps a button where it is on the screen.
    void tap(engine::Node& button);

    const AutoplayOptions& options_;
    std::FILE* out_;
    engine::headless::HeadlessBackend& backend_;
    PourBot& bot_;
    double& simulated_;
};

}  // namespace desktop
