#include "rounds/pour_aim.h"

#include "cups/cup.h"
#include "cups/touch_fill.h"
#include "rounds/duel_rules.h"
#include "rounds/table_layout.h"

namespace zubrel {
namespace {

// Amounts tried across [0, maxArea] before the band's edges are refined by bisection: the
// narrowest band (10 points of level) is far wider than one sample for every glass the game draws.
constexpr int kSamples = 4000;
constexpr int kSteps = 30;

// The edge between `outside` and `inside` (in either order), where `inBand(inside)` holds.
template <typename Predicate>
float edge(float outside, float inside, Predicate inBand) {
    for (int i = 0; i < kSteps; ++i) {
        const float mid = (outside + inside) / 2;
        (inBand(mid) ? inside : outside) = mid;
    }
    return inside;
}

}  // namespace

VerdictBand verdictBand(Cup& target, SwapResult verdict, float maxArea) {
    auto inBand = [&](float area) { return target.computeResult(area) == verdict; };
    const float step = maxArea / kSamples;
    int first = -1;
    int last = -1;
    for (int i = 0; i <= kSamples; ++i) {
        if (inBand(step * static_cast<float>(i))) {
            first = first < 0 ? i : first;
            last = i;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0) {
        return {};
    }
    VerdictBand band;
    band.low = first == 0 ? 0
                          : edge(step * static_cast<float>(first - 1),
                                 step * static_cast<float>(first), inBand);
    band.high = last == kSamples ? maxArea
                                 : edge(step * static_cast<float>(last + 1),
                                        step * static_cast<float>(last), inBand);
    return band;
}

float leftCupFillSpeed(GameType mode, int successCount) {
    if (mode == SkilledMode) {
        return cups::fillSpeedBySuccessCount(table::kLeftCupWidth, table::kLeftCupHeight,
                                             successCount);
    }
    if (mode == PvpMode) {
        return cups::fillSpeedBySuccessCount(table::kLeftCupWidth, table::kLeftCupHeight,
                                             kDuelFillSpeedCount);
    }
    return cups::defaultFillSpeed(table::kLeftCupWidth, table::kLeftCupHeight);
}

double holdSecondsFor(float area, float fillSpeed) {
    return (static_cast<double>(cups::kFillDelayMs) + area / fillSpeed) / 1000.0;
}

}  // namespace zubrel
