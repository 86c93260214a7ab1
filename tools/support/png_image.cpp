/*
 * Converts between PNG files and RGBA pixels with the stb libraries. Both directions pass through
 * a memory buffer, so file access stays with readFile and writeFile.
 */
#include "tools/support/png_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>

#include "tools/support/files.h"

namespace tools {

bool loadPng(const std::string& path, RgbaImage& image, std::string& error) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The final 4 requests RGBA whatever the file holds, while channels receives the file's own
    // count. The pointer releases the pixels with stb's own function on every return.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        &stbi_image_free);
    if (!decoded) {
        error = path + " is not a picture (" + stbi_failure_reason() + ")";
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded.get(), decoded.get() + static_cast<size_t>(width) * height * 4);
    return true;
}

namespace {

// Appends, since the encoder may deliver its output in several pieces; context is the string
// passed by savePng.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool savePng(const std::string& path, const RgbaImage& image) {
    // The encoder trusts the given dimensions, so the buffer must match them exactly: 2 by 3
    // pixels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return false;
    }
    std::string encoded;
    if (stbi_write_png_to_func(&appendBytes, &encoded, image.width, image.height, 4,
                               image.pixels.data(), image.width * 4) == 0) {
        return false;
    }
    return writeFile(path, encoded);
}

}  // namespace tools
