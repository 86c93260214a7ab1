// The headless autoplay: a bot plays rounds through the real touch path and game clock.
#pragma once

#include <cstdio>
#include <string>

#include "rounds/game_type.h"

namespace desktop {

// What to play and how well.
struct AutoplayOptions {
    static constexpr double kDefaultSkill = 0.8;
    static constexpr int kDefaultMaxTurns = 300;

    // Rounds, or duels in the duel mode (which needs a game server).
    int rounds = 1;
    long seed = 1;
    zubrel::GameType mode = zubrel::NormalMode;
    // 1 aims every pour at the middle of the perfect band; lower skill adds error.
    double skill = kDefaultSkill;
    bool json = false;
    // In the duel mode: every duel hits back at a challenge record from the message dialog,
    // after the records the menu's poll found are printed.
    bool hitBack = false;
    // The most turns a round lasts: the bot then releases early, so the round really ends (a
    // perfect bot's normal round would not end otherwise).
    int maxTurns = kDefaultMaxTurns;
    // Ends the run after this many turns (0: no limit), in the middle of a round if need be;
    // a round cut so prints no round line.
    int runTurns = 0;
    // Frames with nothing to do pass in large steps (only the clock and the timers' time move):
    // the same run at a fraction of the cost, which only a bug could tell from frame by frame.
    bool largeSteps = true;
    std::string resourceRoot;
    std::string dataDirectory;
};

// Totals of a run.
struct AutoplayTotals {
    // Game time played from the main scene on.
    double simulatedSeconds = 0;
    // Real time spent from the main scene on (start-up excluded).
    double realSeconds = 0;
    // Processor time of the process over the same stretch: what a busy machine does not inflate.
    double cpuSeconds = 0;
    int turns = 0;
    int rounds = 0;
};

// Boots the game headless (never a window) once per process, plays, prints one line per turn and
// per round to `out`, and returns the process exit code (0, or 1 when the game could not start).
int runAutoplay(const AutoplayOptions& options, std::FILE* out, AutoplayTotals* totals = nullptr);

// Reads a mode name ("normal", "skilled", "perfect", "master", "pvp"); false for any other.
bool parseMode(const std::string& name, zubrel::GameType& mode);

}  // namespace desktop
