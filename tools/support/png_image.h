// RGBA pictures read from and written to PNG files.
#pragma once

#include <string>
#include <vector>

namespace tools {

// Eight-bit RGBA pixels, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // width * height * 4 bytes
};

// Decodes a PNG (any colour type) into RGBA; false with `error` set when it is not a picture.
bool loadPng(const std::string& path, RgbaImage& image, std::string& error);

// Encodes the picture as PNG; false when it cannot be written.
bool savePng(const std::string& path, const RgbaImage& image);

}  // namespace tools
