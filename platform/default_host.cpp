/*
 * Chooses the host when the program is built: ZUBREL_HAVE_JNI decides both the header included and
 * the class made.
 */
#include "platform/default_host.h"

#ifdef ZUBREL_HAVE_JNI
#include "platform/jni_host_channel.h"
#else
#include "platform/unreachable_host.h"
#endif

namespace zubrel {

std::unique_ptr<HostChannel> makeDefaultHost() {
#ifdef ZUBREL_HAVE_JNI
    return std::make_unique<JniHostChannel>();
#else
    return std::make_unique<UnreachableHost>();
#endif
}

}  // namespace zubrel
