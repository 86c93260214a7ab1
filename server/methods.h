// The game methods the server answers. Each one checks its parameters and hands back the
// database work that answers it, which runs in a shared transaction after the nonce is claimed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/announcements.h"
#include "server/commit_queue.h"
#include "server/error_codes.h"
#include "server/request_checks.h"

namespace zubrel::server {

// The game's data and settings a method checks against.
struct MethodContext {
    std::set<std::string> countries;
    std::vector<std::string> pictureHosts;
    // get_announce's file; null when the server was given none.
    std::shared_ptr<AnnouncementBook> announcements;
    // "http://<address>:<port>" of this server, for the pictures it serves itself.
    std::string ownBase;
    // How many glass sequences the cup data file has: a duel's "cup_seq" is below it.
    std::int64_t cupSequences = 0;
    std::function<std::int64_t()> clock;  // Unix seconds
};

struct MethodPlan {
    ErrorCode refusal = ErrorCode::None;
    CommitQueue::Work work;  // set unless refused
};

using Method =
    std::function<MethodPlan(const CheckedRequest& request, const MethodContext& context)>;

// Every method by its name.
const std::map<std::string, Method, std::less<>>& methodTable();

// The public id as the game shows it: at least eight digits, zero-padded.
std::string friendCode(std::int64_t gid);

}  // namespace zubrel::server
