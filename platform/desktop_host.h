// The host activity's stand-in on the desktop: does locally what a phone's activity would.
#pragma once

#include <memory>
#include <string>

#include "platform/host_channel.h"

namespace zubrel {

// A rewarded video that pays after a short wait on the engine's scheduler, a leaderboard kept
// in the settings store, a device id made once and kept there, the country from the device
// language, the network time from the engine clock (confirmed only when a daily bonus is due);
// shares and pages are logged and shares reported as successful. Every request after which a
// phone's host takes the loading overlay down (a video, the leaderboard, the games sign-in) is
// answered with the same hide. Main thread only.
class DesktopHost final : public HostChannel {
  public:
    // How long the stand-in video "plays" by default.
    static constexpr float kDefaultVideoSeconds = 3.0F;

    explicit DesktopHost(float videoSeconds = kDefaultVideoSeconds);

    void showToast(const std::string& text) override;
    void showDialog(const std::string& message, const std::string& positive,
                    const std::string& negative) override;
    void playVideoAd() override;
    bool canShowAds() override { return true; }
    void shareToFacebook(const std::string& title, const std::string& text,
                         const std::string& image) override;
    void shareToTwitter(const std::string& text, const std::string& image) override;
    void reportScore(int score, int mode) override;
    void showRanking() override;
    void connectGoogle() override;
    bool isGoogleConnected() override { return googleConnected_; }
    void review() override;
    void openOutsideAppUrl(const std::string& url) override;
    void openAppWall() override;
    bool isNetWorkReachability() override { return true; }
    std::string getDeviceId() override;
    std::string getCurrentCountryCode() override;
    void getCurrentNetworkTime(int64_t time) override;
    void getNetWorldBestScore() override;

    // Whether a daily bonus last paid at `lastBonus` is due again at `now` (Unix seconds): when
    // `now` falls on a later local calendar day. A never-paid bonus (0) is always due.
    static bool isDailyBonusDue(int64_t lastBonus, int64_t now);

    // The region of a language tag ("pt-BR" -> "BR"), or "none" when it names none.
    static std::string countryOfLanguageTag(const std::string& tag);

  private:
    float videoSeconds_;
    bool googleConnected_ = false;
    // Timers hold this weakly, so a video outliving its host pays nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zubrel
