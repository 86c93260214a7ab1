#include "server/methods.h"

#include <cstdio>

#include "server/profile_methods.h"

namespace zubrel::server {

const std::map<std::string, Method, std::less<>>& methodTable() {
    static const std::map<std::string, Method, std::less<>> table{
        {"get_user", planGetUser},
        {"update_user", planUpdateUser},
    };
    return table;
}

std::string friendCode(std::int64_t gid) {
    char text[24];
    std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(gid));
    return text;
}

}  // namespace zubrel::server
