// The round controller: the root layer of the main scene, its glasses and the turn flow.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/base_layer.h"
#include "content/game_state/person.h"
#include "cups/fill_cup_delegate.h"
#include "cups/swap_controller_delegate.h"
#include "engine/base/ref.h"
#include "online/server_answer.h"
#include "platform/ad_controller.h"
#include "rounds/game_type.h"
#include "rounds/right_cup_plan.h"
#include "rounds/scoring.h"

class Cup;
class SwapController;

namespace engine {
class Scene;
class Sprite;
namespace ui {
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class Column;
class Drink;
class HUDLayer;
class PVPCoverLayer;
class Pot;
class ResultLayer;

// Owns the two glasses on the table, the pour and the round's counters. A turn: a held touch
// fills the left glass, the pour moves it into the right glass, the verdict scores it and
// either the next turn or the end of the round follows.
class MainLayer : public SceneLayer,
                  public FillCupDelegate,
                  public SwapControllerDelegate,
                  public RewardDelegate {
  public:
    static MainLayer* create() { return engine::create<MainLayer>(); }
    // A new main scene holding one new round controller.
    static engine::Scene* createScene();
    bool init() override;

    // Builds the main menu over a round controller (adding it at z-order 1 and starting its
    // checks). Start-up installs it: the menus are built on top of the rounds.
    using MenuBuilder = std::function<engine::Node*(MainLayer& round)>;
    static void setMenuBuilder(MenuBuilder builder);
    static bool hasMenuBuilder();
    // The main menu: the drink's music, then the menu over the round.
    void initWelcome();
    // The menu while it is up over this round, or null (also once it has been removed).
    engine::Node* getWelcomeLayer() const;

    // Builds a screen the round controller opens over itself and adds it to the round.
    using ScreenBuilder = std::function<engine::Node*(MainLayer& round)>;
    // Installs how the challenge selection and the unlock announcement are built (start-up
    // does, as for the menu).
    static void setChallengeBuilder(ScreenBuilder builder);
    static void setWelcomeBackBuilder(ScreenBuilder builder);
    // Stops the fill touch and opens the challenge selection over the round.
    void showchallengelayer();
    // The one-time announcement that the challenges are open, at z-order 100.
    void showwelcomebacklayer();
    // Installs how the help is built (start-up does, as for the menu).
    static void setHelpBuilder(ScreenBuilder builder);
    // The help over the round, at z-order 4.
    void showHelp();

    // The coin and energy strip.
    HUDLayer* getHudLayer() const { return hud_.get(); }
    // Stores the mode (the HUD too); master rounds make the drink translucent.
    void setGameType(GameType mode);
    GameType getGameType() const { return mode_; }
    // Rebuilds the left glass and readies both for the first turn after the menu.
    void resetCup();
    // The first round after the menu.
    void start();
    // Every later round (retry, challenge, duel).
    void restart();
    // Prepares the next turn (scheduled by the verdict).
    void nextRound(float dt);
    // Shows both glasses and fades them out over 0.5 s (the menu's opening).
    void hideCupAnimation();
    // Re-reads the selected drink and shows its background.
    void resetBG();
    // Loads the duel's glass sequences once per process.
    static void createData();
    // Chooses the duel's glass sequence, clamped to the sequences there are.
    void setPVPCupSeq(int sequence);
    // The duel's opponent (a copy).
    void setPlayer(const Person& opponent);
    const Person& getPlayer() const { return opponent_; }
    // Whether the opponent was chosen by the player: a friend duel shows no rank movement.
    void setVSFriendState(bool friendDuel);
    // Installs how the matchmaking screen is built (start-up does, as for the menu).
    static void setVSMatchBuilder(ScreenBuilder builder);
    // The matchmaking screen over the round.
    // The matchmaking screen it opened, or null.
    engine::Node* showVSMatchLayer();
    // After a duel's result: the glasses readied and the matchmaking screen again.
    void backToMatchmaking();
    // The countdown 3-2-1-start before a duel; play starts 4.4 s after it.
    void showPVPCoverLayer();
    // The duel overlay while a duel has been shown, or null.
    PVPCoverLayer* getPVPCoverLayer() const { return cover_.get(); }
    // The duel clock reached 0: the running turn (if any) ends the round.
    void gameTimeOver();
    void pvpModeGameOver();
    // Uploads the player's record once per duel, behind the loading overlay.
    void sendPVPResultToServer();
    void onsendPVPResultToServerComplete(engine::HttpResponse& response);
    // Whether a result upload has been sent and not yet reset by the next countdown.
    bool isSendingPVPResult() const { return sending_; }
    // The answer to the last result upload, until the next upload is sent.
    const std::optional<ServerAnswer>& getPVPResultAnswer() const { return duelAnswer_; }

    // Fill events of the left glass.
    void onTouchCupStarted() override;
    void onFillCupStarted() override;
    void onFillCupCancelled() override;
    void onFillCupFinished(float area, float seconds, Cup* cup) override;
    // The pour's verdict.
    void onSwapFinished(SwapResult result) override;

    // A rewarded video paid `coins`: stored, shown on the result panel when one is up, the
    // coin-gain animation played, and the left glass rebuilt in its usual colours.
    void onGetReward(int coins) override;
    // A full-screen advert closed: the left glass is rebuilt in its usual colours.
    void interstitialDidDismissScreen() override;
    // The result panel of the last round while it is up, or null.
    ResultLayer* getResultLayer() const;

    // Scores one verdict and schedules what follows.
    void showResult(SwapResult result);
    // Shows the score with a pop.
    void updateScore();
    // Shows or hides the score text and its panel together.
    void showScore();
    void hideScore();
    // The text pops; each returns how long it takes.
    float showResultAnim(const std::string& text);
    // Confetti out of the right glass after a perfect pour.
    void showPerfectBurst();
    float showPVPBadResultAnim(const std::string& text);
    float showPromotAnim(const std::string& text);
    float showHintAnim(const std::string& text);
    // Loses heart `heart` (1 to 4) in the perfect challenge.
    void showPerfectFailedAnim(int heart);
    // The coin rising over the right glass.
    void showCoinAnim(float dt);
    // Points of an opponent's recorded verdicts.
    int calculateScore(const std::vector<int>& verdicts) const;
    // End of the round, scheduled: hides the score, readies the glasses, settles the round.
    void initResult(float dt);
    // End-of-round bookkeeping: play count, best score, coins, unlock, the retry rhythm.
    void initResult();

    // The round so far.
    const RoundCounters& getCounters() const { return counters_; }
    int getTurnsPlayed() const { return turnsPlayed_; }
    // The verdict of the last turn as scored (a perfect round's good counts as bad).
    SwapResult getVerdictOfLastTurn() const { return lastVerdict_; }
    // The glass's own verdict of the last turn, before a perfect round turns good into bad.
    SwapResult getPouredVerdictOfLastTurn() const { return pouredVerdict_; }
    // Whether the left glass takes a fill touch now.
    bool isWaitingForTouch() const { return leftTouch_ && !fillOrSwap_; }
    // The glasses on the table.
    Cup* getLeftCup() const { return leftCup_; }
    Cup* getRightCup() const { return rightCup_; }
    // The current right glass's shape (RightCupShape) and stem height.
    int getRightCupShape() const { return rightShape_; }
    float getRightCupStem() const { return rightStem_; }
    // What was drawn (or replayed) for the current right glass.
    const RightCupPlan& getRightCupPlan() const { return rightPlan_; }
    // The duel's recorded verdicts and whole seconds of this round.
    const std::vector<int>& getVerdictList() const { return verdicts_; }
    const std::vector<float>& getTimeList() const { return times_; }
    // Whether the last round ended with a new best, and what it paid.
    bool isNewRecord() const { return newRecord_; }
    int getEarnedCoins() const { return earnedCoins_; }
    // Whether the round has ended (until the next start or restart).
    bool isRoundOver() const { return roundOver_; }
    // The last round's result was announced by unlocking the challenges.
    bool didUnlockChallenges() const { return unlockedChallenges_; }

  private:
    engine::WeakPtr<engine::Node> welcome_;
    engine::WeakPtr<ResultLayer> result_;
    void buildBackground();
    void buildColumnAndPot();
    bool buildLayout();
    // Moves the round's texts, coin and hearts out of the layout to a layer over the glasses.
    void raiseCallouts();
    // Above the glasses and the menu (1), under the HUD (3).
    static constexpr int kCalloutsZ = 2;
    void buildLeftCup();
    void chooseRightCup(bool first);
    Cup* buildRightCup(const RightCupPlan& plan, bool first);
    void resetLeftCupSwapShift();
    void resetCupAndUI(bool first);
    void countdownTick(float dt);
    void openDuelResult();
    void applyFillSpeed();
    void setLeftTouch(bool enabled);
    void showRoundBackground();
    void setHeartsVisible(bool visible);
    void restartAfterCancel(float dt);
    void startSwap(float dt);
    void showSpeedUpAnimation();
    void resetCounters();
    // Rebuilds the left glass after an advert, or, while a fill or pour uses it, once the
    // turn is over.
    void rebuildLeftCupAfterAdvert();
    void rebuildLeftCupIfPending();
    float rightCupTop() const;

    RoundCounters counters_;
    int turnsPlayed_ = 0;
    int rightShape_ = ShapeRectangle;
    float rightStem_ = 0;
    Drink* drink_ = nullptr;
    Column* column_ = nullptr;
    Pot* pot_ = nullptr;
    Cup* leftCup_ = nullptr;
    Cup* rightCup_ = nullptr;
    float pourDuration_ = 0;
    SwapController* swapController_ = nullptr;
    GameType mode_ = NormalMode;
    float layoutMargin_ = 0;
    engine::Node* layoutRoot_ = nullptr;
    engine::ui::ImageView* scorePanel_ = nullptr;
    engine::ui::Text* scoreText_ = nullptr;
    engine::ui::Text* hintText_ = nullptr;
    engine::ui::Text* resultText_ = nullptr;
    engine::ui::Text* promptText_ = nullptr;
    // The layout's sizes of the verdict and prompt, which a long text is shrunk from.
    float resultTextSize_ = 0;
    float promptTextSize_ = 0;
    engine::Sprite* coinSprite_ = nullptr;
    int finishedRounds_ = 0;
    engine::WeakPtr<HUDLayer> hud_;
    engine::ui::ImageView* background_ = nullptr;
    engine::Sprite* hearts_[4] = {};
    std::vector<int> verdicts_;
    std::vector<float> times_;
    int pvpSequence_ = 0;
    int64_t pvpStartTime_ = 0;
    Person opponent_;
    bool vsFriend_ = false;
    bool sending_ = false;
    int countdownTicks_ = 0;
    // The last upload's answer; cleared before each send, so a failure shows only the
    // outcome computed here.
    std::optional<ServerAnswer> duelAnswer_;
    engine::WeakPtr<PVPCoverLayer> cover_;
    bool timeOver_ = false;
    bool fillOrSwap_ = false;
    bool rebuildPending_ = false;
    bool leftTouch_ = false;
    SwapResult lastVerdict_ = SwapResult::Bad;
    SwapResult pouredVerdict_ = SwapResult::Bad;
    RightCupPlan rightPlan_;
    bool newRecord_ = false;
    int earnedCoins_ = 0;
    bool unlockedChallenges_ = false;
    bool roundOver_ = false;
};

}  // namespace zubrel
