// get_user and update_user: the caller's own profile.
#pragma once

#include "server/methods.h"

namespace zubrel::server {

MethodPlan planGetUser(const CheckedRequest& request, const MethodContext& context);
MethodPlan planUpdateUser(const CheckedRequest& request, const MethodContext& context);

}  // namespace zubrel::server
