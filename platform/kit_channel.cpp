#include "platform/kit_channel.h"

#ifdef ZUBREL_HAVE_JNI
#include "platform/jni_kit_channel.h"
#endif

namespace zubrel {
namespace {

// A build without JNI and without a desktop kit: nothing answers.
class UnreachableKit final : public KitChannel {
  public:
    void handleMessageFromNative(const std::string&) override {}
    bool callBool(const std::string&, const std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<KitChannel> makeDefaultKitChannel() {
#ifdef ZUBREL_HAVE_JNI
    return std::make_unique<JniKitChannel>();
#else
    return std::make_unique<UnreachableKit>();
#endif
}

}  // namespace zubrel
