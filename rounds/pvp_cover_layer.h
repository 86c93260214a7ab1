// The duel's overlay: both players, the 30-second clock, the opponent's replayed score and
// the score bar.
#pragma once

#include "app/base_layer.h"
#include "content/game_state/person.h"
#include "engine/base/ref.h"

namespace engine {
class Sprite;
namespace ui {
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

class MainLayer;

// Replays the opponent's recorded round second by second beside the player's score; when the
// clock reaches 0 it tells the round controller the time is up.
class PVPCoverLayer : public SceneLayer {
  public:
    static PVPCoverLayer* create() { return engine::create<PVPCoverLayer>(); }
    bool init() override;

    void setMainLayer(MainLayer* layer);
    // Copies the opponent and shows their flag, name and avatar.
    void setPVPPlayer(const Person& opponent);
    // Starts the duel clock at 30 seconds.
    void startGame();
    // Back to the start values for a new duel.
    void resetLayer();
    // The player's score with a pop (the turns are not used).
    void setPVPScore(int score, int turns);
    // Points of the opponent's first n recorded verdicts.
    int calculatePlayerScore(int n) const;
    // The one-second tick of the duel clock.
    void updateTime(float dt);

    int getSecondsLeft() const { return secondsLeft_; }
    int getOpponentScore() const { return opponentScore_; }
    int getPlayerScore() const { return playerScore_; }

  private:
    void updateBar();

    engine::Node* root_ = nullptr;
    engine::ui::ImageView* panel_ = nullptr;
    engine::ui::Text* playerScoreText_ = nullptr;
    engine::ui::Text* playerNameText_ = nullptr;
    engine::Sprite* playerFlag_ = nullptr;
    engine::Sprite* playerIcon_ = nullptr;
    engine::ui::Text* opponentScoreText_ = nullptr;
    int playerScore_ = 0;
    int opponentScore_ = 0;
    engine::Sprite* opponentFlag_ = nullptr;
    engine::ui::Text* timeText_ = nullptr;
    engine::Sprite* scoreBar_ = nullptr;
    engine::ui::Text* opponentNameText_ = nullptr;
    engine::Sprite* opponentIcon_ = nullptr;
    Person opponent_;
    int elapsed_ = 0;
    int replayIndex_ = 0;
    engine::WeakPtr<MainLayer> mainLayer_;
    int secondsLeft_ = 0;
};

}  // namespace zubrel
