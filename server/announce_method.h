// get_announce: the announcement for the caller's language.
#pragma once

#include "server/methods.h"

namespace zubrel::server {

MethodPlan planGetAnnounce(const CheckedRequest& request, const MethodContext& context);

}  // namespace zubrel::server
