/*
 * Decides the shape and size of a turn's right glass, either from random draws or from a recorded
 * entry. The random path settles the shape first and then sizes it in that shape's branch, all
 * from one lrand48 stream, so adding, dropping or reordering a draw changes the later glasses for
 * the same seed. The replay path draws nothing. Both return a plan by value, and fields they leave
 * alone keep the header's defaults.
 */
#include "rounds/right_cup_plan.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace zubrel {
namespace {

// Gives 0 to n - 1, so draw(111) + 100 spans 100 to 210; n must be positive.
int draw(int n) {
    return static_cast<int>(lrand48() % n);
}

int pickShape(GameType mode, int successCount) {
    if (successCount < kEasyCupSuccesses) {
        return ShapeRectangle;
    }
    // Master rounds throw this number away and draw again, which still moves the generator on by
    // two steps.
    int d = draw(4);
    if (mode == MasterMode) {
        d = draw(2);
    }
    return d + 1;
}

}  // namespace

RightCupPlan drawRightCup(GameType mode, int successCount) {
    RightCupPlan plan;
    plan.shape = pickShape(mode, successCount);
    const int barrierType = mode == MasterMode ? 3 : 0;
    switch (plan.shape) {
        case ShapeRectangle:
            plan.width = draw(111) + 100;
            plan.height = draw(136) + 235;
            plan.easyLines = successCount < kEasyCupSuccesses;
            plan.cupType = barrierType;
            break;
        case ShapeTrapezoid:
            plan.width = draw(111) + 100;
            plan.height = draw(151) + 200;
            plan.cupType = barrierType;
            break;
        case ShapeGoblet:
            plan.width = draw(111) + 150;
            plan.height = draw(151) + 250;
            plan.stem = draw(70) + 30;
            break;
        default: {
            plan.width = draw(151) + 130;
            // A drawn width of 150 gives a raise of 50: the width becomes 200 and the height gains
            // 100.
            const int raise = plan.width < 200 ? 200 - plan.width : 0;
            plan.width += raise;
            plan.height = draw(151) + 200 + 2 * raise;
            plan.stem = draw(70) + 70;
            engine::log("width = %f, height = %f, cupHeight = %f", static_cast<double>(plan.width),
                        static_cast<double>(plan.height), static_cast<double>(plan.stem));
            break;
        }
    }
    return plan;
}

RightCupPlan replayRightCup(const CupData& cup, bool first) {
    RightCupPlan plan;
    plan.width = static_cast<int>(cup.width);
    plan.height = static_cast<int>(cup.height);
    plan.redLine = cup.redLine;
    switch (cup.type) {
        // Returns early, so a rectangle keeps `replay` false while the other three shapes get it
        // set below.
        case 1:
            plan.shape = ShapeRectangle;
            plan.hasLines = cup.redLine != 0;
            plan.easyLines = !first;
            return plan;
        case 2:
            plan.shape = ShapeTrapezoid;
            break;
        case 3:
            plan.shape = ShapeGoblet;
            plan.stem = static_cast<int>(cup.cupHeight);
            break;
        default:
            plan.shape = ShapeRound;
            plan.stem = static_cast<int>(cup.cupHeight);
            break;
    }
    plan.replay = true;
    return plan;
}

}  // namespace zubrel
