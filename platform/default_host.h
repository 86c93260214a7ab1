// The host channel the helper starts with.
#pragma once

#include <memory>

#include "platform/host_channel.h"

namespace zubrel {

// The activity over JNI where the build has JNI, otherwise a host that is never reachable.
std::unique_ptr<HostChannel> makeDefaultHost();

}  // namespace zubrel
