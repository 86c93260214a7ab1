// The result panel's duel form: both players, the outcome and the server's ranks.
#include <string>

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "app/type_scale.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/person.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/base/log.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/text.h"
#include "online/duel_opponent.h"
#include "online/server_answer.h"
#include "protocol/decimal_text.h"
#include "rounds/duel_rules.h"
#include "rounds/result_layer.h"
#include "rounds/screen_hooks.h"

namespace zubrel {
namespace {

constexpr const char* kNumberFont = "font/Oswald.ttf";
constexpr engine::Color4B kWinnerColour{255, 177, 55, 255};
constexpr engine::Color4B kPlainColour = kInk;
constexpr engine::Color4B kRankDownColour{255, 0, 0, 255};
constexpr engine::Color4B kRankUpColour{0, 255, 0, 255};

// Both accessors hand out a reference into ScreenHooks, so the setters below assign through it and
// the rank code reads the same slot; an unset builder is skipped by its callers.
ResultLayer::TierDialogBuilder& seasonalDrinkBuilder() {
    return ScreenHooks::getInstance()->seasonalDrink;
}

ResultLayer::TierDialogBuilder& rankUpBuilder() {
    return ScreenHooks::getInstance()->rankUp;
}

// A path that yields no Text node is skipped without a log, so the callers need not check the
// layout. An empty font, the default, leaves the node's present font in place.
void setText(engine::Node* root, const char* path, const std::string& text,
             const std::string& font = {}) {
    if (auto* node = layoutNode<engine::ui::Text>(root, path)) {
        if (!font.empty()) {
            node->setFontName(font);
        }
        node->setString(text);
    }
}

void setTextColour(engine::Node* root, const char* path, engine::Color4B colour) {
    if (auto* node = layoutNode<engine::ui::Text>(root, path)) {
        node->setTextColor(colour);
    }
}

void showNode(engine::Node* root, const char* path, bool visible) {
    if (engine::Node* node = layoutNode(root, path)) {
        node->setVisible(visible);
    }
}

void setFlag(engine::Node* root, const char* path, const std::string& nationality) {
    if (auto* flag = layoutNode<engine::Sprite>(root, path)) {
        flag->setTexture(GameState::getInstance()->getCountryFlag(nationality));
    }
}

// A rank change with its arrow: red and down when negative, otherwise green and up.
void showRankChange(engine::Node* root, const char* text, const char* icon,
                    const std::string& change) {
    // The sign alone picks the look: "-3" turns red with the down arrow, "4" green with the up
    // arrow, and "0" counts as up because it is not below zero.
    const bool down = parseDecimal(change) < 0;
    setText(root, text, change);
    setTextColour(root, text, down ? kRankDownColour : kRankUpColour);
    if (auto* arrow = layoutNode<engine::Sprite>(root, icon)) {
        arrow->setTexture(down ? "icon_rankdown.png" : "icon_rankup.png");
    }
}

void showRankTitles(engine::Node* root) {
    StringManager* strings = StringManager::getInstance();
    const std::string font = FontManager::getInstance()->getFontName();
    setText(root, "user_ranking_title", strings->getString("ranking"), font);
    setText(root, "user_score_title", strings->getString("score"), font);
}

// Gives a drink the player does not own yet.
void give(const char* nameKey) {
    // Only a count below 1 is raised, so giving a drink twice neither adds a second one nor saves
    // again; a null lookup does nothing.
    if (Drink* drink = Drink::getDrinkByNameKey(nameKey); drink && drink->getCount() < 1) {
        drink->setCount(1);
        if (!drink->save()) {
            engine::log("ResultLayer: the seasonal drink \"%s\" could not be stored", nameKey);
        }
    }
}

bool owns(const char* nameKey) {
    const Drink* drink = Drink::getDrinkByNameKey(nameKey);
    return drink && drink->getCount() > 0;
}

}  // namespace

void ResultLayer::setSeasonalDrinkBuilder(TierDialogBuilder builder) {
    seasonalDrinkBuilder() = std::move(builder);
}

void ResultLayer::setRankUpBuilder(TierDialogBuilder builder) {
    rankUpBuilder() = std::move(builder);
}

// Fills names, flags, avatars, scores and the outcome from local values first and looks at the
// answer last, so a failed request still leaves a readable result; only the ranks and rewards
// depend on the server.
void ResultLayer::setResultData(const ServerAnswer& answer, int score, int opponentScore,
                                const Person& opponent) {
    score_ = score;
    StringManager* strings = StringManager::getInstance();
    const std::string font = FontManager::getInstance()->getFontName();
    const Person& player = GameState::getInstance()->getCurrentUserInfo();

    setText(root_, "user_name", player.name);
    setFlag(root_, "user_flag_bg/flag", player.nationality);
    showAvatar(layoutNode<engine::Sprite>(root_, "user_icon"), player.icon, randomAvatarNumber());
    setText(root_, "user_score", toDecimal(score), kNumberFont);

    setText(root_, "player_name", opponent.name);
    setFlag(root_, "player_flag_bg/flag", opponent.nationality);
    showAvatar(layoutNode<engine::Sprite>(root_, "player_icon"), opponent.icon,
               settings::read(settings::kRandNum));
    setText(root_, "player_score", toDecimal(opponentScore), kNumberFont);
    setText(root_, "player_ranking_title", strings->getString("ranking"), font);
    setText(root_, "player_score_title", strings->getString("score"), font);

    // With 12 against 9 `won` is true, with 9 against 9 only `draw` is, and a loss is the case
    // where neither holds. A draw therefore hides both winner pictures and leaves both scores in
    // the plain colour.
    const bool won = opponentScore < score;
    const bool draw = opponentScore == score;
    setText(root_, "head_bg/txt_result", won ? "YOU WIN" : draw ? "DRAW" : "YOU LOSE");
    showNode(root_, "panel/pic_winner", won);
    showNode(root_, "panel/pic_winner_player", !won && !draw);
    setTextColour(root_, "user_score", won ? kWinnerColour : kPlainColour);
    setTextColour(root_, "player_score", !won && !draw ? kWinnerColour : kPlainColour);

    if (!answer.succeeded()) {
        answer.logFailure(kProfileParseMessage);
        return;
    }
    showDuelRanks(answer);
}

void ResultLayer::showDuelRanks(const ServerAnswer& answer) {
    // Each field is tested on its own, so an answer that lacks one leaves that node as it was and
    // the rest still show.
    const DuelRanks ranks = readDuelRanks(answer);
    if (ranks.rank1) {
        setText(root_, "user_ranking", *ranks.rank1, kNumberFont);
        GameState::getInstance()->setUserRank(*ranks.rank1);
    }
    if (ranks.rankAdd1) {
        showRankChange(root_, "user_ranking_change", "icon_rank_user", *ranks.rankAdd1);
    }
    if (ranks.rank2) {
        setText(root_, "player_ranking", *ranks.rank2, kNumberFont);
    }
    if (ranks.rankAdd2) {
        showRankChange(root_, "player_ranking_change", "icon_rank_player", *ranks.rankAdd2);
    }
    showRankTitles(root_);
    // The sound depends on topRank alone and plays even when no dialog builder is set.
    if (ranks.topRank > 0) {
        if (rankUpBuilder()) {
            rankUpBuilder()(*this, ranks.topRank);
        }
        AudioManager::getInstance()->playEffect("audio/ranked.mp3");
    }
    if (ranks.winTimes) {
        settings::write(settings::kMonthlyWinCount201701, *ranks.winTimes);
        giveSeasonalDrinks(*ranks.winTimes);
    }
}

void ResultLayer::giveSeasonalDrinks(int monthlyWins) {
    // The tier is the index: 1 is veg_juice, 2 milk, 3 bohea. Slot 0 is only filler, since tier 0
    // returns before the table is read, and seasonalRewardTier must not go above 3 without a new
    // entry here.
    static constexpr const char* kTierDrinks[] = {"", "veg_juice", "milk", "bohea"};
    const int tier =
        seasonalRewardTier(monthlyWins, {owns("bohea"), owns("milk"), owns("veg_juice")});
    if (tier == 0) {
        return;
    }
    // Reaching a tier also fills the ones below it: tier 3 gives bohea, milk and veg_juice in that
    // order, and give() passes over those already owned. Stopping at 1 keeps the empty slot out.
    for (int lower = tier; lower >= 1; --lower) {
        give(kTierDrinks[lower]);
    }
    // Only the key of the tier reached is recorded here, so tier 2 records milk even though
    // veg_juice may have been given too.
    GameState::getInstance()->saveTheDrink(kTierDrinks[tier]);
    if (seasonalDrinkBuilder()) {
        seasonalDrinkBuilder()(*this, tier);
    }
}

// Fills the rank part without a server answer, taking the player's rank from GameState and the
// opponent's from the Person passed in. An empty own rank is shown as "0"; the opponent's is shown
// as it comes.
void ResultLayer::setPvpFriendResultData(const Person& opponent) {
    const std::string& ownRank = GameState::getInstance()->getCurrentUserInfo().rank;
    setText(root_, "user_ranking", ownRank.empty() ? "0" : ownRank, kNumberFont);
    setText(root_, "player_ranking", opponent.rank, kNumberFont);
    showRankChange(root_, "user_ranking_change", "icon_rank_user", "0");
    showRankChange(root_, "player_ranking_change", "icon_rank_player", "0");
    showRankTitles(root_);
}

}  // namespace zubrel
