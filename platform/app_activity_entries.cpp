// The native methods the host activity declares; each hands its work to the engine's main
// thread, because the activity may call from any thread.
#include "engine/base/main_thread_queue.h"
#include "engine/jni/jni_helper.h"
#include "platform/host_answers.h"

namespace {

// Takes a plain function pointer, which suits the answers without arguments. Nothing from the JNI
// call is kept, so no JNIEnv or local reference reaches another thread, where it would be invalid.
void onMainThread(void (*answer)()) {
    engine::MainThreadQueue::getInstance()->post(answer);
}

}  // namespace

extern "C" {

// JNI finds this function by its symbol, which spells out the Java package, class and method, so
// renaming either side alone breaks the link. The activity passes no amount; the coins are settled
// behind host_answers::giveReward.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_giveReward(JNIEnv*, jclass) {
    onMainThread(zubrel::host_answers::giveReward);
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_facebookShareSuccess(JNIEnv*, jclass) {
    onMainThread(zubrel::host_answers::facebookShareSuccess);
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_twitterShareSuccess(JNIEnv*, jclass) {
    onMainThread(zubrel::host_answers::twitterShareSuccess);
}

// Carries neither a time nor a result: the call itself is the confirmation.
JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_checkNetworkTimeSuccess(JNIEnv*,
                                                                                   jclass) {
    onMainThread(zubrel::host_answers::checkNetworkTimeSuccess);
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_getNetWorldBestScoreSuccess(JNIEnv*,
                                                                                       jclass,
                                                                                       jint score) {
    // Copied into the lambda by value, because this function may have returned when the lambda
    // runs. The score is also why onMainThread cannot be used here.
    const int value = score;
    engine::MainThreadQueue::getInstance()->post(
        [value] { zubrel::host_answers::getNetWorldBestScoreSuccess(value); });
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_hideAdLoading(JNIEnv*, jclass) {
    onMainThread(zubrel::host_answers::hideAdLoading);
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_interstitialDidDismissScreen(JNIEnv*,
                                                                                        jclass) {
    onMainThread(zubrel::host_answers::interstitialDidDismissScreen);
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_showRankImg(JNIEnv*, jclass) {
    onMainThread(zubrel::host_answers::showRankImg);
}

JNIEXPORT void JNICALL Java_com_brolvik_zubrel_AppActivity_showGameImg(JNIEnv*, jclass) {
    onMainThread(zubrel::host_answers::showGameImg);
}

}  // extern "C"
