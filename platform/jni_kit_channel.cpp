/*
 * Sends message texts to static methods of the kit's Java helper class. Both public methods go
 * through withMessage, which does the lookup, the string conversion and the clean-up, and leave
 * only the JNI call itself to a lambda. No state is kept between messages.
 */
#include "platform/jni_kit_channel.h"

#include "engine/jni/jni_helper.h"
#include "platform/vq_platform_ludrix_helper.h"

namespace zubrel {
namespace {

namespace jni = engine::jni;

// Looks the method up and passes the message as a Java string; the local references go after.
template <typename Call>
void withMessage(const char* method, const char* signature, const std::string& message, Call call) {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, VQPlatformLudrixHelper::kJavaClass, method, signature)) {
        return;
    }
    jstring text = jni::stringToJstring(info.env, message);
    // The call needs info.classID as well as the text, so both references are released only after
    // it.
    call(info, text);
    jni::clearException(info.env);
    if (text != nullptr) {
        info.env->DeleteLocalRef(text);
    }
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

void JniKitChannel::handleMessageFromNative(const std::string& message) {
    withMessage("handleMessageFromNative", "(Ljava/lang/String;)V", message,
                [](const jni::MethodInfo& info, jstring text) {
                    info.env->CallStaticVoidMethod(info.classID, info.methodID, text);
                });
}

bool JniKitChannel::callBool(const std::string& method, const std::string& message) {
    // Stays false when the lookup fails, because withMessage then returns without running the
    // lambda.
    bool result = false;
    withMessage(method.c_str(), "(Ljava/lang/String;)Z", message,
                [&result](const jni::MethodInfo& info, jstring text) {
                    result = info.env->CallStaticBooleanMethod(info.classID, info.methodID, text) ==
                             JNI_TRUE;
                    // The value returned with a pending exception is meaningless, so true counts
                    // only when nothing was thrown. When it is already false the check is skipped,
                    // and withMessage clears the exception instead.
                    result = result && !jni::clearException(info.env);
                });
    return result;
}

}  // namespace zubrel
