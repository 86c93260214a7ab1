// Decoded pictures: PNG and JPEG, from a resource file or from bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // width * height * 4 bytes, straight (not premultiplied) alpha.
    const std::vector<uint8_t>& getData() const { return pixels_; }
    bool isEmpty() const { return pixels_.empty(); }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
