// A picture in memory, known by its pixel size; backends attach their GPU copy to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// Whatever a backend keeps for a texture (a GL name, say); destroyed with the texture.
class TextureBackendData {
  public:
    virtual ~TextureBackendData() = default;
};

// RGBA8 pixels, top row first. Headless, the pixels are all there is.
class Texture : public Ref {
  public:
    // A texture holding a copy of the pixels (width * height * 4 bytes).
    static Texture* create(int width, int height, std::vector<uint8_t> rgba,
                           bool premultiplied = false);
    bool init(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in design units (one pixel is one unit).
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // Replaces the pixels (same size); backends notice the new generation and upload again.
    void setPixels(std::vector<uint8_t> rgba);
    uint64_t getGeneration() const { return generation_; }

    // The name it was loaded under, for logs and caches.
    const std::string& getPath() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    TextureBackendData* getBackendData() const { return backend_.get(); }
    void setBackendData(std::unique_ptr<TextureBackendData> data) const {
        backend_ = std::move(data);
    }

  private:
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    std::vector<uint8_t> pixels_;
    uint64_t generation_ = 1;
    std::string path_;
    mutable std::unique_ptr<TextureBackendData> backend_;
};

}  // namespace engine
