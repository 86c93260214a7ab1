// The confetti a perfect pour throws out of the glass it filled.
#pragma once

namespace engine {
class ParticleSystemQuad;
}

namespace zubrel {

// A short burst (about a second), removed once its last piece has fallen; null when the
// particle picture is missing.
engine::ParticleSystemQuad* createPerfectBurst();

}  // namespace zubrel
