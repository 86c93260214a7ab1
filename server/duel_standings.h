// Monthly duel standings: a player's rank is 1 + the number of players with more points this
// month, read from the per-points counts, which change in the same transaction as the points.
#pragma once

#include <cstdint>
#include <optional>

#include "server/storage/storage.h"

namespace zubrel::server {

// The month of a moment and a player's standing in it (none without a duel that month).
struct MonthStanding {
    int month = 0;
    std::optional<Standing> standing;
};

// The player's standing in the month of `nowUnixSeconds`; empty on a database failure.
std::optional<MonthStanding> monthStanding(StorageConnection& db, std::int64_t gid,
                                           std::int64_t nowUnixSeconds);

// A player's rank this month; empty on a database failure.
std::optional<std::int64_t> monthlyRank(StorageConnection& db, int month, std::int64_t gid);

// Ranks of the uploader and the opponent before and after a ranked duel's points.
struct RankChange {
    std::int64_t rankBefore = 0;
    std::int64_t rankAfter = 0;
    std::int64_t opponentRankBefore = 0;
    std::int64_t opponentRankAfter = 0;
    std::int64_t wins = 0;  // the uploader's this month, the duel included
};

// Adds a ranked duel's points (and its win) to the uploader's standing and keeps the counts
// in step; empty on a database failure.
std::optional<RankChange> addDuelPoints(StorageConnection& db, int month, std::int64_t gid,
                                        std::int64_t opponentGid, int points, bool won,
                                        std::int64_t nowMs);

}  // namespace zubrel::server
