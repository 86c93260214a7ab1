/*
 * Hands out the process-wide set of screen hooks, built on first request.
 */
#include "rounds/screen_hooks.h"

#include "engine/app/process_slot.h"

namespace zubrel {

ScreenHooks* ScreenHooks::getInstance() {
    return engine::ProcessSlot<ScreenHooks>::getOrCreate([] { return new ScreenHooks(); });
}

}  // namespace zubrel
