// Sprite atlases and sprite drawing: loading the game's five atlases (headless: frames and sheet
// sizes; the GL upload's decoding of each sheet apart), and one frame of a 1,000-sprite scene
// into the recording renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/support/picture_files.h"

namespace {

namespace fs = std::filesystem;

// The game's five atlases, each a 512 x 512 sheet of 64 frames of 64 x 64.
const char* const kAtlases[] = {"common/common", "common/christmas", "common/other", "pot/pot",
                                "help/help"};
constexpr int kFramesPerAtlas = 64;

// Used both to write the atlases and to look their frames up, so the two sides agree: atlas 2,
// frame 17 is "a2_17.png".
std::string frameName(int atlas, int frame) {
    return engine::formatString("a%d_%d.png", atlas, frame);
}

// Writes the atlases into a fresh resource root and removes it at exit.
class AtlasFixture {
  public:
    AtlasFixture() {
        std::string pattern = (fs::temp_directory_path() / "zubrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            // mkdtemp has replaced the X's in place by now. The slash is needed because paths are
            // made by appending straight to root_.
            root_ = pattern + "/";
        }
        for (int a = 0; a < 5; ++a) {
            std::vector<testing_support::AtlasFrame> frames;
            for (int f = 0; f < kFramesPerAtlas; ++f) {
                // Frames fill the sheet row by row, eight to a row: frame 19 is at x = 19 % 8 * 64
                // = 192 and y = 19 / 8 * 64 = 128.
                const float x = static_cast<float>(f % 8 * 64);
                const float y = static_cast<float>(f / 8 * 64);
                // The rectangle is 60 x 62, a little smaller than its 64 x 64 cell.
                frames.push_back({frameName(a, f), {{x, y}, {60, 62}}, {1, -1}, false, {64, 64}});
            }
            const std::string base = root_ + "texture/" + kAtlases[a];
            // Three atlases share the directory "common"; a directory that already exists is no
            // error here.
            fs::create_directories(fs::path(base).parent_path());
            // The plist names its sheet by bare file name, "common.png" for "common/common", as
            // the two files lie side by side.
            const std::string sheet = fs::path(base).filename().string() + ".png";
            // The stream is a temporary, so the file is flushed and closed by the end of the
            // statement.
            std::ofstream(base + ".png", std::ios::binary)
                << testing_support::pngBytes(512, 512, [a](int x, int y) {
                       // The casts wrap at 256, so x = 300 gives red 44. Blue is 0, 50, 100, 150
                       // or 200 by atlas, which makes the sheets differ.
                       return engine::Color4B{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                              static_cast<uint8_t>(a * 50), 255};
                   });
            std::ofstream(base + ".plist")
                << testing_support::atlasPlist(sheet, {512, 512}, frames);
        }
        engine::FileUtils::getInstance()->setResourceRoot(root_);
        // With "texture" searched first, "common/common.plist" is found as
        // texture/common/common.plist under the root.
        engine::FileUtils::getInstance()->setSearchPaths({"texture", ""});
    }
    ~AtlasFixture() {
        std::error_code ignored;
        // The overload taking an error code does not throw, which a destructor must not do.
        fs::remove_all(root_, ignored);
    }

    // Resolves the names through the shared FileUtils, so the resource root has to point at the
    // fixture's files before this is called.
    static void loadAll() {
        for (const char* atlas : kAtlases) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(atlas) +
                                                                             ".plist");
        }
    }

  private:
    std::string root_;
};

// The files are written on the first call only, so a run that filters out the sprite scene never
// makes them. The resource root is also set only then: a later useGameResources() is not undone by
// calling this again.
AtlasFixture& fixture() {
    static AtlasFixture atlases;
    return atlases;
}

// Empties both caches, so that the next load starts from nothing.
void unloadAll() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAll();
}

// The atlases the game loads at start-up, from the built resource root.
const char* const kGameAtlases[] = {"common/common.plist", "common/christmas.plist",
                                    "common/other.plist", "pot/pot.plist", "help/help.plist"};

void useGameResources() {
    engine::FileUtils::getInstance()->setResourceRoot(ZUBREL_RESOURCE_ROOT);
    engine::FileUtils::getInstance()->setSearchPaths({"texture", ""});
}

void BM_LoadFiveAtlases(benchmark::State& state) {
    useGameResources();
    for (auto _ : state) {
        // Unloading comes first and not last, so each pass starts with empty caches while the
        // final pass leaves its frames in place for the counter below. The unloading is timed as
        // well.
        unloadAll();
        for (const char* atlas : kGameAtlases) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
        }
    }
    state.counters["frames"] = static_cast<double>(engine::SpriteFrameCache::getInstance()->size());
    unloadAll();
}
BENCHMARK(BM_LoadFiveAtlases)->Unit(benchmark::kMillisecond);

// What the GL backend adds when it uploads the sheets: decoding each one once.
void BM_DecodeFiveAtlasSheets(benchmark::State& state) {
    useGameResources();
    // The references keep the textures alive for the whole benchmark, whatever the cache does.
    std::vector<engine::RefPtr<engine::Texture>> sheets;
    for (const char* atlas : kGameAtlases) {
        std::string sheet = atlas;
        // Swaps the last five characters, "plist", for "png" and leaves the dot: "pot/pot.plist"
        // becomes "pot/pot.png".
        sheet.replace(sheet.size() - 5, 5, "png");
        sheets.emplace_back(engine::TextureCache::getInstance()->addImage(sheet));
    }
    double megapixels = 0;
    for (auto _ : state) {
        for (const auto& texture : sheets) {
            // A null texture counts as not decoded, and so ends the benchmark with an error.
            const bool decoded = texture && texture->withPixels([&](const uint8_t* rgba) {
                benchmark::DoNotOptimize(rgba);
            });
            if (!decoded) {
                state.SkipWithError("a sheet did not decode");
                return;
            }
        }
    }
    // The textures need no null check here, as a missing one has already returned from the loop
    // above.
    for (const auto& texture : sheets) {
        megapixels += texture->getPixelsWide() * texture->getPixelsHigh() / 1e6;
    }
    state.counters["megapixels"] = megapixels;
    unloadAll();
}
BENCHMARK(BM_DecodeFiveAtlasSheets)->Unit(benchmark::kMillisecond);

void BM_ThousandSpriteFrame(benchmark::State& state) {
    // The fixture must exist before loadAll(), since its constructor writes the files and points
    // FileUtils at them.
    fixture();
    AtlasFixture::loadAll();
    engine::headless::HeadlessBackend backend;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // Grouped by atlas as screens are; one in ten spins so its quad is re-projected each frame.
    for (int i = 0; i < 1000; ++i) {
        // Each atlas gives 200 sprites in a row, with its 64 frames used in turn: sprite 450 is
        // atlas 2, frame 450 % 64 = 2.
        engine::Sprite* sprite =
            engine::Sprite::createWithSpriteFrameName(frameName(i / 200, i % kFramesPerAtlas));
        // A grid of 36 columns, 20 apart, and 28 rows, 45 apart, so positions run up to 700 across
        // and 1215 up.
        sprite->setPosition(static_cast<float>(i % 36 * 20), static_cast<float>(i / 36 * 45));
        // Runs from 128 to 255, so the cast never wraps and no sprite is fully transparent.
        sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
        if (i % 10 == 0) {
            sprite->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(1.0F, 360.0F)));
        }
        scene->addChild(sprite);
    }
    const double allocationsPerFrame = bench::steadyFrameAllocations(state, backend);
    state.counters["sprites"] = 1000;
    // The renderer belongs to the backend, so its figures are read while that is alive and before
    // the scene is ended.
    state.counters["commands_per_frame"] =
        static_cast<double>(backend.renderer().commands().size());
    state.counters["texture_switches"] = static_cast<double>(backend.renderer().textureSwitches());
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    // The scene ends before the caches are emptied, so no running sprite is still using their
    // frames.
    engine::Director::getInstance()->endScenes();
    unloadAll();
}
BENCHMARK(BM_ThousandSpriteFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
