// A stand-in for the publisher kit's helper class: records the messages the core sends and
// answers back through the core's native entry, on the calling thread or on a thread of its own.
package com.ranvo.platform.ludrix;

import java.util.ArrayList;
import java.util.List;

public class VQPlatformLudrixHelper {
    private static final List<String> messages = new ArrayList<>();
    private static boolean answer = true;

    public static native void handleMessageFromJava(String jsonText);

    public static synchronized void handleMessageFromNative(String message) {
        messages.add(message);
    }

    public static synchronized boolean ranvo_ludrix_facebook_is_logined_method(String message) {
        messages.add("is_logined " + message);
        return answer;
    }

    public static synchronized boolean ranvo_ludrix_session_is_valid_method(String message) {
        messages.add("session_is_valid " + message);
        return answer;
    }

    public static synchronized void setAnswer(boolean value) {
        answer = value;
    }

    public static synchronized String takeMessages() {
        String text = String.join("\n", messages);
        messages.clear();
        return text;
    }

    // The test binary holds the core's native methods as a built-in library of this name.
    public static void bindCore() {
        System.loadLibrary("zubrel_core");
    }

    public static void answer(String jsonText) {
        handleMessageFromJava(jsonText);
    }

    public static void answerFromOwnThread(String jsonText) throws InterruptedException {
        Thread kit = new Thread(() -> handleMessageFromJava(jsonText), "kit");
        kit.start();
        kit.join();
    }
}
