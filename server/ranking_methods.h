// The month's ranking lists (the top, and the players around the caller) and the caller's
// challenge records, which the game's badge and message list show.
#pragma once

#include "server/methods.h"

namespace zubrel::server {

// The lists' lengths, which the game relies on.
inline constexpr int kGlobalRows = 50;
inline constexpr int kAroundRows = 10;  // on each side of the caller
inline constexpr int kListedRecords = 50;

MethodPlan planGetUserRank(const CheckedRequest& request, const MethodContext& context);
MethodPlan planGetChallengeRecord(const CheckedRequest& request, const MethodContext& context);

}  // namespace zubrel::server
