// The Java kit reached over JNI.
#pragma once

#include "platform/kit_channel.h"

namespace zubrel {

// Calls the static methods of the kit's helper class; a missing VM, class or method drops
// the message (or answers false).
class JniKitChannel final : public KitChannel {
  public:
    void handleMessageFromNative(const std::string& message) override;
    bool callBool(const std::string& method, const std::string& message) override;
};

}  // namespace zubrel
