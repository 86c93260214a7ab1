// Particle systems by preset name, as layout files ask for them ("preset": "snow").
#pragma once

#include <functional>
#include <string>

namespace engine {

class ParticleSystemQuad;

// Makes a new, autoreleased particle system; null when it cannot.
using ParticlePreset = std::function<ParticleSystemQuad*()>;

// Registers how the named preset is made, replacing one of that name. The engine itself
// knows "snow" (1,200 flakes falling across the screen); a game adds its own. Registrations
// are process state: the process reset forgets them. Main thread only.
void registerParticlePreset(const std::string& name, ParticlePreset make);
// The named preset made, or null (logged) when no such preset is registered or it fails.
ParticleSystemQuad* createParticlePreset(const std::string& name);

}  // namespace engine
