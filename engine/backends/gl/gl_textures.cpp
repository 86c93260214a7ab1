/*
 * Ties GL object names to the textures they were made for and delays their deletion. Each handle
 * points weakly at its registry, which lists live handles by address. When a texture's handle
 * dies, its objects wait in the registry until deleteReleased() runs or the registry itself ends.
 */
#include "engine/backends/gl/gl_textures.h"

#include <GLES2/gl2.h>

namespace engine::gl {

GlTextureHandle::GlTextureHandle(const std::shared_ptr<GlTextureRegistry>& registry)
    : registry_(registry) {
    registry->live_.insert(this);
}

GlTextureHandle::~GlTextureHandle() {
    if (const std::shared_ptr<GlTextureRegistry> registry = registry_.lock()) {
        registry->live_.erase(this);
        registry->released_.push_back(objects);
    }
}

GlTextureRegistry::~GlTextureRegistry() {
    deleteReleased();
    // These handles outlive the registry. Their weak pointers have already expired, so their
    // destructors will not touch this set, and zeroing the objects leaves them no stale names.
    for (GlTextureHandle* handle : live_) {
        deleteObjects(handle->objects);
        handle->objects = {};
    }
}

GlTextureObjects& GlTextureRegistry::objectsFor(const std::shared_ptr<GlTextureRegistry>& registry,
                                                const Texture& texture) {
    auto* handle = dynamic_cast<GlTextureHandle*>(texture.getBackendData());
    if (!handle || !handle->madeBy(registry.get())) {
        auto fresh = std::make_unique<GlTextureHandle>(registry);
        handle = fresh.get();
        texture.setBackendData(std::move(fresh));
    }
    return handle->objects;
}

void GlTextureRegistry::deleteReleased() {
    for (const GlTextureObjects& objects : released_) {
        deleteObjects(objects);
    }
    released_.clear();
}

void GlTextureRegistry::deleteObjects(const GlTextureObjects& objects) {
    if (objects.stencil) {
        glDeleteRenderbuffers(1, &objects.stencil);
    }
    if (objects.framebuffer) {
        glDeleteFramebuffers(1, &objects.framebuffer);
    }
    if (objects.name) {
        glDeleteTextures(1, &objects.name);
    }
}

}  // namespace engine::gl
