// The pour: tilts the source cup to 95 degrees, moves its drink into the target, and reports
// the target's verdict.
#pragma once

#include "cups/pour_progress.h"
#include "cups/swap_controller_delegate.h"
#include "engine/scene/node.h"

class Cup;

// A plain node that must be in the scene so its 0.03 s tick runs; it draws nothing.
class SwapController : public engine::Node {
  public:
    // Null on failure.
    static SwapController* create();

    // Sets the listener of the verdict; may be null.
    void setDelegate(SwapControllerDelegate* delegate) { delegate_ = delegate; }
    // Starts (or restarts) a pour from `source` into `target` lasting `duration` seconds.
    void startSwap(Cup* source, Cup* target, float duration);
    // The tick: advances the tilt by the frame time and reports once the pour is done.
    void swap(float dt);

  private:
    Cup* source_ = nullptr;
    Cup* target_ = nullptr;
    cups::PourProgress progress_;
    SwapControllerDelegate* delegate_ = nullptr;
};
