/*
 * Runs a pour between two cups on a repeating tick. startSwap plans the target's spill and
 * schedules swap, which drains the source by the tilt angle, passes the poured area to the target
 * and, on the last step, stops the tick and reports the verdict.
 */
#include "cups/swap_controller.h"

#include <utility>

#include "engine/base/log.h"

namespace {

constexpr const char* kSwapKey = "swap";

}  // namespace

SwapController* SwapController::create() {
    return engine::create<SwapController>();
}

void SwapController::startSwap(Cup* source, Cup* target, float duration) {
    if (!source || !target) {
        engine::log("SwapController: a pour needs two cups");
        return;
    }
    source_ = source;
    target_ = target;
    // The plan must be in place before the first tick, because the target's fillBySwap draws from
    // it.
    target_->initOverflow(source_->getAreaTotal(), duration);
    progress_.start(source_->computeThresholdAngle(), duration);
    schedule([this](float dt) { swap(dt); }, kSwapKey, cups::kPourTickSeconds);
}

void SwapController::swap(float dt) {
    if (!source_ || !target_) {
        return;
    }
    const cups::PourProgress::Step step = progress_.step(dt);
    const float poured = source_->drainBySwap(step.angle);
    target_->fillBySwap(poured, step.elapsed);
    if (!step.done) {
        return;
    }
    unschedule(kSwapKey);
    // The listener may rebuild the table, so the cups are let go of before it hears the verdict.
    const engine::RefPtr<Cup> target = std::move(target_);
    source_.reset();
    const SwapResult result = target->computeResult(poured);
    if (SwapControllerDelegate* delegate = delegate_.get()) {
        // Nothing here touches the controller's state after this call, so the listener may start
        // another pour from it.
        delegate->onSwapFinished(result);
    }
}
