#include "engine/render/texture.h"

#include "engine/base/log.h"

namespace engine {

Texture* Texture::create(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    return engine::create<Texture>(width, height, std::move(rgba), premultiplied);
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("Texture: bad pixel data %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    pixels_ = std::move(rgba);
    return true;
}

void Texture::setPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        log("Texture: setPixels size mismatch for %s", path_.c_str());
        return;
    }
    pixels_ = std::move(rgba);
    ++generation_;
}

}  // namespace engine
