// Every screen the game has, built on its own for review: rendered offscreen to PNGs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

// The length of one gallery frame: 1/64 s, exact in binary, as in the test harness.
inline constexpr double kGalleryFrame = 1.0 / 64;

// One picture of the gallery: a scene to build, the moment it is ready to be shot (at once
// when no test is given) and how long it runs after that moment.
struct GalleryEntry {
    std::string name;
    std::function<engine::Scene*()> build;
    double settleSeconds = 0.5;
    std::function<bool()> ready;
    // A screen shot at rest: after its settle time it runs on until every slide, pop and fade
    // of the scene has ended (at most 5 s more). Pictures of a moment leave it false.
    bool atRest = false;
};

// The screens to shoot, in order. The game must have started (strings, drinks, atlases).
std::vector<GalleryEntry> galleryEntries();

// Runs `frame` (one frame of kGalleryFrame) until the entry's scene is ready (at most 10 s of
// frames), then for its settle time, then, for a screen shot at rest, until its motion ends.
void settleEntry(const GalleryEntry& entry, const std::function<void()>& frame);

}  // namespace desktop
