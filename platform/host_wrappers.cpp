#include "platform/host_wrappers.h"

#include <utility>

#include "platform/android_helper.h"

namespace zubrel {

MiscHelper* MiscHelper::getInstance() {
    static MiscHelper helper;
    return &helper;
}

void MiscHelper::review() {
    AndroidHelper::getInstance()->review();
}

RVReachability* RVReachability::getInstance() {
    static RVReachability monitor;
    return &monitor;
}

bool RVReachability::isNetWorkReachability() {
    return AndroidHelper::getInstance()->isNetWorkReachability();
}

void NetTime::dailyBonuseCheck(int64_t time, std::function<void()> callback, engine::Ref* owner) {
    AndroidHelper::getInstance()->getCurrentNetworkTime(time, std::move(callback), owner);
}

}  // namespace zubrel
