// Which right glass a turn gets: drawn at random, or replayed from a duel sequence.
#pragma once

#include "rounds/cup_data.h"
#include "rounds/game_type.h"

namespace zubrel {

// The right glass's shapes, as the controller numbers them.
enum RightCupShape : int {
    ShapeRectangle = 1,
    ShapeTrapezoid = 2,
    ShapeGoblet = 3,
    ShapeRound = 4
};

// Until this many successes every right glass is an easy rectangle.
inline constexpr int kEasyCupSuccesses = 3;

// The factory arguments of one right glass.
struct RightCupPlan {
    int shape = ShapeRectangle;
    int width = 0;
    int height = 0;
    int stem = 0;
    bool hasLines = true;
    bool easyLines = false;
    int cupType = 0;      // 3 puts a barrier in a rectangle or trapezoid
    bool replay = false;  // built with the known red line below (duel glasses 2 to 4)
    float redLine = 0;
};

// Draws the glass for a turn outside the duel, with the process's 48-bit generator in the
// order shape, width, height, stem. Fewer than three successes give an easy rectangle;
// master rounds only rectangles and trapezoids, both with a barrier; a round cup narrower
// than 200 is widened to 200 and made twice the widening taller.
RightCupPlan drawRightCup(GameType mode, int successCount);

// The duel glass for a recorded entry; `first` is whether it opens the round.
RightCupPlan replayRightCup(const CupData& cup, bool first);

}  // namespace zubrel
