// The wire to the publisher kit: serialised messages out, one way per platform.
#pragma once

#include <memory>
#include <string>

namespace zubrel {

// Carries the bridge's outgoing message texts: the Java kit over JNI on a phone, the
// desktop kit on a computer. Answers come back through the bridge's incoming entry.
class KitChannel {
  public:
    virtual ~KitChannel() = default;

    // Hands one message to the kit; dropped when the kit cannot be reached.
    virtual void handleMessageFromNative(const std::string& message) = 0;
    // Calls the kit's boolean query named `method` with the message; false when unreachable.
    virtual bool callBool(const std::string& method, const std::string& message) = 0;
};

// The Java kit over JNI where the build has JNI, otherwise a kit that is never reachable.
std::unique_ptr<KitChannel> makeDefaultKitChannel();

}  // namespace zubrel
