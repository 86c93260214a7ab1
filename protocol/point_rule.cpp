/*
 * Scores verdicts one at a time, with the perfect streak passed from call to call by reference;
 * calculateScore starts it at 0.
 */
#include "protocol/point_rule.h"

#include <algorithm>

namespace zubrel {

int pointsOfVerdict(int verdict, int& perfectStreak) {
    switch (verdict) {
        case kVerdictPerfect:
            perfectStreak = std::min(perfectStreak + 1, kMaxPerfectStreak);
            return 2 * perfectStreak + 1;
        case kVerdictGreat:
            perfectStreak = 0;
            return 2;
        case kVerdictGood:
            perfectStreak = 0;
            return 1;
        case kVerdictBad:
            perfectStreak = 0;
            return 0;
        default:
            return 0;
    }
}

int calculateScore(const std::vector<int>& verdicts) {
    int sum = 0;
    int streak = 0;
    for (const int verdict : verdicts) {
        // Perfect, perfect, great, perfect scores 3 + 5 + 2 + 3 = 13, as the great resets the
        // streak.
        sum += pointsOfVerdict(verdict, streak);
    }
    return sum;
}

}  // namespace zubrel
