/*
 * Passes the game's requests to whichever host channel is installed and holds the handlers for the
 * two answers that come back later. A request stores its handler and then calls the host; the
 * matching Success method takes the handler out and runs it. Each kind of answer has one slot, so
 * only the latest request of that kind is answered.
 */
#include "platform/android_helper.h"

#include <utility>

#include "engine/app/process_slot.h"
#include "platform/default_host.h"

namespace zubrel {

using Slot = engine::ProcessSlot<AndroidHelper>;

AndroidHelper* AndroidHelper::getInstance() {
    return Slot::getOrCreate([] { return new AndroidHelper(); });
}

void AndroidHelper::destroyInstance() {
    // A host given to setHost is not carried over: the next instance starts with the default host
    // and no waiting handlers.
    Slot::reset();
}

AndroidHelper::AndroidHelper() : host_(makeDefaultHost()) {}

void AndroidHelper::setHost(std::unique_ptr<HostChannel> host) {
    // A null host means going back to the default one. This keeps host_ filled, which the
    // forwarding methods rely on as they dereference it unchecked.
    host_ = host ? std::move(host) : makeDefaultHost();
}

void AndroidHelper::showToast(const std::string& text) {
    host_->showToast(text);
}

// Nothing in this class reports which button was pressed.
void AndroidHelper::showDialog(const std::string& message, const std::string& positive,
                               const std::string& negative) {
    host_->showDialog(message, positive, negative);
}

void AndroidHelper::playVideoAd() {
    host_->playVideoAd();
}

bool AndroidHelper::canShowAds() {
    return host_->canShowAds();
}

void AndroidHelper::shareToFacebook(const std::string& title, const std::string& text,
                                    const std::string& image) {
    host_->shareToFacebook(title, text, image);
}

void AndroidHelper::shareToTwitter(const std::string& text, const std::string& image) {
    host_->shareToTwitter(text, image);
}

void AndroidHelper::reportScore(int score, int mode) {
    host_->reportScore(score, mode);
}

void AndroidHelper::showRanking() {
    host_->showRanking();
}

void AndroidHelper::connectGoogle() {
    host_->connectGoogle();
}

bool AndroidHelper::isGoogleConnected() {
    return host_->isGoogleConnected();
}

void AndroidHelper::review() {
    host_->review();
}

void AndroidHelper::openOutsideAppUrl(const std::string& url) {
    host_->openOutsideAppUrl(url);
}

void AndroidHelper::openAppWall() {
    host_->openAppWall();
}

bool AndroidHelper::isNetWorkReachability() {
    return host_->isNetWorkReachability();
}

std::string AndroidHelper::getDeviceId() {
    return host_->getDeviceId();
}

std::string AndroidHelper::getCurrentCountryCode() {
    return host_->getCurrentCountryCode();
}

void AndroidHelper::getCurrentNetworkTime(int64_t time, std::function<void()> callback,
                                          engine::Ref* owner) {
    // Stored first: a host may answer before its call returns.
    networkTimeCallback_ = GuardedCallback<>(std::move(callback), owner);
    host_->getCurrentNetworkTime(time);
}

void AndroidHelper::getNetWorldBestScore(std::function<void(int)> callback, engine::Ref* owner) {
    // Stored before the host is asked, as for the network time, so an immediate answer finds this
    // handler and not an earlier one.
    worldBestCallback_ = GuardedCallback<int>(std::move(callback), owner);
    host_->getNetWorldBestScore();
}

void AndroidHelper::checkNetworkTimeSuccess() {
    // Taken out before running, so the handler may ask again.
    networkTimeCallback_.take().run();
}

void AndroidHelper::getNetWorldBestScoreSuccess(int score) {
    // Taken out first here too: a handler that asks for the score again fills the slot anew, and
    // that new handler stays.
    worldBestCallback_.take().run(score);
}

}  // namespace zubrel
