// The context GLSurfaceView would make, from the test's own EGL helper library.
package com.brolvik.zubrel.test;

final class TestEgl {
    static {
        System.loadLibrary("zubrel_test_egl");
    }

    private TestEgl() {}

    static native boolean create(int width, int height);
    static native void destroy();
    static native byte[] readPixels(int width, int height);
}
