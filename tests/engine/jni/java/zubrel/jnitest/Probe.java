// A small Java class that the JNI helper test calls into.
package zubrel.jnitest;

public class Probe {
    private static final Probe INSTANCE = new Probe();

    private String last = "";
    private long calls = 0;

    public static Object getInstance() {
        return INSTANCE;
    }

    public static Object getNothing() {
        return null;
    }

    public static String echo(String text) {
        return text;
    }

    public static int codePoints(String text) {
        return text.codePointCount(0, text.length());
    }

    public static void fail() {
        throw new IllegalStateException("probe failure");
    }

    public boolean record(String text) {
        last = text;
        calls++;
        return !text.isEmpty();
    }

    public String last() {
        return last;
    }

    public long calls() {
        return calls;
    }
}
