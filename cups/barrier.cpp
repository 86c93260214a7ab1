/*
 * Draws a random barrier and names its picture. One scale, taken from the drawn width, sets the
 * rest: lengths grow with it, areas with its square.
 */
#include "cups/barrier.h"

#include "cups/random_draw.h"

namespace cups {

Barrier drawBarrier(float cupWidth) {
    Barrier barrier;
    barrier.kind = static_cast<BarrierKind>(drawModulo(3));
    // For a cup 100 wide, a draw of 9 gives width 50 and scale 0.78125; a square then covers 2500.
    barrier.width = cupWidth * static_cast<float>(drawModulo(30) + 41) / 100;
    barrier.scale = barrier.width / kDefaultWidth;
    const float squared = barrier.scale * barrier.scale;
    switch (barrier.kind) {
        case BarrierKind::Square:
            barrier.height = barrier.width;
            barrier.area = squared * kDefaultArea1;
            break;
        case BarrierKind::Triangle:
            barrier.height = 55 * barrier.scale;
            barrier.area = squared * kDefaultArea2;
            break;
        case BarrierKind::Disc:
            barrier.height = barrier.width;
            barrier.area = squared * kDefaultArea3;
            break;
    }
    return barrier;
}

const char* barrierTextureFile(BarrierKind kind) {
    switch (kind) {
        case BarrierKind::Triangle:
            return "texture/triangle.png";
        case BarrierKind::Disc:
            return "texture/round.png";
        case BarrierKind::Square:
            break;
    }
    // Square leaves the switch to end here, so the function returns a file on every path.
    return "texture/square.png";
}

}  // namespace cups
