// A host channel for builds without a Java VM: every call gives its failure value.
#pragma once

#include "platform/host_channel.h"

namespace zubrel {

// Answers nothing, false or "none", as the activity bridge does when no activity is found.
class UnreachableHost final : public HostChannel {
  public:
    void showToast(const std::string&) override {}
    void showDialog(const std::string&, const std::string&, const std::string&) override {}
    void playVideoAd() override {}
    bool canShowAds() override { return false; }
    void shareToFacebook(const std::string&, const std::string&, const std::string&) override {}
    void shareToTwitter(const std::string&, const std::string&) override {}
    void reportScore(int, int) override {}
    void showRanking() override {}
    void connectGoogle() override {}
    bool isGoogleConnected() override { return false; }
    void review() override {}
    void openOutsideAppUrl(const std::string&) override {}
    void openAppWall() override {}
    bool isNetWorkReachability() override { return false; }
    std::string getDeviceId() override { return "none"; }
    std::string getCurrentCountryCode() override { return "none"; }
    void getCurrentNetworkTime(int64_t) override {}
    void getNetWorldBestScore() override {}
};

}  // namespace zubrel
