// The main menu laid over the round scene: modes, shops, help, messages and start-up dialogs.
#pragma once

#include <functional>

#include "app/base_layer.h"
#include "engine/base/ref.h"
#include "engine/input/event_listener.h"
#include "engine/net/http_response.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class MainLayer;

// Built by the round controller each time it builds its scene; claims every touch so the
// round beneath stays still while the menu is up.
class WelcomeLayer : public BaseLayer {
  public:
    // The coins from which the drink-shop button wobbles.
    static constexpr int kShopHintCoins = 60;

    static WelcomeLayer* create() { return engine::create<WelcomeLayer>(); }
    ~WelcomeLayer() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onAndroidBack() override;
    // Creates and registers the listener that claims every touch.
    virtual void prepareTouch();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // The round controller (not owned).
    void setMainLayer(MainLayer* layer);
    // Asks the host whether a daily bonus is due; the answer opens the bonus panel.
    void checkBonus();
    // Builds the screen from "cs/welcome.csb".
    void initUI();
    // Opens the daily bonus panel and pays it.
    void showBonusLayer();
    // Wobbles the drink-shop button while a drink can be won with `coins`.
    void adjustButtonsAnim(int coins);
    // The wobble: -10, 10, -5, 5, 0 degrees, 0.1 s each, then 0.5 s still, for ever.
    void animButton(engine::ui::Button* button);
    // Every button of the menu stops taking touches (a hand-over to the round has begun).
    void stopButtonTouches();
    // Disables the help, storehouse, drink-shop and settings buttons.
    void disableButtons();
    // Fades the whole layout out over 0.5 s.
    void hideModeAnimation();

    // Starts a normal round: the menu fades out and hands over to the round controller.
    void btnNormalClicked();
    // Opens the challenge selection (only while the challenges are open): the menu and the
    // glasses fade out and the round controller opens the selection in SkilledMode.
    void btnChallengeClicked();
    // Hands over to the duel's matchmaking screen.
    void btnVSClicked();
    // Hands over to the round controller (the challenge selection in SkilledMode, otherwise
    // the first round), then the menu removes itself.
    void startGame(float dt);

    // Leave the round for the storehouse or the drink shop, each a scene of its own.
    void btnChangeClicked();
    void btnBuyClicked();
    void btnSettingsClicked();

    // Shows the selected drink's background on the round behind the menu.
    void ResetBg();

    void btnChristmasClicked();
    void btnHelpClicked();
    void showHelp();
    void btnFacebookBindClicked();

    // The message button: reads the records (marking them read), then opens the dialog.
    void btnMessage();
    // Fetches the records: `open` marks them read and opens the dialog whatever the answer;
    // otherwise a silent fetch that refreshes the badge when it succeeds.
    void getMessageInfoFromServer(bool open);
    void onReadMessageInfoFromServerComplete(engine::HttpResponse& response);
    void onUpdateMessageInfoFromServerComplete(engine::HttpResponse& response);
    void showMessageLayer();
    // The unread badge, shown with a wobbling message button while a record is unread.
    void UpdateMessageImage();
    // Starts (a fetch now, then one every 60 s) or stops the message poll.
    void SetRefreshMessageState(bool on);
    void CheckMessage(float dt);
    engine::Node* getUnreadBadge() const { return unreadBadge_; }

  private:
    void handOverToMode(bool duel);
    void openMatchmaking();
    void placeButtons();
    void removeTouchListener();
    void lockChallenge();
    void firstLaunch();
    void showStartUpDialog();
    void popIn(engine::Node* dialog);

    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::Text* startText_ = nullptr;
    engine::ui::Button* helpButton_ = nullptr;
    engine::ui::Button* storehouseButton_ = nullptr;
    engine::ui::Button* shopButton_ = nullptr;
    engine::ui::Button* settingsButton_ = nullptr;
    engine::ui::Button* bindButton_ = nullptr;
    engine::ui::Button* normalButton_ = nullptr;
    engine::ui::Button* challengeButton_ = nullptr;
    engine::ui::Button* vsButton_ = nullptr;
    engine::ui::Button* messageButton_ = nullptr;
    engine::Node* unreadBadge_ = nullptr;
    std::function<void()> bonusCallback_;
    engine::Sprite* lockIcon_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::WeakPtr<MainLayer> mainLayer_;
};

}  // namespace zubrel
