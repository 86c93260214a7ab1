/*
 * Holds the duel's arithmetic, working only on values passed in. The elapsed seconds give a turn
 * index, the index gives the opponent's points so far, and both scores give the bar's share. At
 * the end the verdicts and times become the upload, and its answer is read back into ranks and the
 * win count.
 */
#include "rounds/duel_rules.h"

#include <algorithm>
#include <cmath>

#include "protocol/decimal_text.h"
#include "protocol/point_rule.h"
#include "protocol/recorded_round.h"

namespace zubrel {
namespace {

constexpr int kBoheaWins = 100;
constexpr int kMilkWins = 50;
constexpr int kVegJuiceWins = 10;

std::optional<std::string> member(const protocol::JsonObject& data, const char* name) {
    return data.present() ? data.textIfPresent(name) : std::nullopt;
}

}  // namespace

// Example: times 3, 7 and 12 at 8 seconds give index 1. The scan relies on ascending times, as it
// stops at the first later one.
int replayedTurnIndex(const std::vector<int>& times, int elapsed) {
    int index = -1;
    for (std::size_t i = 0; i < times.size() && times[i] <= elapsed; ++i) {
        index = static_cast<int>(i);
    }
    return index;
}

int replayedScore(const std::vector<int>& verdicts, int index) {
    if (index <= 0) {
        return 0;
    }
    // Index 2 counts the first two verdicts; the cap keeps the range inside a list shorter than
    // the index.
    const std::size_t count = std::min(verdicts.size(), static_cast<std::size_t>(index));
    return calculateScore({verdicts.begin(), verdicts.begin() + static_cast<long>(count)});
}

float scoreBarShare(int playerScore, int opponentScore) {
    const int total = playerScore + opponentScore;
    if (total <= 0) {
        return 0.5F;
    }
    return static_cast<float>(playerScore) / static_cast<float>(total);
}

std::string duelStatus(int playerScore, int opponentTotal) {
    if (playerScore > opponentTotal) {
        return "1";
    }
    return playerScore == opponentTotal ? "0" : "-1";
}

protocol::ChallengeResult duelResult(const std::string& ownUid, const std::string& ownRank,
                                     const Person& opponent, const std::vector<int>& verdicts,
                                     const std::vector<float>& times, int score) {
    std::vector<int> seconds;
    seconds.reserve(times.size());
    for (const float time : times) {
        seconds.push_back(static_cast<int>(std::floor(time)));
    }
    protocol::ChallengeResult result;
    result.uid = ownUid;
    result.uid2 = opponent.uid;
    result.cupSequence = opponent.cupSeq;
    result.heightSequence = encodeTurnValues(verdicts, kNoTurnVerdicts);
    result.timeSequence = encodeTurnValues(seconds, kNoTurnTimes);
    result.cupsHeight = toDecimal(score);
    // The comparison uses all of the opponent's recorded turns, not just those the replay had
    // shown by the end.
    result.status = duelStatus(score, calculateScore(opponent.heights));
    result.rank1 = ownRank.empty() ? "0" : ownRank;
    result.rank2 = opponent.rank;
    return result;
}

DuelRanks readDuelRanks(const ServerAnswer& answer) {
    const protocol::JsonObject data = answer.payload("data");
    DuelRanks ranks;
    ranks.rank1 = member(data, "rank1");
    ranks.rankAdd1 = member(data, "rank_add1");
    ranks.rank2 = member(data, "rank2");
    ranks.rankAdd2 = member(data, "rank_add2");
    ranks.topRank = parseDecimal(member(data, "top_rank").value_or(""));
    // Stays empty when missing, so that no answer can be told from zero wins.
    if (const auto wins = member(data, "win_times")) {
        ranks.winTimes = parseDecimal(*wins);
    }
    return ranks;
}

// Tested from the highest tier down, skipping drinks already owned: 120 wins with only bohea owned
// give 2, and 9 wins give 0.
int seasonalRewardTier(int monthlyWins, OwnedSeasonalDrinks owned) {
    if (monthlyWins >= kBoheaWins && !owned.bohea) {
        return 3;
    }
    if (monthlyWins >= kMilkWins && !owned.milk) {
        return 2;
    }
    if (monthlyWins >= kVegJuiceWins && !owned.vegJuice) {
        return 1;
    }
    return 0;
}

}  // namespace zubrel
