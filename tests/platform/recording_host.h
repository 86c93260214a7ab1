// A host channel for tests: records every call and answers with values the test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host_channel.h"

namespace platform_testing {

// What the fake host was asked and what it answers; shared so a test keeps it after the
// helper takes the channel.
struct HostRecord {
    // Kept in call order. There is no lock, so calls and reads must not overlap on different
    // threads.
    std::vector<std::string> calls;
    // This and deviceId are read at each query, so a test can change them halfway through.
    bool canShowAds = true;
    std::string deviceId = "device-1";
};

// Records each call as "name(arg,arg)".
class RecordingHost final : public zubrel::HostChannel {
  public:
    explicit RecordingHost(std::shared_ptr<HostRecord> record) : record_(std::move(record)) {}

    void showToast(const std::string& text) override { add("showToast(" + text + ")"); }
    void showDialog(const std::string& message, const std::string& positive,
                    const std::string& negative) override {
        // Arguments are joined without escaping: the message "a,b" with buttons "c" and "d" is
        // recorded as "showDialog(a,b,c,d)".
        add("showDialog(" + message + "," + positive + "," + negative + ")");
    }
    void playVideoAd() override { add("playVideoAd()"); }
    // Queries that return a value are not recorded, so the call list holds just the actions.
    bool canShowAds() override { return record_->canShowAds; }
    void shareToFacebook(const std::string& title, const std::string& text,
                         const std::string& image) override {
        add("shareToFacebook(" + title + "," + text + "," + image + ")");
    }
    void shareToTwitter(const std::string& text, const std::string& image) override {
        add("shareToTwitter(" + text + "," + image + ")");
    }
    void reportScore(int score, int mode) override {
        // A score of 12 in mode 1 is recorded as "reportScore(12,1)".
        add("reportScore(" + std::to_string(score) + "," + std::to_string(mode) + ")");
    }
    void showRanking() override { add("showRanking()"); }
    void connectGoogle() override { add("connectGoogle()"); }
    // Fixed, like the network state and the country code below; the record offers no way to change
    // them.
    bool isGoogleConnected() override { return false; }
    void review() override { add("review()"); }
    void openOutsideAppUrl(const std::string& url) override {
        add("openOutsideAppUrl(" + url + ")");
    }
    void openAppWall() override { add("openAppWall()"); }
    bool isNetWorkReachability() override { return true; }
    std::string getDeviceId() override { return record_->deviceId; }
    std::string getCurrentCountryCode() override { return "DE"; }
    void getCurrentNetworkTime(int64_t time) override {
        add("getCurrentNetworkTime(" + std::to_string(time) + ")");
    }
    void getNetWorldBestScore() override { add("getNetWorldBestScore()"); }

  private:
    // Takes the freshly built text by value and moves it into the list, which avoids a second
    // copy.
    void add(std::string call) { record_->calls.push_back(std::move(call)); }

    // Shared with the test, because the host itself is handed over in a unique_ptr.
    std::shared_ptr<HostRecord> record_;
};

}  // namespace platform_testing
