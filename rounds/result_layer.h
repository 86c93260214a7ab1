// The panel that closes every round: score, best, coins, retry, home and the shops.
#pragma once

#include <functional>
#include <string>

#include "app/base_layer.h"
#include "engine/base/ref.h"
#include "rounds/game_type.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class MainLayer;
class RateLayer;
class ServerAnswer;
struct Person;

// Shown over the round controller when a round ends. While it is up the background music
// fades out; the buttons that leave it bring the music back, and so does its destruction.
class ResultLayer : public BaseLayer {
  public:
    // Builds the scene of a screen that lives outside the rounds; null when it cannot.
    using SceneFactory = std::function<engine::Scene*()>;

    // A panel for the round's mode, announced to the kit's analytics; null when its layout
    // cannot be built.
    static ResultLayer* create(GameType mode);
    // Shows the end of the controller's round over it (at z-order 2) and returns the panel;
    // null when it cannot be built.
    static ResultLayer* open(MainLayer* mainLayer, int score, int best, bool newRecord, int earned,
                             int coins);
    ~ResultLayer() override;
    // The build step: the panel of a normal round.
    bool init() override;
    // Builds the panel of `mode`: its layout, buttons, swallowing touch and the music fade.
    virtual bool init(GameType mode);
    // Claims every touch on the panel, so the round underneath receives nothing.
    virtual void prepareTouch();

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    // The panel's own touch callbacks: began claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Normal rounds go home, challenge rounds to the challenge selection.
    void onAndroidBack() override;

    // Installs how the drink-shop button builds the drink shop's scene (the shop does).
    static void setDrinkShopSceneFactory(SceneFactory factory);

    // The round controller the buttons act on (not owned; reads null once it is gone).
    void setMainLayer(MainLayer* mainLayer);
    // Shows the round: its score, the mode's best, whether that is new, and (normal rounds)
    // the coins it earned; `coins` is the purse after the round.
    void setData(int score, int best, bool newRecord, int earned, int coins);
    // The duel form: both players, the outcome, and from a successful answer the ranks, a
    // new top rank and this month's wins with their seasonal drinks. A failed answer leaves
    // the layout's ranking texts.
    void setResultData(const ServerAnswer& answer, int score, int opponentScore,
                       const Person& opponent);
    // A friend duel shows no rank movement whatever the server answered.
    void setPvpFriendResultData(const Person& opponent);
    // Builds the seasonal drink dialog for drink tier 1 to 3, and the rank-up panel for a new
    // top rank (installed by the screens built over the rounds); each returns the node it
    // added, or null.
    using TierDialogBuilder = std::function<engine::Node*(ResultLayer& panel, int value)>;
    static void setSeasonalDrinkBuilder(TierDialogBuilder builder);
    static void setRankUpBuilder(TierDialogBuilder builder);
    // Offers the free-coins video when one can be paid, and wobbles the drink-shop button
    // while a drink is still to be had and `coins` buy one.
    void adjustButtonsState(int coins);
    // After a paid video: the panel coin flips, and a normal round's total shows the purse.
    void runAddCoinAction();
    // Every button that leaves the panel, and the free-coins button while a video may pay.
    void enableButtons();
    void disableButtons();
    // Asks for a store rating over the panel.
    void showRate();

    // The button handlers (the click sound comes with the wiring).
    void btnRetryClicked();
    void btnHomeClicked();
    void btnBuyClicked();
    void btnRankingClicked();
    // Opens the challenge selection over the round and closes the panel.
    void btnChallengeClicked();
    void btnIncomeClicked();
    // Opens the publisher's more-games page.
    void btnMoreGameClicked();
    void btnFacebookClicked();
    void btnTwitterClicked();
    void btnFacebookBindClicked();

    GameType getGameType() const { return mode_; }
    // The layout tree.
    engine::Node* getRoot() const { return root_; }
    // The two buttons built in code, off-screen until they slide in.
    engine::ui::Button* getFreeCoinButton() const { return freeCoinButton_; }
    engine::ui::Button* getMoreGamesButton() const { return moreGamesButton_; }
    // The rating prompt, or null while none is up.
    RateLayer* getRateLayer() const { return rateLayer_.get(); }

  private:
    bool buildTexts();
    void showDuelRanks(const ServerAnswer& answer);
    // Retry and back of the duel form.
    void backToMatchmaking();
    void giveSeasonalDrinks(int monthlyWins);
    void buildShareButtons();
    void buildBottomRow();
    bool buildFreeCoinButton();
    bool buildMoreGamesButton();
    void observeRankingPictures();
    void setRankingPicture(const char* file);
    void pauseRetryForAdvert();
    void fadeMusic(float dt);
    void restoreMusic();
    void slideMoreGamesIn();
    // Every button enableButtons and disableButtons switch, but the free-coins one.
    void setLeavingButtonsEnabled(bool enabled);
    // The panel's share text: the localised "share_text" with the score.
    std::string shareText() const;

    int score_ = 0;
    bool newRecord_ = false;
    int earnedCoins_ = 0;
    int coins_ = 0;
    float savedMusicVolume_ = 1;
    float margin_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::Button* retryButton_ = nullptr;
    engine::ui::Button* shareButton_ = nullptr;
    engine::ui::Button* tweetButton_ = nullptr;
    engine::Node* bottomRow_ = nullptr;
    engine::ui::Button* homeButton_ = nullptr;
    engine::ui::Button* rankingButton_ = nullptr;
    engine::ui::Button* challengeButton_ = nullptr;
    engine::ui::Button* buyButton_ = nullptr;
    engine::ui::Button* bindButton_ = nullptr;
    engine::ui::Text* scoreText_ = nullptr;
    engine::ui::Text* bestText_ = nullptr;
    engine::ui::Text* newText_ = nullptr;
    engine::ui::Text* bonusText_ = nullptr;
    engine::Sprite* bonusCoin_ = nullptr;
    engine::ui::Text* plusText_ = nullptr;
    engine::ui::Text* totalCoinText_ = nullptr;
    engine::Sprite* panelCoin_ = nullptr;
    engine::ui::ImageView* newRecordImage_ = nullptr;
    engine::ui::Button* freeCoinButton_ = nullptr;
    engine::Sprite* freeCoinHighlight_ = nullptr;
    engine::Sprite* freeCoinIcon_ = nullptr;
    engine::ui::Button* moreGamesButton_ = nullptr;
    engine::Sprite* moreGamesHighlight_ = nullptr;
    engine::Sprite* moreGamesIcon_ = nullptr;
    engine::WeakPtr<MainLayer> mainLayer_;
    engine::WeakPtr<RateLayer> rateLayer_;
    GameType mode_ = NormalMode;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace zubrel
