/*
 * Turns PNG and JPEG bytes into RGBA8 pixels, and reads a picture's size without decoding it.
 * Loading by name resolves the path, fetches the whole file and passes the bytes to the in-memory
 * decoder, so both init calls share the same checks. Those go from cheap to costly: signature,
 * byte count, header dimensions, then the full decode. The members are assigned only after the
 * last check, so a failed load keeps the previous picture.
 */
#include "engine/resources/image.h"

#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace engine {

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool startsWith(const unsigned char* bytes, std::size_t size, const unsigned char (&magic)[N]) {
    // The length test comes first, so memcmp does not read past a short or empty buffer.
    return size >= N && std::memcmp(bytes, magic, N) == 0;
}

// The decoder knows many formats; only the two pictures are meant to reach it.
bool isPngOrJpeg(const unsigned char* bytes, std::size_t size) {
    return startsWith(bytes, size, kPngSignature) || startsWith(bytes, size, kJpegSignature);
}

// Beyond any texture the renderer can hold; a header claiming more would only make the decoder
// allocate gigabytes for a picture that cannot be shown.
constexpr int kMaxSide = 8192;
// A second bound beside the side limit: 8192 x 2048 is exactly 16777216 pixels and passes, while
// 8192 x 8192 fits the side limit but is refused. At four bytes a pixel this caps a decoded
// picture at 64 MiB.
constexpr long long kMaxPixels = 4096LL * 4096;

}  // namespace

void Image::DecoderFree::operator()(uint8_t* pixels) const {
    stbi_image_free(pixels);
}

bool Image::readSize(const std::string& fullPath, int& width, int& height) {
    if (FileUtils::isPackagedPath(fullPath)) {
        // A packaged file has no path to open; its bytes come whole from the package.
        const std::vector<unsigned char> bytes =
            FileUtils::getInstance()->getDataFromFile(fullPath);
        int channels = 0;
        // stb_image takes the length as an int, so the size test has to come before the cast.
        if (!isPngOrJpeg(bytes.data(), bytes.size()) ||
            bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                   &channels) ||
            width <= 0 || height <= 0) {
            log("Image: %s is not a readable PNG or JPEG picture", fullPath.c_str());
            return false;
        }
        return true;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fullPath.c_str(), "rb"),
                                                         &std::fclose);
    unsigned char magic[sizeof(kPngSignature)] = {};
    // A failed open counts as zero bytes read, which fails the signature test below before fseek
    // can see a null handle.
    const std::size_t read = file ? std::fread(magic, 1, sizeof(magic), file.get()) : 0;
    int channels = 0;
    // The signature read moved the file position; without the rewind the header parser would start
    // after it.
    if (!isPngOrJpeg(magic, read) || std::fseek(file.get(), 0, SEEK_SET) != 0 ||
        !stbi_info_from_file(file.get(), &width, &height, &channels) || width <= 0 || height <= 0) {
        log("Image: %s is not a readable PNG or JPEG picture", fullPath.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: no file %s", path.c_str());
        return false;
    }
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(full);
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode %s", full.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* bytes, std::size_t size) {
    if (!bytes || !isPngOrJpeg(bytes, size) ||
        size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        log("Image: %zu bytes are not a PNG or JPEG picture", size);
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels)) {
        log("Image: decoding failed (%s)", stbi_failure_reason());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        log("Image: a %d x %d picture is larger than any texture; refused", width, height);
        return false;
    }
    // STBI_rgb_alpha forces four channels whatever the file holds, which getData relies on when it
    // counts width * height * 4 bytes.
    std::unique_ptr<uint8_t, DecoderFree> decoded(stbi_load_from_memory(
        bytes, static_cast<int>(size), &width, &height, &channels, STBI_rgb_alpha));
    if (!decoded || width <= 0 || height <= 0) {
        log("Image: decoding failed (%s)", stbi_failure_reason());
        return false;
    }
    pixels_ = std::move(decoded);
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace engine
