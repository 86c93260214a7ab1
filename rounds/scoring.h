// A turn's counters, the coin limits and the end-of-round arithmetic.
#pragma once

#include "cups/swap_result.h"
#include "protocol/point_rule.h"
#include "rounds/game_type.h"

namespace zubrel {

// Coins at or above this win nothing more per turn.
inline constexpr int kTurnCoinLimit = 999;
// The coins won at the end of a round must stay below this.
inline constexpr int kRoundCoinLimit = 1000;

// The counters of one round that the verdicts change.
struct RoundCounters {
    int score = 0;
    int successCount = 0;
    int perfectStreak = 0;
    int failureCount = 0;
};

// Applies one verdict: a perfect scores 3, 5, 7 or 9 by the streak after it (capped at 4),
// great 2, good 1, bad 0; anything but perfect breaks the streak; bad counts a failure,
// every other verdict a success. Returns the turn's points.
int applyVerdict(RoundCounters& counters, SwapResult result);

// Whether a verdict pays a coin in this mode (perfect and great, never in the duel).
bool verdictPaysCoin(SwapResult result, GameType mode);

// Coins after a paying turn: one more while there are 998 or fewer.
int coinsAfterTurn(int coins);

// Coins won by a round's score: one per five points.
int roundCoinsEarned(int score);

// Coins after paying a round's coins: unchanged when nothing was earned or the purse would
// reach 1000.
int coinsAfterRound(int coins, int earned);

// The four-round rhythm after a round: whether the next result screen pauses its retry, and
// the finished-round count to keep (4 goes back to 0).
struct AdRhythm {
    bool isAdTime = false;
    int finishedRounds = 0;
};
// `finishedRounds` counts this round already.
AdRhythm adRhythm(int finishedRounds);

// The stored best score of the mode; the duel keeps none (0).
int bestScoreOf(GameType mode);
// Stores a best score in the mode's slot; the duel has no slot.
void saveBestScoreOf(GameType mode, int score);

}  // namespace zubrel
