/*
 * Sets up a texture from one of three sources and hands its pixels to whoever uploads them. Each
 * init function checks the size and records the source, which withPixels() later uses to choose
 * between held bytes, a fresh decode of the file and null. Replacing held pixels raises a
 * generation number that shows an earlier upload is out of date.
 */
#include "engine/render/texture.h"

#include "engine/base/log.h"
#include "engine/resources/image.h"

namespace engine {

Texture* Texture::create(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    return engine::create<Texture>(width, height, std::move(rgba), premultiplied);
}

namespace {

// create()'s two steps for the init functions that create() cannot name.
template <typename Init>
Texture* createWith(Init init) {
    auto* texture = new Texture();
    if (!init(*texture)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

}  // namespace

Texture* Texture::createForFile(int width, int height, std::string fullPath) {
    return createWith(
        [&](Texture& t) { return t.initForFile(width, height, std::move(fullPath)); });
}

Texture* Texture::createBlank(int width, int height) {
    return createWith([&](Texture& t) { return t.initBlank(width, height); });
}

bool Texture::initSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Texture: bad size %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    // Only positive sizes are compared, since a negative one would turn huge as size_t; initSize()
    // rejects those next. A 2x3 picture needs 2 * 3 * 4 = 24 bytes.
    if (width > 0 && height > 0 &&
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("Texture: bad pixel data %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    if (!initSize(width, height)) {
        return false;
    }
    source_ = Source::Pixels;
    premultiplied_ = premultiplied;
    pixels_ = std::move(rgba);
    return true;
}

bool Texture::initForFile(int width, int height, std::string fullPath) {
    if (!initSize(width, height)) {
        return false;
    }
    source_ = Source::File;
    file_ = std::move(fullPath);
    return true;
}

bool Texture::initBlank(int width, int height) {
    if (!initSize(width, height)) {
        return false;
    }
    source_ = Source::Blank;
    return true;
}

bool Texture::withPixels(const std::function<void(const uint8_t* rgba)>& use) const {
    switch (source_) {
        case Source::Pixels:
            use(pixels_.data());
            return true;
        case Source::Blank:
            use(nullptr);
            return true;
        case Source::File:
            break;
    }
    // The decoded image is local, so the pointer given to the callback dies with this call and
    // must not be kept.
    Image image;
    if (!image.initWithImageFile(file_)) {
        return false;
    }
    if (image.getWidth() != width_ || image.getHeight() != height_) {
        log("Texture: %s changed size to %dx%d since it was loaded as %dx%d", file_.c_str(),
            image.getWidth(), image.getHeight(), width_, height_);
        return false;
    }
    use(image.getData().data());
    return true;
}

void Texture::setPixels(std::vector<uint8_t> rgba) {
    // The source is tested too, because an empty vector would match the empty pixels_ of a file or
    // blank texture.
    if (source_ != Source::Pixels || rgba.size() != pixels_.size()) {
        log("Texture: setPixels size mismatch for %s", path_.c_str());
        return;
    }
    pixels_ = std::move(rgba);
    ++generation_;
}

}  // namespace engine
