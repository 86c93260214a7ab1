/*
 * Finds the smallest candidate sheet that holds a set of pictures, then builds that sheet's
 * pixels. packAtlas sorts and checks the frames and calls tryPack on one candidate size after
 * another until one fits, which sets each frame's x and y. composeSheet relies on those places and
 * checks, so it needs an atlas that packAtlas filled. Both steps share kFrameExtrude: the first
 * reserves the ring and the second paints it.
 */
#include "tools/atlas_pack/atlas_packer.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tools {

namespace {

// Candidate sheet sizes, smallest area first and squarer sheets before long ones.
std::vector<std::pair<int, int>> candidateSizes(int maxSize) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSize; w *= 2) {
        for (int h = 16; h <= maxSize; h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    // With equal areas 32 x 32 comes before 64 x 16, and the last rule puts 64 x 16 before 16 x
    // 64. No two sizes tie, so the same frames get the same sheet on each run.
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second;
        const long areaB = static_cast<long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        const int skewA = std::abs(a.first - a.second);
        const int skewB = std::abs(b.first - b.second);
        if (skewA != skewB) {
            return skewA < skewB;
        }
        return a.first > b.first;
    });
    return sizes;
}

bool tryPack(std::vector<AtlasFrame>& frames, int width, int height) {
    // With one node per pixel of width, stb_rect_pack need not round widths up to a coarser grid.
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // Reserves the ring on both sides, so a 30 x 30 picture asks for 32 x 32.
        rects[i].w = frames[i].image.width + 2 * kFrameExtrude;
        rects[i].h = frames[i].image.height + 2 * kFrameExtrude;
    }
    // Zero means that at least one rectangle found no place. The frames are still unchanged here,
    // so the next size can be tried with them.
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 0) {
        return false;
    }
    for (const stbrp_rect& rect : rects) {
        AtlasFrame& frame = frames[static_cast<size_t>(rect.id)];
        // Steps over the ring: a rectangle placed at 0 holds a picture that starts at 1.
        frame.x = rect.x + kFrameExtrude;
        frame.y = rect.y + kFrameExtrude;
    }
    return true;
}

}  // namespace

bool packAtlas(std::vector<AtlasFrame> frames, int maxSize, PackedAtlas& atlas,
               std::string& error) {
    std::sort(frames.begin(), frames.end(),
              [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    for (size_t i = 0; i < frames.size(); ++i) {
        // Sorting has put equal names side by side, so comparing neighbours finds every duplicate.
        if (i > 0 && frames[i].name == frames[i - 1].name) {
            error = "two frames are named " + frames[i].name;
            return false;
        }
        if (frames[i].image.width <= 0 || frames[i].image.height <= 0) {
            error = "frame " + frames[i].name + " has no pixels";
            return false;
        }
    }
    for (const auto& [width, height] : candidateSizes(maxSize)) {
        if (tryPack(frames, width, height)) {
            atlas.width = width;
            atlas.height = height;
            // Moving out of `frames` inside the loop works only because the function returns right
            // after it.
            atlas.frames = std::move(frames);
            return true;
        }
    }
    error = "the frames do not fit in a sheet of " + std::to_string(maxSize) + " x " +
            std::to_string(maxSize);
    return false;
}

RgbaImage composeSheet(const PackedAtlas& atlas) {
    RgbaImage sheet;
    sheet.width = atlas.width;
    sheet.height = atlas.height;
    sheet.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
    for (const AtlasFrame& frame : atlas.frames) {
        const int w = frame.image.width;
        const int h = frame.image.height;
        // Destination rows and columns run over the ring too; sources clamp to the edge.
        for (int dy = -kFrameExtrude; dy < h + kFrameExtrude; ++dy) {
            // The clamp needs h and w of at least 1, which packAtlas ensures. For h = 30, dy runs
            // from -1 to 30 and sy from 0 to 29, with both edge rows read twice.
            const int sy = std::clamp(dy, 0, h - 1);
            for (int dx = -kFrameExtrude; dx < w + kFrameExtrude; ++dx) {
                const int sx = std::clamp(dx, 0, w - 1);
                const size_t src = (static_cast<size_t>(sy) * w + sx) * 4;
                const size_t dst =
                    (static_cast<size_t>(frame.y + dy) * atlas.width + (frame.x + dx)) * 4;
                std::memcpy(&sheet.pixels[dst], &frame.image.pixels[src], 4);
            }
        }
    }
    return sheet;
}

}  // namespace tools
