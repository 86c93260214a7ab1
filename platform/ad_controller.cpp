/*
 * Ties a rewarded video to a single payout for the registered screen. Asking for a video sets a
 * pending flag, and the host's payout clears it before reaching the delegate.
 */
#include "platform/ad_controller.h"

#include "content/game_state/game_state.h"
#include "engine/app/process_slot.h"
#include "engine/base/log.h"
#include "platform/android_helper.h"

namespace zubrel {

using Slot = engine::ProcessSlot<AdController>;

RewardDelegate::~RewardDelegate() {
    AdController::forget(this);
}

// Empty defaults let a screen override only the events it needs.
void RewardDelegate::onGetReward(int) {}

void RewardDelegate::interstitialDidDismissScreen() {}

AdController* AdController::getInstance() {
    return Slot::getOrCreate([] { return new AdController(); });
}

void AdController::destroyInstance() {
    Slot::reset();
}

void AdController::forget(const RewardDelegate* delegate) {
    // Uses the existing controller only, so destroying a screen does not create one.
    AdController* controller = Slot::existing();
    if (controller != nullptr && controller->delegate_ == delegate) {
        controller->delegate_ = nullptr;
    }
}

void AdController::setRewardDelegate(RewardDelegate* delegate) {
    delegate_ = delegate;
}

void AdController::playVideoAd() {
    if (!GameState::getInstance()->getRewardState()) {
        return;
    }
    // Set before the host is called, so a payout arriving within that call is accepted.
    videoPending_ = true;
    AndroidHelper::getInstance()->playVideoAd();
}

bool AdController::canShowAds() {
    return AndroidHelper::getInstance()->canShowAds();
}

void AdController::giveReward(int coins) {
    // A payout nobody asked for, or a second one for the same video, is not credited.
    if (!videoPending_) {
        engine::log("AdController: reward of %d without a pending video ignored", coins);
        return;
    }
    // Cleared before the delegate runs, so onGetReward may ask for another video without losing
    // its flag. A payout with no receiver uses it up too.
    videoPending_ = false;
    if (delegate_ == nullptr) {
        engine::log("AdController: reward of %d with no receiver dropped", coins);
        return;
    }
    delegate_->onGetReward(coins);
}

void AdController::interstitialDidDismissScreen() {
    if (delegate_ != nullptr) {
        delegate_->interstitialDidDismissScreen();
    }
}

void AdController::hideLoading() {
    engine::log("hideAdLoading");
    // Calling an empty std::function would throw.
    if (hideLoading_) {
        hideLoading_();
    }
}

}  // namespace zubrel
