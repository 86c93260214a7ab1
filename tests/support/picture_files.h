// Pictures and sprite atlases made on the fly for tests and benchmarks.
#pragma once

#include <stb/stb_image_write.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace testing_support {

// Colour of pixel (x, y), y counted from the top row.
using PixelFunction = std::function<engine::Color4B(int x, int y)>;

// RGBA rows, top first, filled by the function.
inline std::vector<uint8_t> pixelRows(int width, int height, const PixelFunction& pixel) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return rgba;
}

namespace detail {
inline void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace detail

// A PNG file's bytes.
inline std::string pngBytes(int width, int height, const PixelFunction& pixel) {
    const std::vector<uint8_t> rgba = pixelRows(width, height, pixel);
    std::string out;
    stbi_write_png_to_func(detail::appendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

// A PNG of one colour.
inline std::string pngBytes(int width, int height, engine::Color4B colour) {
    return pngBytes(width, height, [colour](int, int) { return colour; });
}

// A JPEG file's bytes (opaque, lossy).
inline std::string jpegBytes(int width, int height, engine::Color4B colour) {
    const std::vector<uint8_t> rgba =
        pixelRows(width, height, [colour](int, int) { return colour; });
    std::string out;
    stbi_write_jpg_to_func(detail::appendBytes, &out, width, height, 4, rgba.data(), 95);
    return out;
}

// One frame of a test atlas, in the atlas file's own terms.
struct AtlasFrame {
    std::string name;
    engine::Rect rect;  // in the sheet, origin top-left
    engine::Vec2 offset;
    bool rotated = false;
    engine::Size sourceSize;
};

inline std::string atlasNumber(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// A format-2 property-list atlas naming its sheet.
inline std::string atlasPlist(const std::string& sheet, engine::Size sheetSize,
                              const std::vector<AtlasFrame>& frames) {
    auto n = atlasNumber;
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>frames</key>\n<dict>\n";
    for (const AtlasFrame& f : frames) {
        xml += "<key>" + f.name + "</key>\n<dict>\n";
        xml += "<key>frame</key><string>{{" + n(f.rect.origin.x) + "," + n(f.rect.origin.y) +
               "},{" + n(f.rect.size.width) + "," + n(f.rect.size.height) + "}}</string>\n";
        xml += "<key>offset</key><string>{" + n(f.offset.x) + "," + n(f.offset.y) + "}</string>\n";
        xml += std::string("<key>rotated</key>") + (f.rotated ? "<true/>" : "<false/>") + "\n";
        xml += "<key>sourceColorRect</key><string>{{0,0},{" + n(f.rect.size.width) + "," +
               n(f.rect.size.height) + "}}</string>\n";
        xml += "<key>sourceSize</key><string>{" + n(f.sourceSize.width) + "," +
               n(f.sourceSize.height) + "}</string>\n</dict>\n";
    }
    xml += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n";
    xml += "<key>size</key><string>{" + n(sheetSize.width) + "," + n(sheetSize.height) +
           "}</string>\n";
    xml += "<key>textureFileName</key><string>" + sheet + "</string>\n</dict>\n</dict>\n</plist>\n";
    return xml;
}

}  // namespace testing_support
