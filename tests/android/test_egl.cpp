// The GL context a phone's GLSurfaceView would make, for a JVM on Linux: an EGL pbuffer with
// a GL ES 2 context and a stencil buffer on Mesa's surfaceless platform (no display needed).
// Each call runs on the Java thread that plays the GL thread.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <vector>

namespace {

// The display outlives single contexts: it is initialised once and reused until the destroy entry
// point terminates it. The context and surface are replaced on each create. Any value but
// EGL_NO_DISPLAY means that initialisation succeeded.
EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;
EGLSurface surface = EGL_NO_SURFACE;

// The function belongs to an EGL extension, so it is looked up at run time; without it the caller
// gets EGL_NO_DISPLAY, the same answer as for a missing platform.
EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

void destroyContext() {
    if (display == EGL_NO_DISPLAY) {
        return;
    }
    // EGL puts off destroying a context or surface that is still current, so both are released
    // from this thread first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
    }
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context);
    }
    // Cleared handles make a repeated call harmless and let createContext() start afresh.
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
}

// Overwrites the global handles, so destroyContext() has to run first or the old context and
// surface would leak.
bool createContext(int width, int height) {
    if (display == EGL_NO_DISPLAY) {
        display = surfacelessDisplay();
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            std::fprintf(stderr, "TestEgl: no surfaceless EGL display\n");
            // Back to the unset value, so that the next call tries again and destroyContext()
            // returns early.
            display = EGL_NO_DISPLAY;
            return false;
        }
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        std::fprintf(stderr, "TestEgl: no GL ES 2 pbuffer configuration with stencil\n");
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    // eglCreateContext makes a context for the API bound to the thread, so the binding comes
    // before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    // One check covers the surface, the context and making them current; destroyContext() then
    // frees whichever of them was made. The error code is printed first, since later EGL calls
    // replace it.
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, surface, surface, context)) {
        std::fprintf(stderr, "TestEgl: cannot make the context current (0x%x)\n", eglGetError());
        destroyContext();
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

// Makes a new context current on the calling thread, dropping the old one first (its objects
// go with it, as when a phone loses the context).
JNIEXPORT jboolean JNICALL Java_com_brolvik_zubrel_test_TestEgl_create(JNIEnv*, jclass, jint width,
                                                                       jint height) {
    destroyContext();
    return createContext(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_test_TestEgl_destroy(JNIEnv*, jclass) {
    destroyContext();
    if (display != EGL_NO_DISPLAY) {
        // Terminated only after the context and surface are gone; resetting the handle makes a
        // later create initialise the display again.
        eglTerminate(display);
        display = EGL_NO_DISPLAY;
    }
}

// The framebuffer as RGBA bytes, top row first.
JNIEXPORT jbyteArray JNICALL Java_com_brolvik_zubrel_test_TestEgl_readPixels(JNIEnv* env, jclass,
                                                                             jint width,
                                                                             jint height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Widened before multiplying, so the byte count is not computed in 32-bit jint.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Rows must be packed tightly to fit the buffer. With an alignment of 8, a width of 3 would
    // give 12-byte rows padded to 16, and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    jbyteArray result = env->NewByteArray(static_cast<jsize>(pixels.size()));
    // A null array means a Java exception is already pending, so control goes straight back to the
    // JVM.
    if (!result) {
        return nullptr;
    }
    // GL delivers the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // takes GL row 2 and output row 2 takes GL row 0.
    for (jint y = 0; y < height; ++y) {
        env->SetByteArrayRegion(
            result, static_cast<jsize>(row * static_cast<std::size_t>(y)), static_cast<jsize>(row),
            reinterpret_cast<const jbyte*>(pixels.data() +
                                           row * static_cast<std::size_t>(height - 1 - y)));
    }
    return result;
}

}  // extern "C"
