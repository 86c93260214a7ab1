// Where the round scene puts its glasses, stream and pot, in design units.
#pragma once

#include "engine/director/director.h"

namespace zubrel::table {

// Both glasses stand on this line.
inline constexpr float kCupBaseY = 220;
// The stream and the pot hang from this height over the left glass.
inline constexpr float kColumnY = 940;
// The left glass: always this plain rectangle.
inline constexpr float kLeftCupWidth = 210;
inline constexpr float kLeftCupHeight = 370;

// The visible window.
inline engine::Size windowSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace zubrel::table
