// Decoded pictures: PNG and JPEG, from a resource file or from bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A picture as RGBA8 pixels, top row first. Empty until an init call succeeds.
class Image {
  public:
    // Decodes the file found through the search paths; false (logged) when missing or not a
    // PNG or JPEG picture.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG or JPEG bytes; anything else returns false (logged) and leaves the image as
    // it was.
    bool initWithImageData(const unsigned char* bytes, std::size_t size);
    // The pixel size of the PNG or JPEG file at `fullPath` from its header alone, nothing
    // decoded; false (logged) when it is missing or not such a picture.
    static bool readSize(const std::string& fullPath, int& width, int& height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // width * height * 4 bytes, straight (not premultiplied) alpha: the decoder's own buffer.
    std::span<const uint8_t> getData() const {
        return {pixels_.get(), static_cast<std::size_t>(width_) *
                                   static_cast<std::size_t>(height_) * (pixels_ ? 4U : 0U)};
    }
    bool isEmpty() const { return !pixels_; }

  private:
    struct DecoderFree {
        void operator()(uint8_t* pixels) const;
    };
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<uint8_t, DecoderFree> pixels_;
};

}  // namespace engine
