// The process-wide cache of textures loaded from picture files, keyed by full path.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

class ProcessState;

class Image;

// Loads each picture once; textures stay cached until removed. Main thread only.
class TextureCache {
  public:
    static TextureCache* getInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the picture file found through the search paths, loaded on first use;
    // null (logged) when the file is missing or is not a picture.
    Texture* addImage(const std::string& path);
    // A texture made from a decoded image under the key; an existing texture under the key is
    // returned as it is. Null (logged) for an empty image.
    Texture* addImage(const Image& image, const std::string& key);
    // The cached texture for a file name, full path or image key, or null.
    Texture* getTextureForKey(const std::string& key) const;
    // Drops the cache's reference; sprites showing the texture keep theirs.
    void removeTextureForKey(const std::string& key);
    void removeAll();
    // Drops the textures nothing but the cache holds (short of memory); returns how many.
    std::size_t removeUnusedTextures();
    // Number of cached textures.
    std::size_t size() const { return textures_.size(); }

  private:
    friend class engine::ProcessState;
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
