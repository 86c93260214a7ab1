// The engine's side of the host's GLSurfaceView renderer. An app declares this class as it
// stands; its renderer and view forward their callbacks here, on the GL thread.
package com.brolvik.zubrel;

public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeSetPaths(String resourceRoot, String writablePath,
                                             String language);
    public static native boolean nativeSurfaceCreated(int designWidth, int designHeight,
                                                      int screenWidth, int screenHeight);
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeDrawFrame();
    public static native void nativeTouchBegan(int id, float x, float y);
    public static native void nativeTouchMoved(int id, float x, float y);
    public static native void nativeTouchEnded(int id, float x, float y);
    public static native void nativeTouchCancelled(int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeLowMemory();
}
