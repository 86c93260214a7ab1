// A picture known by its pixel size; backends attach their GPU copy to it.
#pragma once

#include <cstdint>
#include <functional>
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

// RGBA8 pixels, top row first, from one of three sources: held in memory (glyph atlases,
// pictures from bytes), a picture file decoded only when a backend uploads it (so headless
// runs never decode), or none at all (render targets, whose contents only a renderer has).
class Texture : public Ref {
  public:
    // A texture holding the pixels (width * height * 4 bytes).
    static Texture* create(int width, int height, std::vector<uint8_t> rgba,
                           bool premultiplied = false);
    // A texture of the picture file at `fullPath`, whose size was read from its header.
    static Texture* createForFile(int width, int height, std::string fullPath);
    // A texture with no pixels on the CPU side.
    static Texture* createBlank(int width, int height);
    bool init(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);
    bool initForFile(int width, int height, std::string fullPath);
    bool initBlank(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in design units (one pixel is one unit).
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // The pixels held in memory; empty for file and blank textures.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // Calls `use` once with the width * height * 4 bytes: the held pixels, the file decoded for
    // this call alone (so a lost GPU copy is rebuilt from the file, never from a CPU copy), or
    // null for a blank texture. False (logged), without calling, when the file no longer
    // decodes to the size it had.
    bool withPixels(const std::function<void(const uint8_t* rgba)>& use) const;
    // Replaces held pixels (same size); backends notice the new generation and upload again.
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
    enum class Source { Pixels, File, Blank };
    bool initSize(int width, int height);

    Source source_ = Source::Pixels;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    std::vector<uint8_t> pixels_;
    std::string file_;
    uint64_t generation_ = 1;
    std::string path_;
    mutable std::unique_ptr<TextureBackendData> backend_;
};

}  // namespace engine
