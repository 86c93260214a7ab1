/*
 * Holds the success handler of a share while the host carries it out. shareToTwitter stores the
 * handler and calls the host, and twitterShareSuccess later runs it.
 */
#include "platform/twitter_controller.h"

#include "engine/app/process_slot.h"
#include "platform/android_helper.h"

namespace zubrel {

using Slot = engine::ProcessSlot<TwitterController>;

TwitterController* TwitterController::getInstance() {
    return Slot::getOrCreate([] { return new TwitterController(); });
}

void TwitterController::destroyInstance() {
    Slot::reset();
}

void TwitterController::shareToTwitter(const std::string& text, const std::string& image,
                                       std::function<void()> callback, engine::Ref* owner) {
    // Stored before the host call: a host may report success before the call returns.
    shareCallback_ = GuardedCallback<>(std::move(callback), owner);
    AndroidHelper::getInstance()->shareToTwitter(text, image);
}

// Leaves shareCallback_ as it is, so a handler stored earlier stays in place.
void TwitterController::shareToTwitterExtre(const std::string& text, const std::string& image) {
    AndroidHelper::getInstance()->shareToTwitter(text, image);
}

void TwitterController::twitterShareSuccess() {
    shareCallback_.run();
}

}  // namespace zubrel
