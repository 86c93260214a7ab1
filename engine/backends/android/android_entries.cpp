// The native methods of the host's renderer class, called on its GL thread in the order a
// GLSurfaceView renderer gets its callbacks. Before the first surface they do nothing.
#include <jni.h>

#include "engine/app/application.h"
#include "engine/backends/android/android_backend.h"
#include "engine/jni/jni_helper.h"
#include "engine/resources/file_utils.h"
#if defined(__ANDROID__)
#include "engine/backends/android/asset_manager_files.h"
#endif

namespace {

using engine::android::activeBackend;

// Looks the backend up afresh on every call, since the slot can be refilled or emptied between two
// entries, and drops the event when there is none. The call runs before this returns, which is why
// the entries' lambdas may capture their arguments by reference.
template <typename Call>
void withBackend(Call call) {
    if (engine::android::AndroidBackend* backend = activeBackend()) {
        call(*backend);
    }
}

// No scaling happens here: the point stays in screen pixels until the backend converts it to
// design units.
engine::Vec2 point(jfloat x, jfloat y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A float holds whole numbers exactly up to 16777216, so a design height of 1280 arrives as
// exactly 1280 for the comparison in surfaceCreated().
engine::Size size(jint width, jint height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

extern "C" {

// Before the first surface: where the unpacked resources are, where the game may write, and
// the device language as a BCP 47 tag.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                             jstring resourceRoot,
                                                                             jstring writablePath,
                                                                             jstring language) {
    // Paths and language go to process-wide state rather than to the backend, so this works while
    // the slot is still empty.
    auto& files = *engine::FileUtils::getInstance();
    files.setResourceRoot(engine::jni::jstringToString(env, resourceRoot));
    files.setWritablePath(engine::jni::jstringToString(env, writablePath));
    const std::string tag = engine::jni::jstringToString(env, language);
    // An empty tag falls back to English; any other, such as "pt-BR", is passed on unchanged.
    engine::Application::setDeviceLanguage(tag.empty() ? "en" : tag);
}

#if defined(__ANDROID__)
// Before the first surface, instead of an unpacked folder: the package's assets through the
// activity's asset manager (`getAssets()`); an empty resource root then leaves them the only
// place resources are read from.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeSetAssetManager(
    JNIEnv* env, jclass, jobject assetManager) {
    // The jobject is a local reference that ends with this call; the reader made here takes its
    // own global one. A null asset manager gives a null reader, which is passed on as it is.
    engine::FileUtils::getInstance()->setPackagedFiles(
        engine::android::makeAssetManagerFiles(env, assetManager));
}
#endif

// Written out instead of using withBackend() because the host needs an answer. JNI_FALSE covers
// several cases alike: no backend in the slot, a refused design height, a renderer that cannot
// start, or an application that did not finish launching. The last two differ for later frames,
// since after a failed launch the renderer exists and frames still run.
JNIEXPORT jboolean JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeSurfaceCreated(
    JNIEnv*, jclass, jint designWidth, jint designHeight, jint screenWidth, jint screenHeight) {
    engine::android::AndroidBackend* backend = activeBackend();
    return backend && backend->surfaceCreated(size(designWidth, designHeight),
                                              size(screenWidth, screenHeight))
               ? JNI_TRUE
               : JNI_FALSE;
}

// Carries the new pixel size to the director, which uses it to convert touches from then on.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                   jint width,
                                                                                   jint height) {
    withBackend([&](auto& backend) { backend.surfaceChanged(size(width, height)); });
}

// Draws into the current surface and leaves the buffer swap to the view. With a backend but no
// renderer the frame is skipped.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeDrawFrame(JNIEnv*, jclass) {
    withBackend([](auto& backend) { backend.drawFrame(); });
}

// The touch is queued on the director, not handled within this call. The same id has to come back
// in the moved, ended or cancelled call for the touch to be followed.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeTouchBegan(JNIEnv*, jclass,
                                                                               jint id, jfloat x,
                                                                               jfloat y) {
    withBackend([&](auto& backend) { backend.touchBegan(id, point(x, y)); });
}

// Takes one pointer at a time, so a motion event that covers two fingers needs two calls.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeTouchMoved(JNIEnv*, jclass,
                                                                               jint id, jfloat x,
                                                                               jfloat y) {
    withBackend([&](auto& backend) { backend.touchMoved(id, point(x, y)); });
}

// The final position travels with the end, so no extra move is needed before it.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeTouchEnded(JNIEnv*, jclass,
                                                                               jint id, jfloat x,
                                                                               jfloat y) {
    withBackend([&](auto& backend) { backend.touchEnded(id, point(x, y)); });
}

// Queued as a cancel, distinct from an end, so that a touch taken away by the system can be told
// from a lifted finger.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeTouchCancelled(JNIEnv*, jclass,
                                                                                   jint id,
                                                                                   jfloat x,
                                                                                   jfloat y) {
    withBackend([&](auto& backend) { backend.touchCancelled(id, point(x, y)); });
}

// One call queues both the press and the release, so the host calls it once for each use of the
// button.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeBackKey(JNIEnv*, jclass) {
    withBackend([](auto& backend) { backend.backKey(); });
}

// The application's background call and the settings flush have both run by the time this returns.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativePause(JNIEnv*, jclass) {
    withBackend([](auto& backend) { backend.pause(); });
}

// A resume with no pause before it is ignored by the backend, so the host can forward the one that
// comes at activity start.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeResume(JNIEnv*, jclass) {
    withBackend([](auto& backend) { backend.resume(); });
}

// Drops unused textures; it runs on the GL thread like the rest because freeing textures needs the
// context.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_EngineRenderer_nativeLowMemory(JNIEnv*, jclass) {
    withBackend([](auto& backend) { backend.lowMemory(); });
}

}  // extern "C"
