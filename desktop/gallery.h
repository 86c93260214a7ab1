// Every screen the game has, built on its own for review: rendered offscreen to PNGs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

// One picture of the gallery: a scene to build, and how long it runs before it is shot.
struct GalleryEntry {
    std::string name;
    std::function<engine::Scene*()> build;
    double settleSeconds = 0.5;
};

// The screens to shoot, in order. The game must have started (strings, drinks, atlases).
std::vector<GalleryEntry> galleryEntries();

}  // namespace desktop
