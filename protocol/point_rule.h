// The point rule of a verdict, shared by the round, the duel replay and the server's check of
// a recorded round.
#pragma once

#include <vector>

namespace zubrel {

// Verdicts as recorded: 0 perfect, 1 great, 2 good, 3 bad.
inline constexpr int kVerdictPerfect = 0;
inline constexpr int kVerdictGreat = 1;
inline constexpr int kVerdictGood = 2;
inline constexpr int kVerdictBad = 3;

// The longest perfect streak that still raises the points.
inline constexpr int kMaxPerfectStreak = 4;

// The points of one verdict: a perfect scores 3, 5, 7 or 9 by the streak after it (capped at
// 4), great 2, good 1, bad 0; anything but perfect breaks the streak. A value outside 0-3
// scores nothing and leaves the streak as it is.
int pointsOfVerdict(int verdict, int& perfectStreak);

// Points of a recorded verdict list.
int calculateScore(const std::vector<int>& verdicts);

}  // namespace zubrel
