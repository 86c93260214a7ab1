// A font of the system's own, for text that must show even when the program's fonts cannot.
#pragma once

#include <string>

namespace engine {

// The absolute path of the system's bold sans-serif font (through fontconfig); "" when the
// system has none.
std::string systemSansFontFile();

}  // namespace engine
