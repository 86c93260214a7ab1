// The host activity's services as the core calls them, behind one narrow interface.
#pragma once

#include <cstdint>
#include <string>

namespace zubrel {

// One way of reaching the host: the phone's activity over JNI, or the desktop stand-in.
// A host that cannot be reached answers with nothing, false or "none".
class HostChannel {
  public:
    virtual ~HostChannel() = default;

    // A short notice over the game.
    virtual void showToast(const std::string& text) = 0;
    // A native two-button dialog; the host acts on the answer itself.
    virtual void showDialog(const std::string& message, const std::string& positive,
                            const std::string& negative) = 0;
    // Starts a rewarded video; the host later reports the payout.
    virtual void playVideoAd() = 0;
    // Whether a rewarded video is ready.
    virtual bool canShowAds() = 0;
    // Shares a drink picture to the social network.
    virtual void shareToFacebook(const std::string& title, const std::string& text,
                                 const std::string& image) = 0;
    // Posts a text with a picture to the short-message network.
    virtual void shareToTwitter(const std::string& text, const std::string& image) = 0;
    // Submits a score to the platform leaderboard of the mode (a GameType value).
    virtual void reportScore(int score, int mode) = 0;
    // Opens the platform leaderboard.
    virtual void showRanking() = 0;
    // Signs in to the platform games service.
    virtual void connectGoogle() = 0;
    // Whether the platform games service is signed in.
    virtual bool isGoogleConnected() = 0;
    // Opens the store's rating page.
    virtual void review() = 0;
    // Opens a URL outside the game.
    virtual void openOutsideAppUrl(const std::string& url) = 0;
    // Opens the featured-apps wall.
    virtual void openAppWall() = 0;
    // Whether the network can be reached.
    virtual bool isNetWorkReachability() = 0;
    // The device's identity, "none" when unknown.
    virtual std::string getDeviceId() = 0;
    // The device's country code, "none" when unknown.
    virtual std::string getCurrentCountryCode() = 0;
    // Asks the host to confirm the network time; it answers later.
    virtual void getCurrentNetworkTime(int64_t time) = 0;
    // Asks for the world-best score; it answers later.
    virtual void getNetWorldBestScore() = 0;
};

}  // namespace zubrel
