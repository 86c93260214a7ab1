// Three thin host wrappers: the rate prompt, reachability and the network-time check.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/ref.h"

namespace zubrel {

// The store's rating page.
class MiscHelper {
  public:
    // The process-wide helper.
    static MiscHelper* getInstance();
    // Opens the store's rating page through the host.
    void review();
};

// Whether the network can be reached, as the host sees it.
class RVReachability {
  public:
    // The process-wide monitor, created on first use.
    static RVReachability* getInstance();
    // The host's answer; false when there is no host.
    bool isNetWorkReachability();
};

// The network-time check behind the daily bonus.
class NetTime {
  public:
    // Asks the host to confirm the network time; `callback` runs when it does (dropped once
    // `owner`, if given, is gone).
    static void dailyBonuseCheck(int64_t time, std::function<void()> callback,
                                 engine::Ref* owner = nullptr);
};

}  // namespace zubrel
