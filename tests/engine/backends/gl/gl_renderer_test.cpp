#include "engine/backends/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/backends/sdl/sdl_backend.h"
#include "engine/base/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "tests/support/gl_window_test.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;

// A node that draws whatever its callback submits.
class DrawHook : public Node {
  public:
    std::function<void(Renderer&)> onDraw;
    void draw(Renderer& renderer, const AffineTransform& /*world*/) override {
        if (onDraw) {
            onDraw(renderer);
        }
    }
};

// A solid quad in world design units.
void quad(Renderer& renderer, Rect r, Color4B color, const Texture* texture = nullptr) {
    const std::array<Vertex, 4> v{{
        {{r.minX(), r.minY()}, {0, 1}, color},
        {{r.maxX(), r.minY()}, {1, 1}, color},
        {{r.minX(), r.maxY()}, {0, 0}, color},
        {{r.maxX(), r.maxY()}, {1, 0}, color},
    }};
    const std::array<uint16_t, 6> i{0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(texture, v, i, BlendMode::Alpha);
}

class GlRendererTest : public testing_support::GlWindowTest {
  protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        hook_ = engine::create<DrawHook>();
        scene_->addChild(hook_);
    }

    DrawHook* hook_ = nullptr;
};

TEST_F(GlRendererTest, QuadsLandWhereTheDesignSaysAndBlendByAlpha) {
    hook_->onDraw = [](Renderer& r) {
        quad(r, {{0, 0}, {360, 640}}, {255, 0, 0, 255});
        quad(r, {{0, 0}, {720, 1280}}, {0, 0, 255, 128});
    };
    const auto pixels = frame();
    const auto blended = at(pixels, 100, 100);
    EXPECT_NEAR(blended[0], 127, 2);
    EXPECT_NEAR(blended[2], 128, 2);
    const auto blueOnly = at(pixels, 600, 1200);
    EXPECT_NEAR(blueOnly[0], 0, 1);
    EXPECT_NEAR(blueOnly[2], 128, 2);
}

TEST_F(GlRendererTest, NestedStencilMasksIntersectAndInvertedMasksCutOut) {
    hook_->onDraw = [](Renderer& r) {
        r.beginStencilMask(1, false);
        quad(r, {{0, 0}, {400, 1280}}, {255, 255, 255, 255});
        r.endStencilMask();
        r.beginStencilMask(1, false);
        quad(r, {{200, 0}, {520, 1280}}, {255, 255, 255, 255});
        r.endStencilMask();
        quad(r, {{0, 0}, {720, 1280}}, {0, 255, 0, 255});
        r.popStencil();
        r.popStencil();
        r.beginStencilMask(1, true);
        quad(r, {{0, 640}, {720, 640}}, {255, 255, 255, 255});
        r.endStencilMask();
        quad(r, {{0, 0}, {720, 1280}}, {255, 0, 0, 255});
        r.popStencil();
    };
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 300, 1000)[1], 255);  // inside both masks
    EXPECT_EQ(at(pixels, 100, 1000)[1], 0);    // first mask only
    EXPECT_EQ(at(pixels, 600, 1000)[1], 0);    // second mask only
    EXPECT_EQ(at(pixels, 600, 100)[0], 255);   // outside the inverted mask
    EXPECT_EQ(at(pixels, 600, 1000)[0], 0);    // inside it
}

TEST_F(GlRendererTest, AlphaTestedMasksKeepOnlyTexelsAboveTheThreshold) {
    // Left half alpha 0.1, right half alpha 0.5.
    std::vector<uint8_t> rgba(2 * 1 * 4, 255);
    rgba[3] = 25;
    rgba[7] = 128;
    RefPtr<Texture> texture = Texture::create(2, 1, rgba);
    hook_->onDraw = [&](Renderer& r) {
        r.beginStencilMask(0.2F, false);
        quad(r, {{0, 0}, {720, 1280}}, {255, 255, 255, 255}, texture.get());
        r.endStencilMask();
        quad(r, {{0, 0}, {720, 1280}}, {0, 0, 255, 255});
        r.popStencil();
    };
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 100, 600)[2], 0);
    EXPECT_EQ(at(pixels, 650, 600)[2], 255);
}

// A triangle fan over `loop`, as a draw node sends a filled polygon.
void polygon(Renderer& renderer, std::initializer_list<Vec2> loop) {
    std::vector<Vertex> v;
    std::vector<uint16_t> i;
    for (const Vec2 p : loop) {
        v.push_back({p, {}, {255, 255, 255, 255}});
    }
    for (std::size_t k = 1; k + 1 < v.size(); ++k) {
        i.insert(i.end(), {0, static_cast<uint16_t>(k), static_cast<uint16_t>(k + 1)});
    }
    renderer.drawTriangles(nullptr, v, i, BlendMode::Alpha);
}

TEST_F(GlRendererTest, ConvexAndPictureMasksOfSeveralGlassesDrawInTwoCalls) {
    // Bottom row alpha 0.1, top row alpha 0.5.
    std::vector<uint8_t> rgba(1 * 2 * 4, 255);
    rgba[3] = 128;
    rgba[7] = 25;
    RefPtr<Texture> picture = Texture::create(1, 2, rgba);
    hook_->onDraw = [&](Renderer& r) {
        for (int glass = 0; glass < 2; ++glass) {
            const float x = 360.0F * static_cast<float>(glass);
            // The drink: a triangle of the glass's lower half.
            r.beginStencilMask(1, false);
            polygon(r, {{x, 0}, {x + 360, 0}, {x, 640}});
            r.endStencilMask();
            quad(r, {{x, 0}, {360, 640}}, {0, 255, 0, 255});
            r.popStencil();
            // The glass body: the picture's texels above 0.2, in the upper half.
            r.beginStencilMask(0.2F, false);
            quad(r, {{x, 640}, {360, 640}}, {255, 255, 255, 255}, picture.get());
            r.endStencilMask();
            quad(r, {{x, 640}, {360, 640}}, {0, 0, 255, 255});
            r.popStencil();
        }
    };
    const auto pixels = frame();
    EXPECT_EQ(backend_->renderer().drawCallsLastFrame(), 2);
    for (const float x : {0.0F, 360.0F}) {
        EXPECT_EQ(at(pixels, x + 50, 50)[1], 255);     // inside the triangle
        EXPECT_EQ(at(pixels, x + 300, 500)[1], 0);     // beyond its slope
        EXPECT_EQ(at(pixels, x + 100, 1200)[2], 255);  // where the picture is opaque enough
        EXPECT_EQ(at(pixels, x + 100, 700)[2], 0);     // where it is not
    }
}

TEST_F(GlRendererTest, APictureMaskCountsItsOwnOpacityAndAClearOneHidesEverything) {
    // Left half alpha 0.3, right half alpha 0.5: at half opacity 0.15 and 0.25.
    std::vector<uint8_t> rgba(2 * 1 * 4, 255);
    rgba[3] = 77;
    rgba[7] = 128;
    RefPtr<Texture> texture = Texture::create(2, 1, rgba);
    uint8_t maskOpacity = 128;
    hook_->onDraw = [&](Renderer& r) {
        r.beginStencilMask(0.2F, false);
        quad(r, {{0, 0}, {720, 1280}}, {255, 255, 255, maskOpacity}, texture.get());
        r.endStencilMask();
        quad(r, {{0, 0}, {720, 1280}}, {0, 0, 255, 255});
        r.popStencil();
    };
    const auto halfOpaque = frame();
    EXPECT_EQ(at(halfOpaque, 100, 600)[2], 0);
    EXPECT_EQ(at(halfOpaque, 650, 600)[2], 255);

    maskOpacity = 0;
    const auto clear = frame();
    EXPECT_EQ(at(clear, 650, 600)[2], 0);
}

TEST_F(GlRendererTest, AConcaveMaskStillClipsExactly) {
    hook_->onDraw = [](Renderer& r) {
        r.beginStencilMask(1, false);
        // An L: the lower band and the left column.
        polygon(r, {{0, 0}, {720, 0}, {720, 200}, {200, 200}, {200, 1280}, {0, 1280}});
        r.endStencilMask();
        quad(r, {{0, 0}, {720, 1280}}, {255, 0, 0, 255});
        r.popStencil();
    };
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 600, 100)[0], 255);
    EXPECT_EQ(at(pixels, 100, 1000)[0], 255);
    EXPECT_EQ(at(pixels, 600, 1000)[0], 0);
}

TEST_F(GlRendererTest, ScissorsIntersectAndRenderTargetsComeOutFlippedThroughAPlainQuad) {
    RefPtr<Texture> target = Texture::create(4, 4, std::vector<uint8_t>(64, 0));
    hook_->onDraw = [&](Renderer& r) {
        r.pushRenderTarget(target.get(), {0, 0, 0, 0});
        // Bottom half of the target red.
        quad(r, {{0, 0}, {4, 2}}, {255, 0, 0, 255});
        r.popRenderTarget();
        r.pushScissor({{0, 0}, {720, 640}});
        r.pushScissor({{0, 320}, {720, 960}});
        // Shown with v = 0 at the top, as a sprite shows a loaded picture.
        quad(r, {{0, 0}, {720, 1280}}, {255, 255, 255, 255}, target.get());
        r.popScissor();
        r.popScissor();
    };
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 360, 100)[3], 255);  // outside the scissors: untouched black
    EXPECT_EQ(at(pixels, 360, 100)[0], 0);
    EXPECT_EQ(at(pixels, 360, 1000)[0], 0);
    // Inside both scissors, lower half of the screen shows the target's top (clear), so the
    // red bottom of the target appears at the top: vertically flipped.
    EXPECT_EQ(at(pixels, 360, 400)[0], 0);
    hook_->onDraw = [&](Renderer& r) {
        quad(r, {{0, 0}, {720, 1280}}, {255, 255, 255, 255}, target.get());
    };
    const auto whole = frame();
    EXPECT_EQ(at(whole, 360, 1000)[0], 255);
    EXPECT_EQ(at(whole, 360, 200)[0], 0);
}

// A renderer's GL objects go with it: a picture file cached while one window was open draws
// right in the next one (decoded again from its file), and a texture's objects go with it.
TEST_F(GlRendererTest, TexturesOutliveTheirRendererAndAreUploadedAgainByTheNext) {
    testing_support::TempDir root;
    root.write("texture/red.png", testing_support::pngBytes(2, 2, Color4B{255, 0, 0, 255}));
    const std::string oldRoot = FileUtils::getInstance()->resourceRoot();
    const std::vector<std::string> oldPaths = FileUtils::getInstance()->searchPaths();
    FileUtils::getInstance()->setResourceRoot(root.path());
    FileUtils::getInstance()->setSearchPaths({"texture"});
    RefPtr<Texture> picture = TextureCache::getInstance()->addImage("red.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->getPixels().empty()) << "a file picture is decoded only to be uploaded";
    RefPtr<Texture> glyphs = Texture::create(1, 1, {0, 255, 0, 255});
    hook_->onDraw = [&](Renderer& r) {
        quad(r, {{0, 0}, {720, 640}}, {255, 255, 255, 255}, picture.get());
        quad(r, {{0, 640}, {720, 640}}, {255, 255, 255, 255}, glyphs.get());
    };
    for (int window = 0; window < 3; ++window) {
        if (window > 0) {
            // Another window: the last one's context and every object in it are gone.
            TearDown();
            SetUp();
            ASSERT_FALSE(IsSkipped());
            hook_->onDraw = [&](Renderer& r) {
                quad(r, {{0, 0}, {720, 640}}, {255, 255, 255, 255}, picture.get());
                quad(r, {{0, 640}, {720, 640}}, {255, 255, 255, 255}, glyphs.get());
            };
        }
        const auto pixels = frame();
        EXPECT_EQ(at(pixels, 360, 300)[0], 255) << "window " << window;
        EXPECT_EQ(at(pixels, 360, 300)[1], 0) << "window " << window;
        EXPECT_EQ(at(pixels, 360, 1000)[1], 255) << "window " << window;
        EXPECT_EQ(backend_->renderer().textureCount(), 2U);
    }
    hook_->onDraw = {};
    glyphs.reset();
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(backend_->renderer().textureCount(), 1U);
    frame();
    TextureCache::getInstance()->removeAll();
    picture.reset();
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(backend_->renderer().textureCount(), 0U);
    FileUtils::getInstance()->setResourceRoot(oldRoot);
    FileUtils::getInstance()->setSearchPaths(oldPaths);
}

// Draws stream into storage specified about once a frame, not once a draw.
TEST_F(GlRendererTest, VertexStorageIsSpecifiedOncePerFrameNotPerDraw) {
    hook_->onDraw = [](Renderer& r) {
        r.beginStencilMask(1, false);
        quad(r, {{0, 0}, {400, 1280}}, {255, 255, 255, 255});
        r.endStencilMask();
        for (int i = 0; i < 20; ++i) {
            r.beginStencilMask(1, true);
            polygon(r, {{0, 0}, {10.0F + i, 0}, {0, 10.0F + i}, {5, 30}});
            r.endStencilMask();
            quad(r, {{0, 0}, {720, 1280}}, {0, 255, 0, 255});
            r.popStencil();
        }
        r.popStencil();
    };
    frame();
    const std::size_t before = backend_->renderer().vertexStorageSpecifications();
    constexpr int kFrames = 10;
    for (int i = 0; i < kFrames; ++i) {
        frame();
    }
    EXPECT_GT(backend_->renderer().drawCallsLastFrame(), 20);
    EXPECT_EQ(backend_->renderer().vertexStorageSpecifications() - before,
              static_cast<std::size_t>(kFrames));
}

}  // namespace
