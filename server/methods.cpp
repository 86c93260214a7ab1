/*
 * Maps method names to the functions that plan them and formats public ids for display. The
 * handler looks names up in the table after the request checks.
 */
#include "server/methods.h"

#include <cstdio>

#include "server/announce_method.h"
#include "server/duel_methods.h"
#include "server/profile_methods.h"

namespace zubrel::server {

const std::map<std::string, Method, std::less<>>& methodTable() {
    static const std::map<std::string, Method, std::less<>> table{
        {"get_announce", planGetAnnounce},
        {"get_user", planGetUser},
        {"update_user", planUpdateUser},
        {"challenge_user", planChallengeUser},
        {"challenge_user_uid", planChallengeUserUid},
        {"challenge_user_jmid", planChallengeUserJmid},
        {"challenge_result", planChallengeResult},
    };
    return table;
}

std::string friendCode(std::int64_t gid) {
    char text[24];
    // 42 becomes "00000042", while 123456789 keeps its nine digits.
    std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(gid));
    return text;
}

}  // namespace zubrel::server
