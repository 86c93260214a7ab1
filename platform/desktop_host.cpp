/*
 * Plays the phone's part on a desktop: requests are logged, some also show a notice, and web
 * addresses go to the system's opener. Scores and the device id live in the settings store, so the
 * reported scores supply the world best. Answers are posted to the main thread queue and arrive
 * after the request has returned, as the activity's do; the video payout comes from a scheduler
 * timer instead.
 */
#include "platform/desktop_host.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/application.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/config/configuration.h"
#include "engine/director/director.h"
#include "engine/store/settings_store.h"
#include "platform/desktop_notice.h"
#include "platform/host_answers.h"
#include "platform/random_id.h"

namespace zubrel {
namespace {

// Names saved data: under another key the stored id would not be found and getDeviceId would make
// a new one.
constexpr const char* kDeviceIdKey = "desktopDeviceId";
constexpr const char* kLeaderboardKey = "desktopLeaderboardBest_";
// The world best is the normal mode's board.
constexpr int kWorldBestMode = 0;

std::string leaderboardKey(int mode) {
    // Each mode has its own entry, so mode 2 is kept under "desktopLeaderboardBest_2".
    return kLeaderboardKey + std::to_string(mode);
}

// The local calendar day of a Unix time as yyyymmdd, in the machine's time zone.
int localDay(int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Fills the local buffer, where localtime would use shared storage. A time it cannot convert
    // gives day 0, which sorts before present-day dates.
    if (!localtime_r(&seconds, &local)) {
        return 0;
    }
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 (124, 2, 5) gives 20240305. Such
    // numbers compare in calendar order.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void later(void (*answer)()) {
    engine::MainThreadQueue::getInstance()->post(answer);
}

// Hands a web address to the desktop's opener, as a phone hands it to its browser. Only http and
// https addresses go, as one argument of a program started without a shell; with no display (or
// no opener) the address is only logged.
void openInBrowser(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const char* display = std::getenv("DISPLAY");
    if (!web || !display || !*display) {
        return;
    }
    // The argument array needs writable characters, hence the copy of the address.
    std::string argument = url;
    char program[] = "xdg-open";
    char* const argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // Returns an error number, or zero on success. The child inherits this process's environment,
    // and with it DISPLAY.
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        engine::log("DesktopHost: no desktop opener for web addresses");
        return;
    }
    // Reaped in the background so no finished opener lingers.
    std::thread([child] {
        int status = 0;
        // Waits for this child alone, leaving the exit status of other children to whoever started
        // them.
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace

DesktopHost::DesktopHost(float videoSeconds) : videoSeconds_(videoSeconds) {}

void DesktopHost::showToast(const std::string& text) {
    engine::log("DesktopHost: toast \"%s\"", text.c_str());
    showDesktopNotice(text, 1.5F, false);
}

void DesktopHost::showDialog(const std::string& message, const std::string& positive,
                             const std::string& negative) {
    // The dialog is only logged, so no button press follows.
    engine::log("DesktopHost: dialog \"%s\" [%s] [%s]", message.c_str(), positive.c_str(),
                negative.c_str());
}

void DesktopHost::playVideoAd() {
    engine::log("DesktopHost: rewarded video plays for %.1f s", static_cast<double>(videoSeconds_));
    showDesktopNotice("Rewarded video playing...", videoSeconds_, true);
    // Stands for the moment the video has loaded, so the overlay goes before the payout timer
    // ends.
    later(host_answers::hideAdLoading);
    // The timer may outlast this host; once alive_ has gone, the callback finds the pointer
    // expired and pays nothing.
    std::weak_ptr<int> alive = alive_;
    // One timer per host: asking again while a video plays restarts it, so it pays once.
    engine::Director::getInstance()->getScheduler().schedule(
        [alive](float) {
            if (!alive.expired()) {
                engine::log("DesktopHost: rewarded video finished");
                host_answers::giveReward();
            }
        },
        alive_.get(), nullptr, "rewardedVideo", 0.0F, 0, videoSeconds_);
}

void DesktopHost::shareToFacebook(const std::string& title, const std::string& text,
                                  const std::string& image) {
    engine::log("DesktopHost: social share \"%s\" \"%s\" %s", title.c_str(), text.c_str(),
                image.c_str());
    showDesktopNotice("Shared: " + title, 1.5F, false);
    // Success is reported although nothing leaves the machine, so the game's steps after a share
    // can run.
    later(host_answers::facebookShareSuccess);
}

void DesktopHost::shareToTwitter(const std::string& text, const std::string& image) {
    engine::log("DesktopHost: short-message share \"%s\" %s", text.c_str(), image.c_str());
    showDesktopNotice("Shared: " + text, 1.5F, false);
    later(host_answers::twitterShareSuccess);
}

void DesktopHost::reportScore(int score, int mode) {
    engine::SettingsStore& settings = *engine::SettingsStore::getInstance();
    const std::string key = leaderboardKey(mode);
    // Only a higher score is written: with 50 stored, 40 changes nothing and 60 replaces it. A
    // missing entry counts as 0, so a first score of 0 is not saved.
    if (score > settings.getIntegerForKey(key, 0)) {
        settings.setIntegerForKey(key, score);
        settings.flush();
    }
    engine::log("DesktopHost: score %d reported for mode %d", score, mode);
}

void DesktopHost::showRanking() {
    engine::log(
        "DesktopHost: leaderboard best %d",
        engine::SettingsStore::getInstance()->getIntegerForKey(leaderboardKey(kWorldBestMode)));
    // A phone's leaderboard takes down the loading overlay the game put up for it.
    later(host_answers::hideAdLoading);
}

void DesktopHost::connectGoogle() {
    // Signing in cannot fail here; the posted answer then takes down the loading overlay.
    googleConnected_ = true;
    engine::log("DesktopHost: games service signed in");
    later(host_answers::hideAdLoading);
}

void DesktopHost::review() {
    engine::log("DesktopHost: rating page opened");
    // An empty store_url fails the opener's prefix test, so nothing is started.
    openInBrowser(engine::Configuration::getInstance()->getString("store_url"));
}

void DesktopHost::openOutsideAppUrl(const std::string& url) {
    engine::log("DesktopHost: open %s", url.c_str());
    openInBrowser(url);
}

void DesktopHost::openAppWall() {
    engine::log("DesktopHost: featured apps opened");
}

std::string DesktopHost::getDeviceId() {
    engine::SettingsStore& settings = *engine::SettingsStore::getInstance();
    std::string id = settings.getStringForKey(kDeviceIdKey);
    // Made on the first call and saved, so later runs report the same id.
    if (id.empty()) {
        id = newRandomId();
        settings.setStringForKey(kDeviceIdKey, id);
        settings.flush();
    }
    return id;
}

std::string DesktopHost::getCurrentCountryCode() {
    return countryOfLanguageTag(engine::Application::getDeviceLanguage());
}

std::string DesktopHost::countryOfLanguageTag(const std::string& tag) {
    std::istringstream parts(tag);
    std::string part;
    // The first part is the language and is dropped, so "de" alone gives "none" and is not taken
    // for a country.
    std::getline(parts, part, '-');
    while (std::getline(parts, part, '-')) {
        // Takes the first later part of exactly two letters: "zh-Hant-tw" skips "Hant" and gives
        // "TW", while "es-419" gives "none". The casts matter because the character functions are
        // undefined for negative values.
        const bool region = part.size() == 2 && std::all_of(part.begin(), part.end(), [](char c) {
                                return std::isalpha(static_cast<unsigned char>(c)) != 0;
                            });
        if (region) {
            std::transform(part.begin(), part.end(), part.begin(), [](char c) {
                return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            });
            return part;
        }
    }
    return "none";
}

bool DesktopHost::isDailyBonusDue(int64_t lastBonus, int64_t now) {
    // Zero counts as no bonus yet. Calendar days are compared, not 24 hours: a bonus at 23:50 is
    // due again at 00:10, but one at 00:10 is not due at 23:50 that day. A clock set back to an
    // earlier day gives nothing.
    return lastBonus == 0 || localDay(lastBonus) < localDay(now);
}

void DesktopHost::getCurrentNetworkTime(int64_t time) {
    const int64_t now = engine::clock().unixSeconds();
    engine::log("DesktopHost: network time %lld (asked about %lld)", static_cast<long long>(now),
                static_cast<long long>(time));
    // When no bonus is due, no answer is sent at all, and the handler stored in AndroidHelper
    // stays there until a later request replaces it.
    if (isDailyBonusDue(time, now)) {
        later(host_answers::checkNetworkTimeSuccess);
    }
}

void DesktopHost::getNetWorldBestScore() {
    // Read now and captured by value, so a score reported before the answer runs is not included.
    const int best =
        engine::SettingsStore::getInstance()->getIntegerForKey(leaderboardKey(kWorldBestMode), 0);
    engine::MainThreadQueue::getInstance()->post(
        [best] { host_answers::getNetWorldBestScoreSuccess(best); });
}

}  // namespace zubrel
