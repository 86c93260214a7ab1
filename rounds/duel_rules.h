// The duel's rules that need no screen: the opponent's replay, the score bar, the result
// upload, the result answer and the seasonal rewards of monthly wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/game_state/person.h"
#include "online/server_answer.h"
#include "protocol/request_parameters.h"

namespace zubrel {

inline constexpr int kDuelSeconds = 30;
// A duel fills at the third success's speed from its first turn.
inline constexpr int kDuelFillSpeedCount = 3;

// The index of the last recorded time at most `elapsed`, scanning from the first and stopping
// at the first larger one; -1 when none.
int replayedTurnIndex(const std::vector<int>& times, int elapsed);

// The opponent's score shown once `index` turns are taken into account: the points of the
// turns before that entry (the latest finished turn counts once a further one has finished).
int replayedScore(const std::vector<int>& verdicts, int index);

// The player's share of all points shown: 0.5 when nobody has any.
float scoreBarShare(int playerScore, int opponentScore);

// "1" when the player scored more than the opponent's total, "0" when equal, "-1" otherwise.
std::string duelStatus(int playerScore, int opponentTotal);

// The raw challenge_result values of a finished duel; times are truncated to whole seconds.
protocol::ChallengeResult duelResult(const std::string& ownUid, const std::string& ownRank,
                                     const Person& opponent, const std::vector<int>& verdicts,
                                     const std::vector<float>& times, int score);

// What a challenge_result answer's "data" carries; each member is absent when the answer
// failed, "data" is not an object or the member is missing, so the layout's text stays.
struct DuelRanks {
    std::optional<std::string> rank1;
    std::optional<std::string> rankAdd1;
    std::optional<std::string> rank2;
    std::optional<std::string> rankAdd2;
    int topRank = 0;
    std::optional<int> winTimes;
};
DuelRanks readDuelRanks(const ServerAnswer& answer);

// The seasonal drink reward due for this month's wins: which drink tier (3 "bohea", 2 "milk",
// 1 "veg_juice") is given now, with the drinks of the tiers below it; 0 for none.
struct OwnedSeasonalDrinks {
    bool bohea = false;
    bool milk = false;
    bool vegJuice = false;
};
int seasonalRewardTier(int monthlyWins, OwnedSeasonalDrinks owned);

}  // namespace zubrel
