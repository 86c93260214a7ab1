/*
 * Maps full paths and image keys to shared textures. Loading a file resolves its name first, so
 * different names for one file meet in one entry, while lookup and removal go through keyFor() to
 * accept either form. The map holds a counted reference to each texture, which is what the cleanup
 * of unused ones relies on.
 */
#include "engine/render/texture_cache.h"

#include "engine/app/process_state.h"

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/image.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    return ProcessState::getInstance()->textures();
}

std::string TextureCache::keyFor(const std::string& name) const {
    // An exact match wins, so image keys that name no file are found without a search.
    if (textures_.contains(name)) {
        return name;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("TextureCache: no picture %s", path.c_str());
        return nullptr;
    }
    if (auto found = textures_.find(full); found != textures_.end()) {
        return found->second.get();
    }
    // Only the size is read here: the pixels are decoded when a backend uploads them.
    int width = 0;
    int height = 0;
    if (!Image::readSize(full, width, height)) {
        log("TextureCache: %s is not a picture", path.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createForFile(width, height, full);
    if (!texture) {
        return nullptr;
    }
    texture->setPath(full);
    // The new texture is autoreleased, so this reference is what keeps it cached.
    textures_[full] = texture;
    return texture;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    // Checked before the image itself: a key already in use returns its old texture even if the
    // new image is empty or different.
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second.get();
    }
    if (image.isEmpty()) {
        log("TextureCache: empty image for %s", key.c_str());
        return nullptr;
    }
    const std::span<const uint8_t> pixels = image.getData();
    Texture* texture = Texture::create(image.getWidth(), image.getHeight(),
                                       std::vector<uint8_t>(pixels.begin(), pixels.end()));
    if (!texture) {
        return nullptr;
    }
    texture->setPath(key);
    textures_[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(keyFor(key));
}

void TextureCache::removeAll() {
    textures_.clear();
}

std::size_t TextureCache::removeUnusedTextures() {
    // A count of one means the map's own reference is the last, so erasing the entry frees the
    // texture.
    return std::erase_if(textures_,
                         [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
