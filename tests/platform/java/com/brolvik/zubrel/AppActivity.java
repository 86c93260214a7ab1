// A stand-in for the host activity: records what the core asks and answers as the test sets.
package com.brolvik.zubrel;

import java.util.ArrayList;
import java.util.List;

public class AppActivity {
    private static final AppActivity INSTANCE = new AppActivity();
    private static boolean available = true;

    private final List<String> calls = new ArrayList<>();
    private boolean answer = true;
    private String deviceId = "device-\u00e9\u4e2d";
    private String countryCode = "DE";

    public static Object getInstance() {
        return available ? INSTANCE : null;
    }

    public static void setAvailable(boolean value) {
        available = value;
    }

    public static void setAnswers(boolean value, String device, String country) {
        INSTANCE.answer = value;
        INSTANCE.deviceId = device;
        INSTANCE.countryCode = country;
    }

    public static String takeCalls() {
        String text = String.join("\n", INSTANCE.calls);
        INSTANCE.calls.clear();
        return text;
    }

    // The test binary holds the core's native methods as a built-in library of this name.
    public static void bindCore() {
        System.loadLibrary("zubrel_core");
    }

    // Calls every native method once, as the activity would when its services answer.
    public static void answerEverything(int score) {
        giveReward();
        facebookShareSuccess();
        twitterShareSuccess();
        checkNetworkTimeSuccess();
        getNetWorldBestScoreSuccess(score);
        hideAdLoading();
        interstitialDidDismissScreen();
        showRankImg();
        showGameImg();
    }

    private void record(String call) {
        calls.add(call);
    }

    public void showToast(String text) { record("showToast(" + text + ")"); }
    public void showDialog(String message, String positive, String negative) {
        record("showDialog(" + message + "," + positive + "," + negative + ")");
    }
    public void playVideoAd() { record("playVideoAd()"); }
    public boolean canShowAds() { record("canShowAds()"); return answer; }
    public void shareToFacebook(String title, String text, String image) {
        record("shareToFacebook(" + title + "," + text + "," + image + ")");
    }
    public void shareToTwitter(String text, String image) {
        record("shareToTwitter(" + text + "," + image + ")");
    }
    public void reportScore(int score, int mode) { record("reportScore(" + score + "," + mode + ")"); }
    public void showRanking() { record("showRanking()"); }
    public void connectGoogle() { record("connectGoogle()"); }
    public boolean isGoogleConnected() { record("isGoogleConnected()"); return answer; }
    public void review() { record("review()"); }
    public void openOutsideAppUrl(String url) { record("openOutsideAppUrl(" + url + ")"); }
    public void openAppWall() { record("openAppWall()"); }
    public boolean isNetWorkReachability() { record("isNetWorkReachability()"); return answer; }
    public String getDeviceId() { record("getDeviceId()"); return deviceId; }
    public String getCurrentCountryCode() { record("getCurrentCountryCode()"); return countryCode; }
    public void getCurrentNetworkTime(long time) { record("getCurrentNetworkTime(" + time + ")"); }
    public void getNetWorldBestScore() { record("getNetWorldBestScore()"); }

    public static native void giveReward();
    public static native void facebookShareSuccess();
    public static native void twitterShareSuccess();
    public static native void checkNetworkTimeSuccess();
    public static native void getNetWorldBestScoreSuccess(int score);
    public static native void hideAdLoading();
    public static native void interstitialDidDismissScreen();
    public static native void showRankImg();
    public static native void showGameImg();
}
