// The mode a round is played in.
#pragma once

namespace zubrel {

// The mode of a round, passed around as an int.
enum GameType : int {
    NormalMode = 0,
    SkilledMode = 1,
    PerfectMode = 2,
    MasterMode = 3,
    PvpMode = 4,
};

}  // namespace zubrel
