/*
 * Passes each host callback on to the singleton that handles it, or, for the two pictures, to the
 * notification center.
 */
#include "platform/host_answers.h"

#include "engine/base/log.h"
#include "engine/base/notification_center.h"
#include "platform/ad_controller.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "platform/twitter_controller.h"

namespace zubrel::host_answers {

void giveReward() {
    AdController::getInstance()->giveReward(kVideoRewardCoins);
}

// Runs the handler a kit share would run, but without the success toast. With no handler stored,
// nothing happens.
void facebookShareSuccess() {
    FacebookController::getInstance()->facebookShareSuccess();
}

void twitterShareSuccess() {
    TwitterController::getInstance()->twitterShareSuccess();
}

void checkNetworkTimeSuccess() {
    AndroidHelper::getInstance()->checkNetworkTimeSuccess();
}

void getNetWorldBestScoreSuccess(int score) {
    AndroidHelper::getInstance()->getNetWorldBestScoreSuccess(score);
}

void hideAdLoading() {
    AdController::getInstance()->hideLoading();
}

void interstitialDidDismissScreen() {
    AdController::getInstance()->interstitialDidDismissScreen();
}

// The notification's name is the only link to its observers, so both sides must spell it alike.
void showRankImg() {
    engine::log("AppActivity_showRankImg");
    engine::NotificationCenter::getInstance()->postNotification("showRankImg");
}

void showGameImg() {
    engine::log("AppActivity_showGameImg");
    engine::NotificationCenter::getInstance()->postNotification("showGameImg");
}

}  // namespace zubrel::host_answers
