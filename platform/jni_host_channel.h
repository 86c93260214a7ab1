// The host activity reached over JNI: the class, method names and signatures the activity exports.
#pragma once

#include "platform/host_channel.h"

namespace zubrel {

// Looks the activity up on every call ("com/brolvik/zubrel/AppActivity".getInstance) and calls
// the method of the same name; a missing VM, class, activity or method gives the failure value.
class JniHostChannel final : public HostChannel {
  public:
    // The activity's class path.
    static constexpr const char* kActivityClass = "com/brolvik/zubrel/AppActivity";

    void showToast(const std::string& text) override;
    void showDialog(const std::string& message, const std::string& positive,
                    const std::string& negative) override;
    void playVideoAd() override;
    bool canShowAds() override;
    void shareToFacebook(const std::string& title, const std::string& text,
                         const std::string& image) override;
    void shareToTwitter(const std::string& text, const std::string& image) override;
    void reportScore(int score, int mode) override;
    void showRanking() override;
    void connectGoogle() override;
    bool isGoogleConnected() override;
    void review() override;
    void openOutsideAppUrl(const std::string& url) override;
    void openAppWall() override;
    bool isNetWorkReachability() override;
    std::string getDeviceId() override;
    std::string getCurrentCountryCode() override;
    void getCurrentNetworkTime(int64_t time) override;
    void getNetWorldBestScore() override;
};

}  // namespace zubrel
