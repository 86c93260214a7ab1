// The duel methods: handing out an opponent's recorded round (at random near the caller's
// rank, by friend code or hit-back token, by social id) and checking the duel result that
// answers it.
#pragma once

#include "server/methods.h"

namespace zubrel::server {

MethodPlan planChallengeUser(const CheckedRequest& request, const MethodContext& context);
MethodPlan planChallengeUserUid(const CheckedRequest& request, const MethodContext& context);
MethodPlan planChallengeUserJmid(const CheckedRequest& request, const MethodContext& context);
MethodPlan planChallengeResult(const CheckedRequest& request, const MethodContext& context);

}  // namespace zubrel::server
