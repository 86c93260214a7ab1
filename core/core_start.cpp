// The native start hook: the host's System.loadLibrary("zubrel_core") lands here. The VM is
// cached for every later call into Java, the application object is made, and the phone's
// backend waits for the host's first GL surface to launch it.
#include <jni.h>

#include <memory>

#include "app/app_shell.h"
#include "engine/backends/android/android_backend.h"
#include "engine/jni/jni_helper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    const jint version = engine::jni::onLoad(vm);
    // Lives until the process ends, as every singleton of the game does.
    static auto* const shell = new zubrel::AppShell();
    if (!engine::android::activeBackend()) {
        engine::android::setActiveBackend(
            std::make_unique<engine::android::AndroidBackend>(shell->application()));
    }
    return version;
}
