// Social sharing and account binding with the game's own rules on top of the kit and host.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/guarded_callback.h"
#include "platform/social_kit.h"

namespace zubrel {

// Keeps the share-success and bind-success handlers; a new request replaces the handler of
// its kind. Handlers given an owner are dropped once the owner is gone. Main thread only.
class FacebookController {
  public:
    // Text of the toasts that report a kit share.
    static constexpr const char* kShareSuccess = "Share Success";
    static constexpr const char* kShareFail = "Share Fail";

    // The process-wide controller, created on first use.
    static FacebookController* getInstance();
    // Drops the controller so the next getInstance starts afresh (tests).
    static void destroyInstance();

    FacebookController(const FacebookController&) = delete;
    FacebookController& operator=(const FacebookController&) = delete;

    // Replaces the kit's social services (the kit bridge installs itself here).
    void setSocialKit(std::unique_ptr<SocialKit> kit);

    // Publishes a link to the game's store page through the kit; `callback` runs when the
    // share succeeds.
    void shareToFacebook(const std::string& title, const std::string& description,
                         std::function<void()> callback, const std::string& imageUrl,
                         engine::Ref* owner = nullptr);
    // A share went through: runs the stored share-success handler.
    void facebookShareSuccess();
    // Shares a drink through the host's own share, with no handler.
    void sharedrinkToFacebook(const std::string& title, const std::string& text,
                              const std::string& image);
    // Binds the social account through the kit; `callback` gets 0 when it succeeds.
    void bindFacebook(std::function<void(int)> callback, engine::Ref* owner = nullptr);
    // True when the game remembers a binding and the kit reports the account logged in.
    bool isBindFacebook();
    // Opens the game's fan page outside the game.
    void gotoFacebookFansPage();

  private:
    FacebookController();

    std::unique_ptr<SocialKit> kit_;
    GuardedCallback<> shareCallback_;
    GuardedCallback<int> bindCallback_;
};

}  // namespace zubrel
