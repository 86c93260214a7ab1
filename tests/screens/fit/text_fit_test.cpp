/*
 * Checks the finder of badly fitting texts on small hand-built scenes, then turns it on the game's
 * own screens. In the first half a fixture puts texts on one panel, steps the harness and compares
 * the reported faults with the expected ones. In the second half each combination of catalogued
 * screen, language and width boots its own game, reaches the main scene, opens the screen and
 * searches the live scene. Both halves measure against the director's visible size, so a search
 * has to come after the scene is built and stepped or opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/director/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "tests/screens/fit/screen_catalog.h"
#include "tests/screens/fit/text_fit.h"
#include "tests/support/screen_test.h"

namespace {

using fit_testing::findTextFaults;
using fit_testing::TextFault;

// Asked from the director on each call, because the parameterised cases run at different widths
// and a kept rectangle would go stale.
engine::Rect visibleScreen() {
    return {{0, 0}, engine::Director::getInstance()->getVisibleSize()};
}

// A panel at a known place with one text in it, on an otherwise empty scene.
class TextFitFinder : public testing_support::ScreenTest {
  public:
    TextFitFinder() {
        panel = engine::ui::Layout::create();
        panel->setName("panel");
        panel->setContentSize({200, 60});
        panel->setPosition({100, 100});
        scene()->addChild(panel);
    }

    // The position is the middle of the 200 by 60 panel. Each text gets the same name, so its path
    // in a fault is "panel/label".
    engine::ui::Text* addText(const std::string& string, float size = 30) {
        engine::ui::Text* text = engine::ui::Text::create(string, "font/NotoSans-Bold.ttf", size);
        text->setName("label");
        text->setPosition({100, 30});
        panel->addChild(text);
        return text;
    }

    // Steps before searching, so that texts changed since the last call are measured as they now
    // stand.
    std::vector<TextFault> faults() {
        harness().step();
        return findTextFaults(scene(), visibleScreen());
    }

    engine::ui::Layout* panel = nullptr;
};

TEST_F(TextFitFinder, ATextInsideItsPanelPassesAndOneWiderThanThePanelIsReported) {
    addText("Hello");
    // The second call belongs to the failure message and runs only when the expectation fails.
    EXPECT_TRUE(faults().empty()) << fit_testing::report(faults());

    panel->removeAllChildren();
    addText("Hello, a greeting far too long for its panel");
    const std::vector<TextFault> found = faults();
    // It reaches past the screen's edges as well.
    ASSERT_EQ(found.size(), 2U) << fit_testing::report(found);
    // One text gives one fault for each box it leaves, the panel before the screen, so the two
    // indices are not interchangeable.
    EXPECT_EQ(found[1].problem, "spills over the screen");
    EXPECT_EQ(found[0].path, "panel/label");
    EXPECT_EQ(found[0].problem, "spills over its parent panel");
    EXPECT_GT(found[0].ink.size.width, 200);
    EXPECT_EQ(found[0].box.size.width, 200);
}

TEST_F(TextFitFinder, FixedAreasButtonsMissingGlyphsAndClippingAreChecked) {
    struct Case {
        const char* what;
        // Works on the fixture through its base type, so addText and panel have to be public: the
        // derived test class could not reach protected members through such a reference.
        std::function<void(TextFitFinder&)> build;
        std::string problem;
    };
    const Case cases[] = {
        {"three lines in a one-line area",
         [](TextFitFinder& t) {
             engine::ui::Text* text = t.addText("one two three", 30);
             text->ignoreContentAdaptWithSize(false);
             // A height of 40 has room for one line at size 30, but not for a second.
             text->setContentSize({150, 40});
         },
         "spills over its text area"},
        {"a word wider than its area",
         [](TextFitFinder& t) {
             engine::ui::Text* text = t.addText("Hello", 30);
             // Fixes a width of 40, less than "Hello" needs at size 30, so the word itself has to
             // break.
             text->setTextAreaSize({40, 0});
         },
         "a word is split across lines: its area is too narrow"},
        {"a title wider than its button",
         [](TextFitFinder& t) {
             auto* button = engine::ui::Button::create();
             button->setName("button");
             // The title has to stay in this 60 wide button, although the panel around it is 200
             // wide.
             button->setContentSize({60, 40});
             button->setPosition({100, 30});
             button->setTitleFontName("font/NotoSans-Bold.ttf");
             button->setTitleText("A long title");
             t.panel->addChild(button);
         },
         "spills over its button"},
        {"a character no font has", [](TextFitFinder& t) { t.addText("A\xee\x80\x80"); },
         "1 characters have no glyph in font/NotoSans-Bold.ttf"},
        {"a text half out of a clipping panel",
         [](TextFitFinder& t) {
             t.panel->setClippingEnabled(true);
             // 200 is the panel's right edge, so the text straddles the clipping line. Wholly
             // outside, it would count as another page and be skipped.
             t.addText("Hello")->setPositionX(200);
         },
         "spills over the clipping of panel"},
    };
    for (const Case& c : cases) {
        // The cases share one panel, so texts and clipping are reset and no case depends on the
        // one before.
        panel->removeAllChildren();
        panel->setClippingEnabled(false);
        c.build(*this);
        const std::vector<TextFault> found = faults();
        // Looks for the expected problem among all that were found, since one text can leave
        // several boxes at once.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                [&](const TextFault& f) { return f.problem == c.problem; }))
            << c.what << "\n"
            << fit_testing::report(found);
    }
}

TEST_F(TextFitFinder, HiddenTextsAndTextsOnAnotherPageAreNotLookedAt) {
    panel->setClippingEnabled(true);
    // This text is reported when shown in place, so only its being out of view can keep the list
    // empty. At 900 it lies wholly beyond the 200 wide clipping panel; the next two are hidden and
    // fully transparent.
    addText("Hello, a greeting far too long for its panel")->setPositionX(900);
    addText("Hello, a greeting far too long for its panel")->setVisible(false);
    addText("Hello, a greeting far too long for its panel")->setOpacity(0);
    EXPECT_TRUE(faults().empty()) << fit_testing::report(faults());
}

// The interface languages, each with a device language that selects it.
struct Language {
    // Serves only the test names and failure messages; the game is started with the device
    // language.
    const char* code;
    const char* device;
};
const Language kLanguages[] = {
    {"en", "en"}, {"zh", "zh-CN"}, {"ja", "ja"},     {"ar", "ar"}, {"fr", "fr"},
    {"ge", "de"}, {"it", "it"},    {"ko", "ko"},     {"po", "pt"}, {"ru", "ru"},
    {"sp", "es"}, {"th", "th"},    {"tzh", "zh-TW"}, {"pl", "pl"}, {"tr", "tr"},
};

// Screens from the narrowest phones (19.5:9) through the design width to tablets (3:4).
const float kWidths[] = {591, 720, 960};

class ScreenTexts : public ::testing::TestWithParam<std::tuple<std::string, Language, float>> {};

// In every language and at every width no text's ink leaves its box and no button or text
// leaves the screen.
TEST_P(ScreenTexts, EveryVisibleTextFitsItsBox) {
    const auto& [screen, language, width] = GetParam();
    const fit_testing::ScreenCase& c = fit_testing::screenCase(screen);
    // Declared before the game, so it is destroyed after the game that was given it.
    testing_support::TempDir data;
    // The height stays at 1280, so the width alone sets the shape: 960 gives 3:4 and 591 about
    // 9:19.5.
    testing_support::GameBoot game(data, language.device, c.menu, {width, 1280});
    ASSERT_TRUE(game.reachMainScene());
    c.open(game);
    const std::string where =
        screen + " in " + language.code + " at " + std::to_string(static_cast<int>(width));
    const std::vector<TextFault> faults = findTextFaults(game.harness().scene(), visibleScreen());
    EXPECT_TRUE(faults.empty()) << where << ":\n" << fit_testing::report(faults);
    const auto outside =
        fit_testing::findOffScreenControls(game.harness().scene(), visibleScreen());
    std::string lines;
    for (const auto& control : outside) {
        lines += control.path + ": " + fit_testing::describe(control.bounds) + "\n";
    }
    EXPECT_TRUE(outside.empty()) << where << ", off screen:\n" << lines;
    // Read last, so the log covers booting and opening the screen too.
    EXPECT_FALSE(game.harness().log().contains("text too long to draw"));
}

INSTANTIATE_TEST_SUITE_P(AllScreensAllLanguages, ScreenTexts,
                         ::testing::Combine(::testing::ValuesIn(fit_testing::screenCaseNames()),
                                            ::testing::ValuesIn(kLanguages),
                                            ::testing::ValuesIn(kWidths)),
                         [](const ::testing::TestParamInfo<ScreenTexts::ParamType>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the code is used and not a device language such as
                             // "zh-CN". German at the narrowest width ends in "_ge_591".
                             return std::get<0>(param.param) + "_" + std::get<1>(param.param).code +
                                    "_" +
                                    std::to_string(static_cast<int>(std::get<2>(param.param)));
                         });

}  // namespace
