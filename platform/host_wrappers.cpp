/*
 * Passes three unrelated requests, for the rating page, for reachability and for the network time,
 * straight to the one AndroidHelper and keeps no state or result in between.
 */
#include "platform/host_wrappers.h"

#include <utility>

#include "engine/app/process_slot.h"
#include "platform/android_helper.h"

namespace zubrel {

MiscHelper* MiscHelper::getInstance() {
    return engine::ProcessSlot<MiscHelper>::getOrCreate([] { return new MiscHelper(); });
}

void MiscHelper::review() {
    AndroidHelper::getInstance()->review();
}

RVReachability* RVReachability::getInstance() {
    return engine::ProcessSlot<RVReachability>::getOrCreate([] { return new RVReachability(); });
}

bool RVReachability::isNetWorkReachability() {
    return AndroidHelper::getInstance()->isNetWorkReachability();
}

void NetTime::dailyBonuseCheck(int64_t time, std::function<void()> callback, engine::Ref* owner) {
    // The handler is moved on, not kept here, so `owner` has to travel with it.
    AndroidHelper::getInstance()->getCurrentNetworkTime(time, std::move(callback), owner);
}

}  // namespace zubrel
