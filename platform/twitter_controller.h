// Sharing to the short-message network through the host.
#pragma once

#include <functional>
#include <string>

#include "platform/guarded_callback.h"

namespace zubrel {

// Keeps the share-success handler of the latest share. Main thread only.
class TwitterController {
  public:
    // The process-wide controller, created on first use.
    static TwitterController* getInstance();
    // Drops the controller so the next getInstance starts afresh (tests).
    static void destroyInstance();

    TwitterController(const TwitterController&) = delete;
    TwitterController& operator=(const TwitterController&) = delete;

    // Shares through the host; `callback` runs when the host reports success (dropped once
    // `owner`, if given, is gone).
    void shareToTwitter(const std::string& text, const std::string& image,
                        std::function<void()> callback, engine::Ref* owner = nullptr);
    // Shares through the host without a handler.
    void shareToTwitterExtre(const std::string& text, const std::string& image);
    // The host reported a share: runs the stored handler.
    void twitterShareSuccess();

  private:
    TwitterController() = default;

    GuardedCallback<> shareCallback_;
};

}  // namespace zubrel
