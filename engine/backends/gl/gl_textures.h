// The GL objects a renderer makes for textures. They belong to the renderer, not to the
// textures: when the renderer (and with it its context) goes, it deletes every one of them and
// the textures keep only an empty handle, so the next renderer uploads them again.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/texture.h"

namespace engine::gl {

// A texture's objects in one context: its name, the pixel generation uploaded, and its
// framebuffer and stencil buffer once it has been a render target.
struct GlTextureObjects {
    unsigned name = 0;
    uint64_t generation = 0;
    unsigned framebuffer = 0;
    unsigned stencil = 0;
};

class GlTextureHandle;

// One renderer's record of the texture objects it made. Main thread only.
class GlTextureRegistry {
  public:
    GlTextureRegistry() = default;
    // Deletes whatever is still made or waiting; needs the renderer's context current.
    ~GlTextureRegistry();
    GlTextureRegistry(const GlTextureRegistry&) = delete;
    GlTextureRegistry& operator=(const GlTextureRegistry&) = delete;

    // The texture's objects in this registry's context, made empty (or emptied, when another
    // renderer made the ones it had) on first use here.
    static GlTextureObjects& objectsFor(const std::shared_ptr<GlTextureRegistry>& registry,
                                        const Texture& texture);
    // Deletes the objects of textures that have gone since the last call; needs the context.
    void deleteReleased();
    // Textures whose objects this registry holds.
    std::size_t liveCount() const { return live_.size(); }

  private:
    friend class GlTextureHandle;
    static void deleteObjects(const GlTextureObjects& objects);

    std::unordered_set<GlTextureHandle*> live_;
    // Objects of textures destroyed while maybe another context was current; deleted when
    // this registry's renderer next has its own.
    std::vector<GlTextureObjects> released_;
};

// What a texture holds for the GL side: its objects and the registry that made them.
class GlTextureHandle final : public TextureBackendData {
  public:
    explicit GlTextureHandle(const std::shared_ptr<GlTextureRegistry>& registry);
    ~GlTextureHandle() override;
    GlTextureHandle(const GlTextureHandle&) = delete;
    GlTextureHandle& operator=(const GlTextureHandle&) = delete;

    bool madeBy(const GlTextureRegistry* registry) const {
        return registry_.lock().get() == registry;
    }

    GlTextureObjects objects;

  private:
    std::weak_ptr<GlTextureRegistry> registry_;
};

}  // namespace engine::gl
