// The bot's hand on the left glass: where it aims a pour and how long it holds for it.
#pragma once

#include <random>

class Cup;

namespace engine::headless {
class HeadlessBackend;
}

namespace zubrel {
class MainLayer;
}

namespace desktop {

// Aims at the middle of the perfect band (or the fullest pour the left glass holds) and
// misses by a normal error that grows as skill falls.
class PourBot {
  public:
    PourBot(long seed, double skill);

    // A pour far short of the red line, released after the hold delay: a sure failure.
    static float miss(Cup& target);
    float aim(Cup& target);

    // The hold that fills `area` at the round's fill speed; never shorter than the hold delay
    // and a little drink, so every turn is a pour.
    static double holdSeconds(const zubrel::MainLayer& game, float area);

  private:
    std::mt19937 random_;
    double skill_;
};

// Holds a finger on the left glass for `seconds` of game time (the last frame cut to fit) and
// lets go; `simulated` counts the time played.
void holdLeftGlass(engine::headless::HeadlessBackend& backend, double seconds, double& simulated);

}  // namespace desktop
