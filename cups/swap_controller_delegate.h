// Listener for the end of a pour from the source cup into the target cup.
#pragma once

#include "cups/swap_result.h"

// Receives the verdict of a finished pour; does nothing unless overridden.
class SwapControllerDelegate {
  public:
    virtual ~SwapControllerDelegate() = default;

    // The pour has ended and the target judged it.
    virtual void onSwapFinished(SwapResult /*result*/) {}
};
