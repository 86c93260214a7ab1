/*
 * Packs small made-up frames into a sheet and checks their placement, the composed pixels, the
 * sheet size, the refused input and the property list. packOrFail turns frames into a PackedAtlas,
 * which the tests then inspect directly, compose into a sheet, or write as a property list and
 * read back with the engine's own reader. A frame's position is the corner of its picture, and the
 * ring of copied edge pixels lies outside it.
 */
#include "tools/atlas_pack/atlas_packer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/resources/plist_reader.h"
#include "tools/atlas_pack/atlas_plist.h"

namespace {

using tools::AtlasFrame;
using tools::kFrameExtrude;
using tools::PackedAtlas;
using tools::RgbaImage;

// A picture whose every pixel encodes its frame id and position, so a misplaced copy shows.
RgbaImage patterned(int width, int height, unsigned char id) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // x and y are cut to a byte, so positions stay distinct up to 256 pixels a side; the
            // longest side in mixedFrames is 200.
            image.pixels.insert(image.pixels.end(), {id, static_cast<unsigned char>(x),
                                                     static_cast<unsigned char>(y), 255});
        }
    }
    return image;
}

std::vector<AtlasFrame> mixedFrames() {
    const int sizes[][2] = {{64, 64}, {200, 30}, {30, 200}, {1, 1}, {90, 90}, {17, 33}, {128, 8}};
    std::vector<AtlasFrame> frames;
    unsigned char id = 1;
    for (const auto& size : sizes) {
        frames.push_back({"frame_" + std::to_string(id) + ".png", patterned(size[0], size[1], id)});
        ++id;
    }
    return frames;
}

// EXPECT is used because ASSERT needs a function that returns void; after a failed pack the caller
// still goes on with whatever atlas holds.
PackedAtlas packOrFail(std::vector<AtlasFrame> frames, int maxSize = 4096) {
    PackedAtlas atlas;
    std::string error;
    EXPECT_TRUE(tools::packAtlas(std::move(frames), maxSize, atlas, error)) << error;
    return atlas;
}

bool isPowerOfTwo(int v) {
    // v & (v - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. The v > 0 test
    // keeps out 0, which the bit test alone would accept.
    return v > 0 && (v & (v - 1)) == 0;
}

TEST(AtlasPacker, FramesWithTheirRingsStayInsideTheSheetAndNeverOverlap) {
    const PackedAtlas atlas = packOrFail(mixedFrames());
    ASSERT_EQ(atlas.frames.size(), 7u);
    EXPECT_TRUE(isPowerOfTwo(atlas.width));
    EXPECT_TRUE(isPowerOfTwo(atlas.height));
    for (size_t i = 0; i < atlas.frames.size(); ++i) {
        const AtlasFrame& a = atlas.frames[i];
        EXPECT_GE(a.x - kFrameExtrude, 0);
        EXPECT_GE(a.y - kFrameExtrude, 0);
        EXPECT_LE(a.x + a.image.width + kFrameExtrude, atlas.width);
        EXPECT_LE(a.y + a.image.height + kFrameExtrude, atlas.height);
        for (size_t j = i + 1; j < atlas.frames.size(); ++j) {
            const AtlasFrame& b = atlas.frames[j];
            // Two rings are apart if one ends before the other begins along at least one axis.
            // With a ring of 1, a 62-wide frame at x = 1 has its ring end at 64, so a neighbour to
            // the right must start at 65 or later.
            const bool apart = a.x + a.image.width + kFrameExtrude <= b.x - kFrameExtrude ||
                               b.x + b.image.width + kFrameExtrude <= a.x - kFrameExtrude ||
                               a.y + a.image.height + kFrameExtrude <= b.y - kFrameExtrude ||
                               b.y + b.image.height + kFrameExtrude <= a.y - kFrameExtrude;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

TEST(AtlasPacker, SheetHoldsEachFramesPixelsAndCopiesItsEdgesIntoTheRing) {
    const PackedAtlas atlas = packOrFail(mixedFrames());
    const RgbaImage sheet = tools::composeSheet(atlas);
    auto sheetPixel = [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * sheet.width + x) * 4;
        return std::vector<unsigned char>(sheet.pixels.begin() + static_cast<long>(at),
                                          sheet.pixels.begin() + static_cast<long>(at) + 4);
    };
    for (const AtlasFrame& frame : atlas.frames) {
        const int w = frame.image.width;
        const int h = frame.image.height;
        for (int y = -1; y <= h; ++y) {
            for (int x = -1; x <= w; ++x) {
                // The loops run one pixel past the picture on all sides, and clamping maps those
                // ring positions to the nearest picture pixel: x = -1 reads column 0, x = w reads
                // column w - 1, and a ring corner reads the picture's corner.
                const int sx = std::clamp(x, 0, w - 1);
                const int sy = std::clamp(y, 0, h - 1);
                const size_t at = (static_cast<size_t>(sy) * w + sx) * 4;
                const std::vector<unsigned char> expected(
                    frame.image.pixels.begin() + static_cast<long>(at),
                    frame.image.pixels.begin() + static_cast<long>(at) + 4);
                ASSERT_EQ(sheetPixel(frame.x + x, frame.y + y), expected)
                    << frame.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(AtlasPacker, PicksTheSmallestSheetThatFits) {
    // 62 + 2 ring pixels fill 64 exactly; a 63-wide frame needs the next size up.
    EXPECT_EQ(packOrFail({{"a.png", patterned(62, 62, 1)}}).width, 64);
    // 63 + 2 is 65, one over 64, so the width goes to 128. The height needs 10 + 2 = 12 and gets
    // 16, so the two sides are sized separately.
    const PackedAtlas wider = packOrFail({{"a.png", patterned(63, 10, 1)}});
    EXPECT_EQ(wider.width, 128);
    EXPECT_EQ(wider.height, 16);
    // An empty frame list is no error and still gives a sheet 16 wide.
    const PackedAtlas empty = packOrFail({});
    EXPECT_TRUE(empty.frames.empty());
    EXPECT_EQ(empty.width, 16);
}

TEST(AtlasPacker, RejectsDuplicateNamesEmptyPicturesAndOversizedFrames) {
    struct Case {
        std::vector<AtlasFrame> frames;
        int maxSize;
        const char* named;  // what the error must mention
    };
    std::vector<Case> cases;
    // The two pictures differ in size, so it is the shared name alone that is refused.
    cases.push_back(
        {{{"a.png", patterned(4, 4, 1)}, {"a.png", patterned(8, 8, 2)}}, 4096, "a.png"});
    cases.push_back({{{"b.png", RgbaImage{}}}, 4096, "b.png"});
    // Here the error has to state the size limit, not the frame's name: 300 does not fit into 256.
    cases.push_back({{{"c.png", patterned(300, 4, 1)}}, 256, "256"});
    for (Case& c : cases) {
        PackedAtlas atlas;
        std::string error;
        EXPECT_FALSE(tools::packAtlas(std::move(c.frames), c.maxSize, atlas, error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST(AtlasPlist, EngineReaderSeesEveryFrameWithItsRectAndTheSheet) {
    const PackedAtlas atlas = packOrFail(mixedFrames());
    std::string error;
    const auto plist = engine::parsePlist(tools::atlasPlist(atlas, "common.png"), error);
    ASSERT_TRUE(plist.has_value()) << error;

    const engine::ValueMap& frames = (*plist)["frames"].asMap();
    ASSERT_EQ(frames.size(), atlas.frames.size());
    for (const AtlasFrame& frame : atlas.frames) {
        ASSERT_TRUE(frames.count(frame.name)) << frame.name;
        const engine::Value& entry = frames.at(frame.name);
        const int w = frame.image.width;
        const int h = frame.image.height;
        char expected[96];
        // The rect is the picture alone, without its ring. The colour rect starts at 0,0 with the
        // full size and the offset stays zero, since frames are packed untrimmed.
        std::snprintf(expected, sizeof expected, "{{%d,%d},{%d,%d}}", frame.x, frame.y, w, h);
        EXPECT_EQ(entry["frame"].asString(), expected);
        std::snprintf(expected, sizeof expected, "{{0,0},{%d,%d}}", w, h);
        EXPECT_EQ(entry["sourceColorRect"].asString(), expected);
        std::snprintf(expected, sizeof expected, "{%d,%d}", w, h);
        EXPECT_EQ(entry["sourceSize"].asString(), expected);
        EXPECT_EQ(entry["offset"].asString(), "{0,0}");
        EXPECT_EQ(entry["rotated"].type(), engine::Value::Type::Bool);
        EXPECT_FALSE(entry["rotated"].asBool());
    }
    const engine::Value& metadata = (*plist)["metadata"];
    EXPECT_EQ(metadata["format"].asInt(), 2);
    EXPECT_EQ(metadata["textureFileName"].asString(), "common.png");
    EXPECT_EQ(metadata["size"].asString(),
              "{" + std::to_string(atlas.width) + "," + std::to_string(atlas.height) + "}");
}

TEST(AtlasPlist, FrameNamesAreEscapedAsXmlText) {
    // & and < would break the markup if written raw; the reader has to give the same name back.
    const PackedAtlas atlas = packOrFail({{"a&b<c>.png", patterned(2, 2, 1)}});
    std::string error;
    const auto plist = engine::parsePlist(tools::atlasPlist(atlas, "x.png"), error);
    ASSERT_TRUE(plist.has_value()) << error;
    EXPECT_TRUE((*plist)["frames"].asMap().count("a&b<c>.png"));
}

}  // namespace
