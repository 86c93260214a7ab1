// Rewarded videos: who receives the payout, and when one may be asked for.
#pragma once

#include <functional>

namespace zubrel {

// A screen that can receive a rewarded-video payout. It leaves the controller when it is
// destroyed, so a late payout never reaches a closed screen.
class RewardDelegate {
  public:
    virtual ~RewardDelegate();

    // A video this screen asked for has paid `coins`.
    virtual void onGetReward(int coins);
    // A full-screen advert has closed.
    virtual void interstitialDidDismissScreen();

  protected:
    RewardDelegate() = default;
    RewardDelegate(const RewardDelegate&) = default;
    RewardDelegate& operator=(const RewardDelegate&) = default;
};

// Hands each rewarded video's payout to the screen that asked for it. Main thread only.
class AdController {
  public:
    // The process-wide controller, created on first use.
    static AdController* getInstance();
    // Drops the controller so the next getInstance starts afresh (tests).
    static void destroyInstance();

    AdController(const AdController&) = delete;
    AdController& operator=(const AdController&) = delete;

    // The receiver of the next payouts, until another screen registers (not owned).
    void setRewardDelegate(RewardDelegate* delegate);
    RewardDelegate* getRewardDelegate() const { return delegate_; }
    // Asks the host for a video when the game state allows a reward now; that video may
    // pay once.
    void playVideoAd();
    // Whether the host has a video ready.
    bool canShowAds();
    // The host paid a video: the delegate gets `coins`, once per video asked for.
    void giveReward(int coins);
    // The host closed a full-screen advert: tells the delegate.
    void interstitialDidDismissScreen();
    // The host's video has loaded: hides the loading overlay.
    void hideLoading();
    // How the loading overlay is hidden (set by the application shell).
    void setLoadingHider(std::function<void()> hide) { hideLoading_ = std::move(hide); }
    // Whether a video was asked for and has not paid yet.
    bool isVideoPending() const { return videoPending_; }

  private:
    friend class RewardDelegate;
    AdController() = default;
    // Forgets a delegate that is going away, if it is still the current one.
    static void forget(const RewardDelegate* delegate);

    RewardDelegate* delegate_ = nullptr;
    bool videoPending_ = false;
    std::function<void()> hideLoading_;
};

}  // namespace zubrel
