/*
 * Checks the two delegate interfaces through one listener that overrides a single callback from
 * each, so the other calls must land in default bodies.
 */
#include <gtest/gtest.h>

#include "cups/fill_cup_delegate.h"
#include "cups/swap_controller_delegate.h"

namespace {

// A listener that only cares about the verdict and the finished fill.
class Listener : public FillCupDelegate, public SwapControllerDelegate {
  public:
    // Keeps the product, so one number covers both arguments: 100 * 1.5 = 150.
    void onFillCupFinished(float area, float seconds, Cup*) override { finished = area * seconds; }
    void onSwapFinished(SwapResult result) override { verdict = result; }

    float finished = 0;
    // Starts as the opposite of the Great sent below, so a lost callback shows.
    SwapResult verdict = SwapResult::Bad;
};

TEST(Delegates, ListenersOverrideOnlyTheCallbacksTheyNeed) {
    Listener listener;
    FillCupDelegate& fill = listener;
    fill.onTouchCupStarted();
    fill.onFillCupStarted();
    fill.onFillCupCancelled();
    fill.onFillCupFinished(100, 1.5f, nullptr);
    static_cast<SwapControllerDelegate&>(listener).onSwapFinished(SwapResult::Great);
    EXPECT_FLOAT_EQ(listener.finished, 150);
    EXPECT_EQ(listener.verdict, SwapResult::Great);
    EXPECT_EQ(static_cast<int>(SwapResult::Perfect), 0);
    EXPECT_EQ(static_cast<int>(SwapResult::Bad), 3);
}

}  // namespace
