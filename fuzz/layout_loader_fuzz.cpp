// libFuzzer entry: layout text must build a tree and timeline or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline_action.h"
#include "engine/scene/node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refusals are expected by the thousand; their log lines would only slow the run.
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const bool valid = engine::LayoutLoader::check(text, error);
    engine::Node* root = engine::LayoutLoader::createNodeFromText(text, "fuzz.csb");
    engine::TimelineAction* timeline =
        engine::LayoutLoader::createTimelineFromText(text, "fuzz.csb");
    if (root && timeline) {
        // Resolve the tracks against the tree and play a few frames through it.
        timeline->startWithTarget(root);
        timeline->gotoFrameAndPlay(0, timeline->getLastFrame(), true);
        for (int i = 0; i < 4; ++i) {
            timeline->step(0.25F);
        }
        timeline->stop();
    }
    // The loader never builds from text its own check refuses.
    if (!valid && root) {
        __builtin_trap();
    }
    engine::AutoreleasePool::getInstance()->drain();
    return 0;
}
