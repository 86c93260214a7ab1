// The screens the rounds open without building them; start-up installs how they are built.
#pragma once

#include <functional>

#include "rounds/buy_type.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace zubrel {

class MainLayer;
class ResultLayer;

// Process state: the process reset drops every hook, so the next start-up installs its own
// and no test has to clear what an earlier one set.
struct ScreenHooks {
    // The main menu over a round (added to it, its checks started).
    std::function<engine::Node*(MainLayer& round)> menu;
    // The challenge selection, the unlock announcement and the help, added to the round.
    std::function<engine::Node*(MainLayer& round)> challenge;
    std::function<engine::Node*(MainLayer& round)> welcomeBack;
    std::function<engine::Node*(MainLayer& round)> help;
    // The energy shop panel in a view, with its not-enough animation when asked.
    std::function<engine::Node*(BuyType type, bool notEnough)> shopPanel;
    // The drink shop's scene.
    std::function<engine::Scene*()> drinkShop;
    // The matchmaking screen, added to the round.
    std::function<engine::Node*(MainLayer& round)> vsMatch;
    // Over a duel's result: the seasonal drink dialog for drink tier 1 to 3 and the rank-up
    // panel for a new top rank.
    std::function<engine::Node*(ResultLayer& panel, int tier)> seasonalDrink;
    std::function<engine::Node*(ResultLayer& panel, int topRank)> rankUp;

    // The hooks, made empty on first use.
    static ScreenHooks* getInstance();
};

}  // namespace zubrel
