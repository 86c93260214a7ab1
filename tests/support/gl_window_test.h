// A hidden GL ES window for pixel tests on Mesa's offscreen driver; link engine_sdl to use it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backends/gl/gl_renderer.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace testing_support {

// 72 x 128 pixels, one pixel per ten design units, with an empty running scene. Skips the
// test when the machine gives no GL ES 2 context.
class GlWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::SdlBackend::Options options;
        options.width = 72;
        options.height = 128;
        options.title = "test";
        options.hidden = true;
        backend_ = std::make_unique<engine::sdl::SdlBackend>(options);
        if (!backend_->open()) {
            GTEST_SKIP() << "no GL ES 2 context on this machine";
        }
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        engine::Director::getInstance()->endScenes();
        backend_.reset();
    }
    // Draws one frame and returns its pixels, top row first.
    std::vector<uint8_t> frame() {
        engine::Director::getInstance()->mainLoop();
        return backend_->renderer().readPixels(72, 128);
    }
    // The RGBA pixel under a design point.
    static std::array<int, 4> at(const std::vector<uint8_t>& pixels, float designX, float designY) {
        const int x = static_cast<int>(designX / 10);
        const int y = 127 - static_cast<int>(designY / 10);
        const std::size_t i = (static_cast<std::size_t>(y) * 72 + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    std::unique_ptr<engine::sdl::SdlBackend> backend_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
