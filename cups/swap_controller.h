// The pour: tilts the source cup to 95 degrees, moves its drink into the target, and reports
// the target's verdict.
#pragma once

#include "cups/cup.h"
#include "cups/pour_progress.h"
#include "cups/swap_controller_delegate.h"
#include "engine/base/weak_interface.h"
#include "engine/scene/node.h"

// A plain node that must be in the scene so its 0.03 s tick runs; it draws nothing.
class SwapController : public engine::Node {
  public:
    // Null on failure.
    static SwapController* create();

    // Sets the listener of the verdict (not owned; a listener that goes away is forgotten).
    void setDelegate(SwapControllerDelegate* delegate) { delegate_ = delegate; }
    // Starts (or restarts) a pour from `source` into `target` lasting `duration` seconds. Both
    // cups are held until the pour ends, so removing one mid-pour cannot free it under the tick.
    void startSwap(Cup* source, Cup* target, float duration);
    // The tick: advances the tilt by the frame time and reports once the pour is done.
    void swap(float dt);
    // Whether a pour is under way.
    bool isSwapping() const { return static_cast<bool>(source_); }

  private:
    engine::RefPtr<Cup> source_;
    engine::RefPtr<Cup> target_;
    cups::PourProgress progress_;
    engine::WeakInterface<SwapControllerDelegate> delegate_;
};
