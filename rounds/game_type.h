// The mode of a round, passed around and stored as an int.
#pragma once

namespace zubrel {

// The values are fixed: they go to the leaderboard with each new best and pick its slot.
enum GameType : int {
    NormalMode = 0,   // one failure ends the round
    SkilledMode = 1,  // the fill speeds up with every success
    PerfectMode = 2,  // red line hidden, a good pour fails, four failures allowed
    MasterMode = 3,   // glasses with a barrier, translucent drink
    PvpMode = 4,      // timed duel on an opponent's glass sequence
};

}  // namespace zubrel
