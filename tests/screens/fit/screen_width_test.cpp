/*
 * Boots the game at several screen widths and checks that each catalog screen keeps its controls
 * and texts in view and fills the screen behind them. Every run has its own data directory and
 * game, reaches the main scene, opens the case and then reads the node tree and the draw commands.
 * A second test looks only at the pictures of the round's HUD.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backends/headless/recording_renderer.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "tests/screens/fit/screen_catalog.h"
#include "tests/screens/fit/text_fit.h"

namespace {

using engine::headless::RenderCommand;

// Whether an opaque draw of the last frame covers the whole screen: a background with no bars
// beside it.
bool somethingOpaqueCovers(const std::vector<RenderCommand>& commands, engine::Rect screen) {
    // A single draw has to cover the screen by itself, with a pixel of slack at each edge: at 591
    // wide, one from x 1 to 590 still counts. Opacity is judged by the draw's first colour.
    return std::any_of(commands.begin(), commands.end(), [&](const RenderCommand& c) {
        return c.kind == RenderCommand::Kind::Triangles && c.firstColor.a == 255 &&
               c.bounds.minX() <= screen.minX() + 1 && c.bounds.maxX() >= screen.maxX() - 1 &&
               c.bounds.minY() <= screen.minY() + 1 && c.bounds.maxY() >= screen.maxY() - 1;
    });
}

// Screens from the narrowest phones (19.5:9) through the design width to tablets (3:4).
const float kWidths[] = {591, 720, 960};

class ScreenWidths : public ::testing::TestWithParam<std::tuple<std::string, float>> {};

TEST_P(ScreenWidths, EveryControlIsOnScreenAndTheBackgroundCoversIt) {
    const auto& [screen, width] = GetParam();
    // Looked up before the boot, because the case decides which menu state the game starts in.
    const fit_testing::ScreenCase& c = fit_testing::screenCase(screen);
    // Declared before the game so that it is destroyed after it, and the directory outlasts its
    // user.
    testing_support::TempDir data;
    testing_support::GameBoot game(data, "en", c.menu, {width, 1280});
    ASSERT_TRUE(game.reachMainScene());
    c.open(game);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Stops the test if the game did not take the requested width, as the checks below would then
    // measure another screen.
    ASSERT_FLOAT_EQ(visible.width, width);
    const engine::Rect bounds{{0, 0}, visible};
    engine::Node* root = game.harness().scene();

    // Gathers all the controls that are out before judging, so one failure names them all.
    const auto outside = fit_testing::findOffScreenControls(root, bounds);
    std::string lines;
    for (const auto& control : outside) {
        lines += control.path + ": " + fit_testing::describe(control.bounds) + "\n";
    }
    EXPECT_TRUE(outside.empty()) << screen << " at " << width << " wide, off screen:\n" << lines;

    const auto faults = fit_testing::findTextFaults(root, bounds);
    EXPECT_TRUE(faults.empty()) << screen << " at " << width << " wide:\n"
                                << fit_testing::report(faults);

    // Reads what the last frame drew, so it depends on the recipe having stepped the game.
    EXPECT_TRUE(somethingOpaqueCovers(game.harness().renderer().commands(), bounds))
        << screen << " at " << width << " wide shows bars beside its background";
}

// The coin and energy bars need the whole design width: narrower screens must not cut the
// coin or the energy's plus at their edges.
TEST(HudStrip, BarsAndIconsStayWholeOnEveryWidth) {
    for (const float width : kWidths) {
        testing_support::TempDir data;
        // The menu state is written here and not read from the case, so it has to match the one
        // `round_energy` asks for.
        testing_support::GameBoot game(data, "en", testing_support::GameBoot::Menu::Left,
                                       {width, 1280});
        ASSERT_TRUE(game.reachMainScene());
        fit_testing::screenCase("round_energy").open(game);
        engine::Scene* scene = game.harness().scene();
        auto* round = scene && !scene->getChildren().empty()
                          ? dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front())
                          : nullptr;
        // A failure here ends the whole test, while the expectation below lets the remaining
        // widths run.
        ASSERT_TRUE(round && round->getHudLayer());
        const engine::Rect bounds{{0, 0}, engine::Director::getInstance()->getVisibleSize()};
        std::string lines;
        // Starts from the HUD's root, so pictures elsewhere in the round may run past the edges.
        for (const auto& picture :
             fit_testing::findCutPictures(round->getHudLayer()->getRoot(), bounds)) {
            lines += picture.path + ": " + fit_testing::describe(picture.bounds) + "\n";
        }
        EXPECT_TRUE(lines.empty()) << "at " << width << " wide, cut:\n" << lines;
    }
}

INSTANTIATE_TEST_SUITE_P(AllScreensThreeWidths, ScreenWidths,
                         ::testing::Combine(::testing::ValuesIn(fit_testing::screenCaseNames()),
                                            ::testing::ValuesIn(kWidths)),
                         [](const ::testing::TestParamInfo<ScreenWidths::ParamType>& param) {
                             // Gives names such as `menu_591`; the cast drops the decimals, as a
                             // dot is not allowed in a test name.
                             return std::get<0>(param.param) + "_" +
                                    std::to_string(static_cast<int>(std::get<1>(param.param)));
                         });

}  // namespace
