#include "rounds/scoring.h"

#include <algorithm>

#include "content/game_state/game_state.h"

namespace zubrel {
namespace {

int applyPointRule(int& perfectStreak, SwapResult result) {
    switch (result) {
        case SwapResult::Perfect:
            perfectStreak = std::min(perfectStreak + 1, kMaxPerfectStreak);
            return 2 * perfectStreak + 1;
        case SwapResult::Great:
            perfectStreak = 0;
            return 2;
        case SwapResult::Good:
            perfectStreak = 0;
            return 1;
        case SwapResult::Bad:
            break;
    }
    perfectStreak = 0;
    return 0;
}

}  // namespace

int applyVerdict(RoundCounters& counters, SwapResult result) {
    const int points = applyPointRule(counters.perfectStreak, result);
    counters.score += points;
    if (result == SwapResult::Bad) {
        ++counters.failureCount;
    } else {
        ++counters.successCount;
    }
    return points;
}

int calculateScore(const std::vector<int>& verdicts) {
    int sum = 0;
    int streak = 0;
    for (const int verdict : verdicts) {
        if (verdict < 0 || verdict > 3) {
            continue;
        }
        sum += applyPointRule(streak, static_cast<SwapResult>(verdict));
    }
    return sum;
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

int coinsAfterRound(int coins, int earned) {
    return earned > 0 && coins + earned < kRoundCoinLimit ? coins + earned : coins;
}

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
        case PvpMode:
            break;
    }
}

}  // namespace zubrel
