// Loading a full-screen layout: checking the text alone, and building the whole tree.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/node.h"
#include "engine/text/font_cache.h"
#include "engine/text/label.h"

namespace {

// Debian's fonts-dejavu-core.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A screen the size of the busiest menus: a clipping panel of 10 rows, each a panel with a
// picture placeholder, two texts and a field, plus a two-page page view and a 24-frame
// timeline.
std::string fullScreenLayout() {
    const std::string font = kFont;
    std::string rows;
    for (int i = 0; i < 10; ++i) {
        // Rows are 110 apart and 100 high, so they leave gaps of 10: the first is at 100 and the
        // last at 100 + 9 * 110 = 1090, within the 1200-high panel.
        const std::string y = std::to_string(100 + i * 110);
        // The comma goes before every row but the first, since JSON allows none after the last
        // element. The raw strings are closed and reopened around each spliced value.
        rows += std::string(i ? "," : "") + R"({"type": "panel", "name": "row_)" +
                std::to_string(i) + R"(", "size": [660, 100], "position": [30, )" + y +
                R"(], "layout": {"percentX": 0.05, "marginLeft": 30}, "children": [
            {"type": "node", "name": "icon", "size": [80, 80], "position": [50, 50], "anchor": [0.5, 0.5]},
            {"type": "text", "name": "name", "text": "Player name", "font": ")" +
                font +
                R"(", "fontSize": 30, "position": [120, 70], "opacity": 200},
            {"type": "text", "name": "score", "text": "12345", "font": ")" +
                font +
                R"(", "fontSize": 30, "position": [440, 70], "z": 1, "align": "right"},
            {"type": "text_field", "name": "input", "size": [300, 40], "position": [270, 25],
             "placeholder": "name", "maxLength": 12, "fontSize": 30}]})";
    }
    // The last key is at frame 23, which makes 24 frames counting frame 0. Both pages hold a node
    // named txt_0, so the second track names its node by the path through pv and help_1.
    return R"({"version": 1, "root": {"type": "panel", "name": "Layer", "size": [720, 1280],
        "children": [
          {"type": "panel", "name": "panel", "size": [720, 1200], "clipping": true, "children": [)" +
           rows + R"(]},
          {"type": "page_view", "name": "pv", "size": [720, 300], "position": [0, 980],
           "pages": [{"type": "panel", "name": "help_0", "children": [{"type": "node", "name": "txt_0"}]},
                     {"type": "panel", "name": "help_1", "children": [{"type": "node", "name": "txt_0"}]}]}]},
      "timeline": {"fps": 60, "tracks": [
        {"node": "panel", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 23, "value": 255}]},
        {"node": "pv/help_1/txt_0", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 12, "value": true}]}]}})";
}

void BM_CheckFullScreenLayout(benchmark::State& state) {
    // The text is built before the loop, so only the check is timed.
    const std::string text = fullScreenLayout();
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LayoutLoader::check(text, error));
    }
    // The library wants the total over all iterations, from which it derives bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CheckFullScreenLayout);

void BM_LoadFullScreenLayout(benchmark::State& state) {
    // Messages are dropped while this runs, so writing them out does not count towards the load
    // time.
    engine::setLogSink([](std::string_view) {});
    // The text fields in the layout give a font size but no font file, unlike the texts, so the
    // system font is set to the same file.
    engine::Label::setSystemFontFile(kFont);
    const std::string text = fullScreenLayout();
    for (auto _ : state) {
        engine::Node* root = engine::LayoutLoader::createNodeFromText(text, "cs/bench.csb");
        // Leaving by break and not by return lets the clean-up after the loop run on failure too.
        if (!root) {
            state.SkipWithError("the layout did not build");
            break;
        }
        benchmark::DoNotOptimize(root);
        // Nothing here retains the tree, so draining the pool releases it; without this, one tree
        // per iteration would pile up. Its destruction is therefore part of the measured time, and
        // root must not be used afterwards.
        engine::AutoreleasePool::getInstance()->drain();
    }
    // The font file, the font cache and the log sink outlast this function, so they are reset for
    // whatever runs next in the process.
    engine::Label::setSystemFontFile("");
    engine::FontCache::getInstance()->clear();
    engine::setLogSink({});
}
BENCHMARK(BM_LoadFullScreenLayout);

}  // namespace

BENCHMARK_MAIN();
