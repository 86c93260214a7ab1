// Packs named RGBA frames into one power-of-two sheet with extruded edges.
#pragma once

#include <string>
#include <vector>

#include "tools/support/png_image.h"

namespace tools {

// One picture in the atlas and, after packing, where its pixels start in the sheet.
struct AtlasFrame {
    std::string name;
    RgbaImage image;
    int x = 0;
    int y = 0;
};

// A packed sheet: its size and its frames, sorted by name.
struct PackedAtlas {
    int width = 0;
    int height = 0;
    std::vector<AtlasFrame> frames;
};

// Every frame gets a ring this wide of copies of its edge pixels, so filtering at a frame's
// border never picks up a neighbour.
inline constexpr int kFrameExtrude = 1;

// Places the frames in the smallest power-of-two sheet (area first, then squarest) up to
// `maxSize` a side. Fails on duplicate names, empty pictures or frames that do not fit.
bool packAtlas(std::vector<AtlasFrame> frames, int maxSize, PackedAtlas& atlas, std::string& error);

// The sheet's pixels: transparent, each frame copied to its place with its extruded ring.
RgbaImage composeSheet(const PackedAtlas& atlas);

}  // namespace tools
