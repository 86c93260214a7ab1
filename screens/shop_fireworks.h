// The drink shop's fireworks: a particle preset of the game's own.
#pragma once

namespace zubrel {

// The preset's name in layout files.
inline constexpr const char* kFireworksPreset = "fireworks";

// Registers the preset with the engine (again after a process reset; twice changes nothing).
void registerFireworksPreset();

}  // namespace zubrel
