// The application object: the engine's lifecycle hooks and the two-stage start-up.
#pragma once

#include "engine/app/application.h"
#include "engine/base/value.h"

namespace zubrel {

// Exactly one exists per process. Start-up: the launch-finished hook opens the database,
// loads the game state and shows the launch screen; 0.2 s after that screen has appeared the
// second stage settles language, font, drinks and atlases and replaces it by the main scene.
class AppShell : private engine::Application {
  public:
    AppShell();
    ~AppShell() override;

    // The instance, or null before it is made. Inline, so the screens that read the status
    // mirrors need nothing of the start-up that builds them.
    static AppShell* getInstance() { return instance_; }
    // The engine-facing side, for the backend that runs the application.
    engine::Application& application() { return *this; }

    // Mirrors of "rate_status" and "tutorial_status"; the setters do not write the settings.
    int getRateStatus() const { return rateStatus_; }
    void setRateStatus(int status) { rateStatus_ = status; }
    int getTutorialStatus() const { return tutorialStatus_; }
    void setTutorialStatus(int status) { tutorialStatus_ = status; }

    // The second start-up stage, run by the launch screen.
    void runSecondStage();

    // Starts the publisher kit: configuration, the account and message handlers, login.
    void initVQSDK();

    // The kit's account events, on the engine thread.
    void finishLogin(const engine::Value& payload);
    void finishLogout(const engine::Value& payload);
    void finishGame(const engine::Value& payload);
    void onFacebookFriendInviteData(const engine::Value& payload);
    void onFacebookFriendInviteGift(const engine::Value& payload);

  private:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    // False (reported as a broken installation) when the resource folder or the configuration
    // is missing or unusable; loads the configuration.
    static bool installationIsUsable();
    // Hands the rounds the screens they open (main menu, energy shop).
    static void installScreens();

    static inline AppShell* instance_ = nullptr;
    int rateStatus_ = 0;
    int tutorialStatus_ = 0;
};

}  // namespace zubrel
