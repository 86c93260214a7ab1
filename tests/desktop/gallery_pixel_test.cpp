// Gallery screens drawn by the real GL renderer, compared with reference pictures. A failure
// leaves the actual picture and a difference picture next to the test binary. To accept a
// deliberate change, copy the actual picture over the reference.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/gallery.h"
#include "engine/backends/gl/gl_renderer.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/director/director.h"
#include "tests/support/game_boot.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// A pixel counts as different when a channel is off by more than this.
constexpr int kChannelTolerance = 24;
// The share of pixels allowed to differ (anti-aliasing on other drivers).
constexpr double kDifferentShare = 0.002;

struct Comparison {
    double differentShare = 1;
    std::vector<uint8_t> difference;
};

Comparison compare(const std::vector<uint8_t>& actual, const uint8_t* reference) {
    Comparison result;
    result.difference.assign(actual.size(), 0);
    std::size_t different = 0;
    for (std::size_t p = 0; p < actual.size(); p += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(actual[p + c]) - int(reference[p + c])));
        }
        if (worst > kChannelTolerance) {
            ++different;
            result.difference[p] = 255;
        }
        result.difference[p + 3] = 255;
    }
    result.differentShare = double(different) / double(actual.size() / 4);
    return result;
}

class GalleryPixels : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        game_ = std::make_unique<testing_support::GameBoot>(data_);
        ASSERT_TRUE(game_->reachMainScene());
        engine::sdl::SdlBackend::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        backend_ = std::make_unique<engine::sdl::SdlBackend>(options);
        if (!backend_->open()) {
            GTEST_SKIP() << "no GL ES 2 context on this machine";
        }
    }
    void TearDown() override {
        backend_.reset();
        game_.reset();
    }
    testing_support::TempDir data_;
    std::unique_ptr<testing_support::GameBoot> game_;
    std::unique_ptr<engine::sdl::SdlBackend> backend_;
};

TEST_P(GalleryPixels, MatchesItsReferencePicture) {
    const std::string name = GetParam();
    for (const desktop::GalleryEntry& entry : desktop::galleryEntries()) {
        if (entry.name != name) {
            continue;
        }
        engine::Director::getInstance()->replaceScene(entry.build());
        desktop::settleEntry(entry, [this] { game_->harness().step(desktop::kGalleryFrame); });
        // A picture that never reached its moment (a pour that went wrong) is a fault even
        // when it looks like its reference.
        EXPECT_TRUE(!entry.ready || entry.ready()) << name << " never became ready";
    }
    const std::vector<uint8_t> actual = backend_->renderer().readPixels(kWidth, kHeight);
    // Pictures are written only when a case fails, so a passing run leaves nothing behind.
    const std::string actualPath = name + ".actual.png";
    auto writeActual = [&] {
        stbi_write_png(actualPath.c_str(), kWidth, kHeight, 4, actual.data(), kWidth * 4);
    };

    const std::string referencePath = std::string(ZUBREL_PIXEL_REFERENCES) + "/" + name + ".png";
    int w = 0;
    int h = 0;
    int channels = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> reference(
        stbi_load(referencePath.c_str(), &w, &h, &channels, 4), stbi_image_free);
    if (!reference) {
        writeActual();
    }
    ASSERT_TRUE(reference) << "no reference " << referencePath << "; the actual picture is "
                           << actualPath;
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    const Comparison result = compare(actual, reference.get());
    if (result.differentShare > kDifferentShare) {
        writeActual();
        const std::string diffPath = name + ".diff.png";
        stbi_write_png(diffPath.c_str(), kWidth, kHeight, 4, result.difference.data(), kWidth * 4);
        ADD_FAILURE() << name << ": " << result.differentShare * 100 << "% of pixels differ; see "
                      << actualPath << " and " << diffPath;
    } else {
        // A pass clears what an earlier failure of this case left.
        std::remove(actualPath.c_str());
        std::remove((name + ".diff.png").c_str());
    }
}

// Every entry of the gallery, by name (entries are built only inside each test).
std::vector<std::string> galleryNames() {
    std::vector<std::string> names;
    for (const desktop::GalleryEntry& entry : desktop::galleryEntries()) {
        names.push_back(entry.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryPixels, ::testing::ValuesIn(galleryNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

}  // namespace
