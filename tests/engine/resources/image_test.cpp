/*
 * Checks that PNG and JPEG bytes decode to four-byte RGBA rows and that unusable input is turned
 * down with a log line. Pictures are generated in memory, sometimes damaged on purpose, and passed
 * to an Image through decode(); the last test goes through a file and the search paths instead. A
 * failed decode leaves the Image as it was, whether empty or holding an earlier picture.
 */
#include "engine/resources/image.h"

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Color4B;
using engine::Image;

// Passes the length along with the pointer, since picture bytes contain zeros and cannot be
// treated as a C string.
bool decode(Image& image, const std::string& bytes) {
    return image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size());
}

TEST(ImageTest, DecodesPngAndJpegFromMemoryToRgbaRowsTopFirst) {
    // Top half red, bottom half transparent blue: row order and alpha both show.
    const std::string png = testing_support::pngBytes(3, 4, [](int, int y) {
        return y < 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 0};
    });
    Image image;
    ASSERT_TRUE(decode(image, png));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 4);
    ASSERT_EQ(image.getData().size(), 3U * 4 * 4);
    EXPECT_EQ(image.getData()[0], 255);
    EXPECT_EQ(image.getData()[3], 255);
    // Three rows of 3 pixels at 4 bytes come before the last row, so it starts at byte 36. Its
    // blue is still 255 with an alpha of 0, which shows that colours are not multiplied by alpha.
    const std::size_t lastRow = 3 * 3 * 4;
    EXPECT_EQ(image.getData()[lastRow + 2], 255);
    EXPECT_EQ(image.getData()[lastRow + 3], 0);

    Image jpeg;
    ASSERT_TRUE(decode(jpeg, testing_support::jpegBytes(16, 8, {0, 200, 0, 255})));
    EXPECT_EQ(jpeg.getWidth(), 16);
    EXPECT_EQ(jpeg.getHeight(), 8);
    // JPEG is lossy, so the green may be off by a few steps. It stores no alpha, and the decoder
    // fills in 255.
    EXPECT_NEAR(jpeg.getData()[1], 200, 6);
    EXPECT_EQ(jpeg.getData()[3], 255);
}

TEST(ImageTest, BodiesThatAreNotPngOrJpegGiveNoImage) {
    const std::string png = testing_support::pngBytes(4, 4, Color4B{});
    const std::string bodies[] = {
        "",
        "<html><body>404 Not Found</body></html>",
        png.substr(0, 8),                           // the signature alone
        png.substr(0, png.size() / 2),              // cut off mid-stream
        std::string("BM") + std::string(60, '\0'),  // a bitmap: a picture, but not one we take
    };
    const std::string good = testing_support::pngBytes(2, 2, Color4B{});
    for (const std::string& body : bodies) {
        Image image;
        // Loads a valid picture first, so that each failure below can be seen to leave its width
        // of 2 untouched.
        ASSERT_TRUE(decode(image, good));
        testing_support::LogCapture log;
        EXPECT_FALSE(decode(image, body)) << body.size() << " bytes";
        EXPECT_EQ(image.getWidth(), 2) << "a failed decode keeps the old picture";
        EXPECT_FALSE(log.lines().empty());
    }
    Image none;
    // A null pointer is refused even when the length claims ten bytes.
    EXPECT_FALSE(none.initWithImageData(nullptr, 10));
    EXPECT_TRUE(none.isEmpty());
}

// A small PNG whose header claims another size (the decoder reads the header before any data).
std::string pngClaiming(uint32_t width, uint32_t height) {
    std::string png = testing_support::pngBytes(2, 2, Color4B{});
    for (int i = 0; i < 4; ++i) {
        // In a PNG the width is at byte 16 and the height at byte 20, after the 8-byte signature
        // and the 8 bytes of chunk length and type. Both are big-endian, so the shifts run 24, 16,
        // 8, 0: 8193 becomes 0, 0, 0x20, 1.
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

TEST(ImageTest, AHeaderClaimingMoreThanAnyTextureIsRefusedBeforeDecoding) {
    // Sizes the decoder itself would take, allocating up to half a gigabyte.
    for (const auto& [width, height] : {std::pair{8193U, 16U}, std::pair{16U, 8193U},
                                        std::pair{8192U, 4097U}, std::pair{8192U, 8192U}}) {
        testing_support::LogCapture log;
        Image image;
        EXPECT_FALSE(decode(image, pngClaiming(width, height))) << width << " x " << height;
        EXPECT_TRUE(log.contains("larger than any texture")) << log.text();
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(ImageTest, ReadsFilesThroughTheSearchPaths) {
    testing_support::TempDir root;
    root.write("texture/bg/pic.png", testing_support::pngBytes(5, 7, Color4B{}));
    // FileUtils is shared by the process, so this test sets both the root and the search paths
    // instead of relying on what an earlier test left.
    engine::FileUtils::getInstance()->setResourceRoot(root.path());
    engine::FileUtils::getInstance()->setSearchPaths({"texture", ""});

    Image image;
    EXPECT_TRUE(image.initWithImageFile("bg/pic.png"));
    // Width and height differ (5 and 7), so swapping them would show.
    EXPECT_EQ(image.getHeight(), 7);
    testing_support::LogCapture log;
    EXPECT_FALSE(Image().initWithImageFile("bg/none.png"));
    EXPECT_TRUE(log.contains("bg/none.png"));
}

}  // namespace
