// The native method the kit's helper class declares: answers from the kit, on its own thread.
#include "engine/jni/jni_helper.h"
#include "platform/vq_platform_ludrix_helper.h"

extern "C" JNIEXPORT void JNICALL
Java_com_ranvo_platform_ludrix_VQPlatformLudrixHelper_handleMessageFromJava(JNIEnv* env, jclass,
                                                                            jstring jsonText) {
    zubrel::VQPlatformLudrixHelper::handleMessageText(engine::jni::jstringToString(env, jsonText));
}
