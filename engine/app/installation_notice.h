// The screen a program shows instead of itself when its installation is broken.
#pragma once

#include <string>

namespace engine {

class Scene;

// The whole-line message naming what is missing or damaged.
std::string installationNoticeText(const std::string& reason);

// A dark scene with the notice in a font of the system's own (the program's fonts may be what
// is broken), filling the visible area; autoreleased.
Scene* createInstallationNoticeScene(const std::string& reason);

}  // namespace engine
