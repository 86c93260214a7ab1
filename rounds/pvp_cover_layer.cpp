/*
 * Counts a duel down one second at a time and, on the same ticks, reveals the opponent's recorded
 * score beside the player's live one. init binds the layout's nodes and sets the start values;
 * setPVPPlayer supplies the recording and has to come before the ticks that read it. The tick
 * compares elapsed seconds with the recorded times, while setPVPScore brings in the player's total
 * from outside. Both paths end in updateBar, which weighs the two stored scores against each
 * other.
 */
#include "rounds/pvp_cover_layer.h"

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "online/duel_opponent.h"
#include "protocol/decimal_text.h"
#include "protocol/point_rule.h"
#include "rounds/duel_rules.h"
#include "rounds/main_layer.h"

namespace zubrel {
namespace {

constexpr const char* kLayoutFile = "cs/pvp_cover.csb";
constexpr const char* kTickKey = "updateTime";
constexpr int kCountdownSoundFrom = 10;

void pop(engine::Node* node) {
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1F, 2.0F), engine::ScaleTo::create(0.1F, 1.0F)}));
}

// A duellist's flag, name and avatar.
void showPerson(engine::Sprite* flag, engine::ui::Text* name, engine::Sprite* icon,
                const Person& person, int avatarNumber) {
    flag->setTexture(GameState::getInstance()->getCountryFlag(person.nationality));
    name->setString(person.name);
    showAvatar(icon, person.icon, avatarNumber);
}

}  // namespace

bool PVPCoverLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    root_ = addScreenLayout(this, kLayoutFile);
    if (!root_) {
        return false;
    }
    panel_ = layoutNode<engine::ui::ImageView>(root_, "panel");
    playerScoreText_ = layoutNode<engine::ui::Text>(root_, "panel/user_score");
    playerNameText_ = layoutNode<engine::ui::Text>(root_, "panel/user_score_title");
    playerFlag_ = layoutNode<engine::Sprite>(root_, "panel/user_flag");
    playerIcon_ = layoutNode<engine::Sprite>(root_, "panel/user_icon");
    // The layout's player_ nodes belong to the opponent, its user_ nodes to the local player.
    opponentScoreText_ = layoutNode<engine::ui::Text>(root_, "panel/player_score");
    opponentFlag_ = layoutNode<engine::Sprite>(root_, "panel/player_flag");
    timeText_ = layoutNode<engine::ui::Text>(root_, "panel/time");
    auto* timeTitle = layoutNode<engine::ui::Text>(root_, "panel/time_title");
    scoreBar_ = layoutNode<engine::Sprite>(root_, "panel/pvp_bar_red");
    opponentNameText_ = layoutNode<engine::ui::Text>(root_, "panel/player_score_title");
    opponentIcon_ = layoutNode<engine::Sprite>(root_, "panel/player_icon");
    if (!panel_ || !playerScoreText_ || !playerNameText_ || !playerFlag_ || !playerIcon_ ||
        !opponentScoreText_ || !opponentFlag_ || !timeText_ || !timeTitle || !scoreBar_ ||
        !opponentNameText_ || !opponentIcon_) {
        return false;
    }
    const std::string font = FontManager::getInstance()->getFontName();
    for (engine::ui::Text* text : {playerScoreText_, opponentScoreText_, timeText_, timeTitle,
                                   playerNameText_, opponentNameText_}) {
        text->setFontName(font);
    }
    const Person& player = GameState::getInstance()->getCurrentUserInfo();
    playerScoreText_->setString("0");
    opponentScoreText_->setString("0");
    showPerson(playerFlag_, playerNameText_, playerIcon_, player, randomAvatarNumber());
    resetLayer();
    return true;
}

void PVPCoverLayer::setMainLayer(MainLayer* layer) {
    mainLayer_ = layer;
}

void PVPCoverLayer::setPVPPlayer(const Person& opponent) {
    // The copy keeps the recorded times and heights at hand for the ticks; resetLayer leaves it
    // alone, so a restarted clock replays the same opponent.
    opponent_ = opponent;
    showPerson(opponentFlag_, opponentNameText_, opponentIcon_, opponent,
               settings::read(settings::kRandNum));
}

void PVPCoverLayer::resetLayer() {
    unschedule(kTickKey);
    timeText_->setString(toDecimal(kDuelSeconds));
    playerScoreText_->setString("0");
    opponentScoreText_->setString("0");
    secondsLeft_ = kDuelSeconds;
    elapsed_ = 0;
    playerScore_ = 0;
    opponentScore_ = 0;
    replayIndex_ = 0;
    // A scaling still under way would pull the bar off the even half set next.
    scoreBar_->stopAllActions();
    scoreBar_->setScaleX(0.5F);
}

void PVPCoverLayer::startGame() {
    resetLayer();
    // The first tick comes a second later, so the full time stays on show for one second.
    schedule([this](float dt) { updateTime(dt); }, kTickKey, 1.0F);
}

void PVPCoverLayer::setPVPScore(int score, int /*turns*/) {
    playerScore_ = score;
    playerScoreText_->setString(toDecimal(score));
    pop(playerScoreText_);
    updateBar();
}

int PVPCoverLayer::calculatePlayerScore(int n) const {
    return replayedScore(opponent_.heights, n);
}

void PVPCoverLayer::updateBar() {
    // The new scaling starts from wherever the old one got to; left running, two would fight over
    // the width.
    scoreBar_->stopAllActions();
    scoreBar_->runAction(
        engine::ScaleTo::create(0.5F, scoreBarShare(playerScore_, opponentScore_), 1.0F));
}

void PVPCoverLayer::updateTime(float /*dt*/) {
    --secondsLeft_;
    ++elapsed_;
    timeText_->setString(toDecimal(secondsLeft_));
    const int index = replayedTurnIndex(opponent_.times, elapsed_);
    // The score is worked out afresh from the first `index` verdicts, so a tick on which the index
    // goes from 2 to 4 still counts both new turns.
    if (index > replayIndex_) {
        replayIndex_ = index;
        opponentScore_ = calculatePlayerScore(index);
        opponentScoreText_->setString(toDecimal(opponentScore_));
        pop(opponentScoreText_);
        updateBar();
    }
    // Sounds on the ticks that show 10 down to 1; the one showing 0 is silent.
    if (secondsLeft_ >= 1 && secondsLeft_ <= kCountdownSoundFrom) {
        AudioManager::getInstance()->playEffect("audio/countdown.mp3");
    }
    if (secondsLeft_ <= 0) {
        // Stopped before the controller is told, so the time runs out once per start, and the
        // clock ends even when the controller is gone.
        unschedule(kTickKey);
        if (MainLayer* round = mainLayer_.get()) {
            round->gameTimeOver();
        }
    }
}

}  // namespace zubrel
