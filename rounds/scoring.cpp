/*
 * Holds the arithmetic of points, coins and ad timing, and picks the GameState record that belongs
 * to each mode. The coin and ad functions only compute and return, so the caller must store the
 * results; applyVerdict changes the counters it is given, and the best-score pair goes through
 * GameState.
 */
#include "rounds/scoring.h"

#include "content/game_state/game_state.h"

namespace zubrel {

// The streak is only read here, to price the verdict; updating it is left to the caller. Any
// verdict but Bad counts as a success.
int applyVerdict(RoundCounters& counters, SwapResult result) {
    const int points = pointsOfVerdict(static_cast<int>(result), counters.perfectStreak);
    counters.score += points;
    if (result == SwapResult::Bad) {
        ++counters.failureCount;
    } else {
        ++counters.successCount;
    }
    return points;
}

bool verdictPaysCoin(SwapResult result, GameType mode) {
    return mode != PvpMode && (result == SwapResult::Perfect || result == SwapResult::Great);
}

int coinsAfterTurn(int coins) {
    return coins < kTurnCoinLimit ? coins + 1 : coins;
}

int roundCoinsEarned(int score) {
    return score / 5;
}

// A sum that reaches the limit is not capped: the whole earning is dropped and the old count
// returned.
int coinsAfterRound(int coins, int earned) {
    return earned > 0 && coins + earned < kRoundCoinLimit ? coins + earned : coins;
}

// After 3 finished rounds it is ad time and the count stays 3; at 4 it is not, and the count
// restarts at 0.
AdRhythm adRhythm(int finishedRounds) {
    AdRhythm rhythm;
    rhythm.isAdTime = (finishedRounds + 1) % 4 == 0;
    rhythm.finishedRounds = finishedRounds % 4 == 0 ? 0 : finishedRounds;
    return rhythm;
}

int bestScoreOf(GameType mode) {
    GameState* state = GameState::getInstance();
    switch (mode) {
        case NormalMode:
            return state->getBestScore();
        case SkilledMode:
            return state->getSkilledBestScore();
        case MasterMode:
            return state->getMasterBestScore();
        case PerfectMode:
            return state->getPerfectBestScore();
        case PvpMode:
            break;
    }
    return 0;
}

void saveBestScoreOf(GameType mode, int score) {
    GameState* state = GameState::getInstance();
    switch (mode) {
        case NormalMode:
            state->saveBestScore(score);
            break;
        case SkilledMode:
            state->saveSkilledBestScore(score);
            break;
        case MasterMode:
            state->saveMasterBestScore(score);
            break;
        case PerfectMode:
            state->savePerfectBestScore(score);
            break;
        // Duels keep no best score, so the value is dropped, matching the 0 that bestScoreOf
        // returns for them.
        case PvpMode:
            break;
    }
}

}  // namespace zubrel
