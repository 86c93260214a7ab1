// The one native class through which the core calls the host activity, and the answers it keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/guarded_callback.h"
#include "platform/host_channel.h"

namespace zubrel {

// Forwards every call to the current host channel (the JNI activity unless another is set)
// and keeps the two one-shot answer handlers. Main thread only.
class AndroidHelper {
  public:
    // The process-wide helper, created on first use.
    static AndroidHelper* getInstance();
    // Drops the helper so the next getInstance starts afresh (tests).
    static void destroyInstance();

    AndroidHelper(const AndroidHelper&) = delete;
    AndroidHelper& operator=(const AndroidHelper&) = delete;

    // Replaces the host channel (the desktop program installs its stand-in).
    void setHost(std::unique_ptr<HostChannel> host);
    // The current host channel.
    HostChannel& host() { return *host_; }

    // A short notice over the game.
    void showToast(const std::string& text);
    // A native dialog with two buttons.
    void showDialog(const std::string& message, const std::string& positive,
                    const std::string& negative);
    // Starts a rewarded video.
    void playVideoAd();
    // Whether a rewarded video is ready.
    bool canShowAds();
    // Shares title, text and picture to the social network.
    void shareToFacebook(const std::string& title, const std::string& text,
                         const std::string& image);
    // Posts text and picture to the short-message network.
    void shareToTwitter(const std::string& text, const std::string& image);
    // Submits a score with the round's GameType.
    void reportScore(int score, int mode);
    // Opens the platform leaderboard.
    void showRanking();
    // Signs in to the platform games service.
    void connectGoogle();
    // Whether the games service is signed in.
    bool isGoogleConnected();
    // Opens the store's rating page.
    void review();
    // Opens a URL outside the game.
    void openOutsideAppUrl(const std::string& url);
    // Opens the featured-apps wall.
    void openAppWall();
    // Whether the network can be reached.
    bool isNetWorkReachability();
    // The device's identity, "none" when the host cannot tell.
    std::string getDeviceId();
    // The device's country code, "none" when the host cannot tell.
    std::string getCurrentCountryCode();

    // Stores `callback` (replacing any earlier one), then asks the host to confirm the network
    // time; with an owner, the answer is dropped once the owner is gone.
    void getCurrentNetworkTime(int64_t time, std::function<void()> callback,
                               engine::Ref* owner = nullptr);
    // Stores `callback` (replacing any earlier one), then asks the host for the world best.
    void getNetWorldBestScore(std::function<void(int)> callback, engine::Ref* owner = nullptr);

    // The host confirmed the network time: runs the stored handler once.
    void checkNetworkTimeSuccess();
    // The host answered the world best: runs the stored handler once with `score`.
    void getNetWorldBestScoreSuccess(int score);

  private:
    AndroidHelper();

    std::unique_ptr<HostChannel> host_;
    GuardedCallback<> networkTimeCallback_;
    GuardedCallback<int> worldBestCallback_;
};

}  // namespace zubrel
