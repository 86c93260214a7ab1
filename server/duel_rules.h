// The rules a duel result is checked and scored by: the form of the uploaded turns, the
// outcome, the monthly points and the top-rank tiers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/recorded_round.h"

namespace zubrel::server {

// The duel clock, and how late the turn running at time-up may still end.
inline constexpr int kDuelSeconds = 30;
inline constexpr int kLatestTurnSeconds = 40;
inline constexpr std::size_t kMaxDuelTurns = 40;
// A handed match must be answered within this time.
inline constexpr std::int64_t kMatchLifetimeSeconds = 600;

// A challenge record's "cuid": "h" and the record's id, which challenge_user_uid takes back.
inline constexpr char kHitBackPrefix = 'h';
inline std::string hitBackToken(std::int64_t recordId) {
    return kHitBackPrefix + std::to_string(recordId);
}

// Monthly points of a ranked duel's outcome.
inline constexpr int kWinPoints = 3;
inline constexpr int kDrawPoints = 1;
inline constexpr int kLossPoints = 0;

// Strict form of an upload's turns: 1 to 40 verdicts 0-3 and as many whole-second times,
// each one or two digits without sign or blank, joined by ","; times non-decreasing, every
// one but the last at most 30 s and the last at most 40 s. False when anything differs.
bool parseUploadedTurns(std::string_view heights, std::string_view times, RecordedTurns& out);

// "1" when `score` beats `opponentScore`, "0" on a tie, "-1" otherwise.
std::string_view outcomeStatus(std::int64_t score, std::int64_t opponentScore);
int outcomePoints(std::string_view status);

// The month a Unix time falls in (UTC) as yyyymm.
int monthOf(std::int64_t unixSeconds);

// `newRank` when it has just entered the top 10, 50 or 100 (a tier `oldRank` was not in),
// otherwise 0.
std::int64_t topRankReached(std::int64_t oldRank, std::int64_t newRank);

}  // namespace zubrel::server
