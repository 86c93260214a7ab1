// An empty server's first opponents: bot players with names and countries, each with a round
// played on a sequence of the cup data file, so that the first player ever gets a duel.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "protocol/cup_data.h"
#include "protocol/recorded_round.h"
#include "server/storage/storage.h"

namespace zubrel::server {

inline constexpr int kSeededPlayers = 24;

// Seeds the database when no player has a recorded round yet, in one transaction that a
// second server process on the same database waits for (and then finds the rounds there).
// False, with the reason, on a database failure or when there is no cup sequence.
bool seedRecordedRounds(StorageConnection& db, const std::vector<std::vector<CupData>>& cups,
                        const std::set<std::string>& countries, std::int64_t nowUnixSeconds,
                        std::string& error);

// A seeded round: verdicts of a player of `skill` (0 to 1) over the sequence's glasses, with
// the times a duel of the usual pace gives them.
RecordedTurns seededTurns(const std::vector<std::vector<CupData>>& cups, int sequence, double skill,
                          std::uint64_t seed);

}  // namespace zubrel::server
