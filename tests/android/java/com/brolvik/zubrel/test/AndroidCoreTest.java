// The core as a phone loads it: System.loadLibrary, then the renderer's calls in the order a
// GLSurfaceView makes them, all on one GL thread. Exits non-zero on the first failure.
// Arguments: resource root, an empty writable directory, pixel reference folder, and
// "broken" when the resource root is not a usable installation.
package com.brolvik.zubrel.test;

import com.brolvik.zubrel.EngineRenderer;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

public final class AndroidCoreTest {
    private static final int WIDTH = 720;
    private static final int HEIGHT = 1280;
    // As the desktop pixel tests: a channel off by more than this makes a pixel differ, and
    // this share of pixels may differ.
    private static final int CHANNEL_TOLERANCE = 24;
    private static final double DIFFERENT_SHARE = 0.002;
    private static final long FRAME_MILLIS = 16;
    // The first row of the main scene's cups.
    private static final int CUPS_TOP = 680;

    private final String resourceRoot;
    private final String writablePath;
    private final File references;
    private final boolean broken;
    private int failures = 0;

    private AndroidCoreTest(String[] args) {
        resourceRoot = args[0];
        writablePath = args[1];
        references = new File(args[2]);
        broken = args.length > 3 && args[3].equals("broken");
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("zubrel_core");
        AndroidCoreTest test = new AndroidCoreTest(args);
        Thread glThread = new Thread(test.broken ? test::runBroken : test::runOnGlThread,
                                     "GLThread");
        final Throwable[] thrown = new Throwable[1];
        glThread.setUncaughtExceptionHandler((thread, error) -> thrown[0] = error);
        glThread.start();
        glThread.join();
        if (thrown[0] != null) {
            thrown[0].printStackTrace();
            System.exit(1);
        }
        System.out.println(test.failures == 0 ? "passed" : test.failures + " checks failed");
        System.exit(test.failures == 0 ? 0 : 1);
    }

    private void check(boolean condition, String what) {
        if (!condition) {
            ++failures;
            System.err.println("FAILED: " + what);
        }
    }

    // onSurfaceCreated and onSurfaceChanged, as GLSurfaceView calls them for a new context.
    private boolean newSurface() {
        if (!TestEgl.create(WIDTH, HEIGHT)) {
            return false;
        }
        boolean created = EngineRenderer.nativeSurfaceCreated(WIDTH, HEIGHT, WIDTH, HEIGHT);
        EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
        return created;
    }

    private void frames(double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            EngineRenderer.nativeDrawFrame();
            sleep(FRAME_MILLIS);
        }
    }

    private static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void tap(int id, float x, float y) {
        EngineRenderer.nativeTouchBegan(id, x, y);
        frames(0.05);
        EngineRenderer.nativeTouchEnded(id, x, y);
        frames(0.05);
    }

    // A pour: the finger held for `seconds`, moving a little as a real one does.
    private void hold(int id, float x, float y, double seconds) {
        EngineRenderer.nativeTouchBegan(id, x, y);
        frames(seconds / 2);
        EngineRenderer.nativeTouchMoved(id, x + 2, y + 2);
        frames(seconds / 2);
        EngineRenderer.nativeTouchEnded(id, x + 2, y + 2);
    }

    // A broken installation's notice is drawn instead of the game.
    private void runBroken() {
        EngineRenderer.nativeSetPaths(resourceRoot, writablePath, "en");
        check(TestEgl.create(WIDTH, HEIGHT), "a GL ES 2 context");
        EngineRenderer.nativeSurfaceCreated(WIDTH, HEIGHT, WIDTH, HEIGHT);
        EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
        frames(0.2);
        check(!isBlank(pixels()), "the notice of the broken installation is drawn");
        TestEgl.destroy();
    }

    private void runOnGlThread() {
        EngineRenderer.nativeSetPaths(resourceRoot, writablePath, "en");
        check(!EngineRenderer.nativeSurfaceCreated(WIDTH, 960, WIDTH, HEIGHT),
              "a design height other than the engine's is refused");
        if (!newSurface()) {
            check(false, "the first surface starts the engine");
            return;
        }
        EngineRenderer.nativeDrawFrame();
        compareWithReference("launch", 0, HEIGHT, "the launch screen");
        frames(1.5);
        // A fresh installation's gift over the main scene; the cups below it are drawn at
        // random, so only the rows above them are compared.
        compareWithReference("gift", 0, CUPS_TOP, "the gift dialog");
        check(newSurface(), "a surface for a new context");
        EngineRenderer.nativeDrawFrame();
        compareWithReference("gift", 0, CUPS_TOP, "the gift dialog after the context was lost");

        // Take the gift, confirm the new drink it brings, and the menu shows.
        tap(1, 360, 1022);
        frames(1);
        tap(1, 260, 934);
        frames(1);
        byte[] menu = pixels();
        // Normal mode, the first round's two help pages, then pours until the round ends.
        tap(2, 360, 540);
        frames(0.5);
        for (int page = 0; page < 2; ++page) {
            tap(3, 360, 640);
        }
        for (int turn = 0; turn < 6; ++turn) {
            hold(4 + turn, 180, 400, 0.4);
            frames(1.5);
        }
        EngineRenderer.nativeTouchBegan(20, 100, 100);
        EngineRenderer.nativeTouchCancelled(20, 100, 100);
        EngineRenderer.nativeBackKey();
        frames(0.3);
        EngineRenderer.nativeLowMemory();
        frames(0.1);

        EngineRenderer.nativePause();
        byte[] paused = pixels();
        EngineRenderer.nativeDrawFrame();
        check(java.util.Arrays.equals(paused, pixels()), "no frame is drawn while paused");
        check(new File(writablePath, "settings.json").isFile(), "pausing writes the settings");
        EngineRenderer.nativeResume();
        frames(0.3);

        check(newSurface(), "a surface after the second lost context");
        frames(0.3);
        check(!isBlank(pixels()), "the screen is drawn again after the lost context");
        check(differentShare(pixels(), menu, 0, HEIGHT) > 0.05, "the round left the menu");
        TestEgl.destroy();
    }

    private static byte[] pixels() {
        return TestEgl.readPixels(WIDTH, HEIGHT);
    }

    private static boolean isBlank(byte[] rgba) {
        for (int p = 0; p + 2 < rgba.length; p += 4) {
            if (rgba[p] != rgba[0] || rgba[p + 1] != rgba[1] || rgba[p + 2] != rgba[2]) {
                return false;
            }
        }
        return true;
    }

    // Leaves what was drawn in the working directory, for a look at what differs.
    private static void writeActual(byte[] rgba, String name) {
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                int p = (y * WIDTH + x) * 4;
                image.setRGB(x, y, ((rgba[p] & 0xff) << 16) | ((rgba[p + 1] & 0xff) << 8)
                                       | (rgba[p + 2] & 0xff));
            }
        }
        try {
            ImageIO.write(image, "png", new File(name + ".actual.png"));
        } catch (IOException e) {
            System.err.println("cannot write " + name + ".actual.png: " + e.getMessage());
        }
    }

    // The share of pixels in rows [top, bottom) with a channel off by more than the tolerance.
    private static double differentShare(byte[] actual, byte[] expected, int top, int bottom) {
        long different = 0;
        for (int p = top * WIDTH * 4; p < bottom * WIDTH * 4; p += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                worst = Math.max(worst, Math.abs((actual[p + c] & 0xff) - (expected[p + c] & 0xff)));
            }
            if (worst > CHANNEL_TOLERANCE) {
                ++different;
            }
        }
        return (double) different / ((long) (bottom - top) * WIDTH);
    }

    // Compares rows [top, bottom) of the screen with the desktop's picture of the same screen.
    private void compareWithReference(String name, int top, int bottom, String what) {
        BufferedImage reference;
        try {
            reference = ImageIO.read(new File(references, name + ".png"));
        } catch (IOException e) {
            check(false, what + ": no reference " + name + ".png: " + e.getMessage());
            return;
        }
        if (reference == null || reference.getWidth() != WIDTH
            || reference.getHeight() != HEIGHT) {
            check(false, what + ": the reference " + name + ".png is not " + WIDTH + "x"
                             + HEIGHT);
            return;
        }
        byte[] expected = new byte[WIDTH * HEIGHT * 4];
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                int rgb = reference.getRGB(x, y);
                int p = (y * WIDTH + x) * 4;
                expected[p] = (byte) (rgb >> 16);
                expected[p + 1] = (byte) (rgb >> 8);
                expected[p + 2] = (byte) rgb;
            }
        }
        byte[] actual = pixels();
        double share = differentShare(actual, expected, top, bottom);
        if (share > DIFFERENT_SHARE) {
            writeActual(actual, name);
        }
        check(share <= DIFFERENT_SHARE,
              what + " matches " + name + ".png (" + String.format("%.4f", share)
                  + " of pixels differ)");
    }
}
