// The gallery's scene builders by screen family, and the helpers they share.
#pragma once

#include <string>

#include "rounds/game_type.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace zubrel {
class MainLayer;
class WelcomeLayer;
}  // namespace zubrel

namespace desktop::gallery {

// The game state every picture starts from: a fixed random seed, 60 coins, full energy, the
// default drink, the challenges locked and no start-up dialog, bonus or cover pending.
void resetState();

// A new main scene with its menu; null parts are logged by the game itself.
engine::Scene* menuScene();
// The menu of a main scene, or null.
zubrel::WelcomeLayer* menuOf(engine::Scene* scene);
// The round controller of a main scene, or null.
zubrel::MainLayer* roundOf(engine::Scene* scene);
// A new main scene whose menu has gone, its round controller in `mode`.
engine::Scene* roundScene(zubrel::GameType mode);
// A finger on the screen after `delay` seconds, lifted `hold` seconds later (never when
// hold is 0), through the director's input queue as the window would send it.
void touchLater(engine::Node* host, float delay, float hold);

// The round family: glasses, verdicts, hearts, HUD, result panels, coin gain.
// One target shape (1 rectangle, 2 trapezoid, 3 goblet, 4 round) at a stage of a turn.
enum class TurnStage { Empty, Filling, Pouring, Spilled };
engine::Scene* cupScene(int shape, TurnStage stage);
// A normal round's first turn poured to end in `verdict` (0 perfect ... 3 bad).
engine::Scene* verdictScene(int verdict);
// A normal round's first turn while the drink streams from the left glass into the right.
engine::Scene* roundPourScene();
// A perfect-mode round after its first miss.
engine::Scene* heartsScene();
// The challenge selection with energy part spent, counting down to the next point.
engine::Scene* hudEnergyScene();
// A round's end in `mode` with a new best of `score`.
engine::Scene* resultScene(zubrel::GameType mode, int score);
// A round in `mode` with the drink `drinkKey` (its background, or the challenges' own) and
// the hold hint over its glasses.
engine::Scene* backgroundScene(const std::string& drinkKey, zubrel::GameType mode);
// A round's result panel with the notice of a share that was just sent.
engine::Scene* shareNoticeScene();
// The coin animation over a round.
engine::Scene* coinGainScene();

// The screens family: menus and what opens over them, shops, storehouse, seasonal dialogs.
// The menu with the challenges open or locked.
engine::Scene* menuState(bool challengesOpen);
// The help over the menu on page `page` (0 or 1).
engine::Scene* helpScene(int page);
// The daily bonus over the menu.
engine::Scene* bonusScene();
// The first-run gift, and the seasonal drink it announces once taken.
engine::Scene* giftScene(bool taken);
// The monthly mission over the menu.
engine::Scene* missionScene();
// The energy shop panel over the menu's HUD in the coin (0) or energy (1) view.
engine::Scene* energyShopScene(int view);
// The server's announcement over the menu, as a web page or as a picture.
engine::Scene* announcementScene(bool webPage);
// The drink shop before and during a draw.
engine::Scene* drinkShopScene(bool drawing);
// The storehouse on tab 0 or 1.
engine::Scene* storehouseScene(int tab);
// The challenge selection, and the unlock announcement, over a round.
engine::Scene* challengeScene();
engine::Scene* welcomeBackScene();
// The settings screen with sound on or off, in the given interface language (the game's
// language is put back once the screen is built).
engine::Scene* settingsScene(bool soundOn, const std::string& language);
// The nationality list over the menu, scrolled to the middle of the countries.
engine::Scene* nationalityListScene();
// The profile over the settings screen, with a built-in avatar or a downloaded picture.
engine::Scene* profileScene(bool pictureAvatar);
// The language list over the settings screen, scrolled half-way down.
engine::Scene* languageListScene();

// The duel family. Matchmaking idle, waiting for an opponent, with the friend-code dialog, or
// just matched.
enum class MatchStage { Idle, Matching, FriendCode, Matched };
engine::Scene* matchmakingScene(MatchStage stage);
// A duel from its countdown on, against an opponent of 6 points at 3, 7 and 11 s.
engine::Scene* duelScene();
// The duel's result with the player's score against those 6 points.
engine::Scene* duelResultScene(int score);

// The ranking family. The monthly list over matchmaking on tab 0 (around you), 1 (global) or
// 2 (help).
engine::Scene* rankingScene(int tab);
// The rank-up dialog over a won duel's result.
engine::Scene* rankUpScene();
// The message dialog over the menu: records 30 minutes, 5 hours and 2 days old, no records,
// the friends tab with three friends, or with only the invite cell.
enum class MessageStage { Records, NoRecords, Friends, InviteOnly };
engine::Scene* messageScene(MessageStage stage);

}  // namespace desktop::gallery
