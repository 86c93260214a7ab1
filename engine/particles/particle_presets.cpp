/*
 * Keeps a table from preset name to the function that makes the system, held in a process slot and
 * created on first use with "snow" already in it. Registering writes to the table; creating looks
 * up the name and calls the function.
 */
#include "engine/particles/particle_presets.h"

#include <map>

#include "engine/app/process_slot.h"
#include "engine/base/log.h"
#include "engine/particles/particle_snow.h"

namespace engine {

namespace {

struct Presets {
    std::map<std::string, ParticlePreset, std::less<>> byName{
        {"snow", [] {
             return static_cast<ParticleSystemQuad*>(ParticleSnow::createWithTotalParticles(1200));
         }}};
};

Presets& presets() {
    return *ProcessSlot<Presets>::getOrCreate([] { return new Presets(); });
}

}  // namespace

void registerParticlePreset(const std::string& name, ParticlePreset make) {
    presets().byName[name] = std::move(make);
}

ParticleSystemQuad* createParticlePreset(const std::string& name) {
    const auto found = presets().byName.find(name);
    // An empty function counts as unregistered, since calling it would throw.
    if (found == presets().byName.end() || !found->second) {
        log("particle preset \"%s\" is not registered", name.c_str());
        return nullptr;
    }
    return found->second();
}

}  // namespace engine
