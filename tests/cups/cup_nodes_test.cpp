// The glass nodes in a headless scene: a held touch fills the source, the pour controller
// pours it into each shape and the verdict arrives once; what clips what when drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cups/cup_circle.h"
#include "cups/cup_rectangle.h"
#include "cups/cup_trapezoid.h"
#include "cups/cup_triangle_goblet.h"
#include "cups/swap_controller.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/texture.h"
#include "engine/text/label.h"
#include "tests/cups/cup_scene.h"

namespace {

using engine::headless::RenderCommand;

// Keeps the callbacks in order, so a test can compare the whole sequence and notice a repeated or
// missing one. The area and the seconds stay 0 unless the fill finishes.
struct FillRecorder : FillCupDelegate {
    void onTouchCupStarted() override { events.push_back("touch"); }
    void onFillCupStarted() override { events.push_back("started"); }
    void onFillCupCancelled() override { events.push_back("cancelled"); }
    void onFillCupFinished(float a, float s, Cup*) override {
        events.push_back("finished");
        area = a;
        seconds = s;
    }
    std::vector<std::string> events;
    float area = 0;
    float seconds = 0;
};

// Stores every verdict instead of the last one, so that a second verdict for the same pour shows
// up in the count.
struct VerdictRecorder : SwapControllerDelegate {
    void onSwapFinished(SwapResult result) override { results.push_back(result); }
    std::vector<SwapResult> results;
};

// One clip of a drawn frame: its threshold, whether its mask was the rendered outline, and
// the colours of the first batches drawn inside it.
struct Clip {
    float threshold = 0;
    bool maskIsRenderedOutline = false;
    std::vector<engine::Color4B> content;
};

// Replays the command list with a stack of open clips. Triangles between the begin and end of a
// mask describe the mask, and those from there to the pop are content. With nested clips a batch
// is credited to the innermost one only, and batches outside any clip are ignored.
std::vector<Clip> clipsOf(const std::vector<RenderCommand>& commands) {
    std::vector<Clip> clips;
    // Holds indices and not pointers, because push_back may move the elements of clips.
    std::vector<std::size_t> open;
    bool inMask = false;
    for (const RenderCommand& c : commands) {
        switch (c.kind) {
            case RenderCommand::Kind::BeginStencilMask:
                clips.push_back({c.alphaThreshold, false, {}});
                open.push_back(clips.size() - 1);
                inMask = true;
                break;
            case RenderCommand::Kind::EndStencilMask:
                inMask = false;
                break;
            case RenderCommand::Kind::PopStencil:
                open.pop_back();
                break;
            case RenderCommand::Kind::Triangles:
                if (open.empty()) {
                    break;
                }
                if (inMask) {
                    // Each batch of a mask overwrites this, so the last one decides.
                    clips[open.back()].maskIsRenderedOutline =
                        c.texture && c.texture->getPath() == "render-texture";
                } else {
                    clips[open.back()].content.push_back(c.firstColor);
                }
                break;
            default:
                break;
        }
    }
    return clips;
}

// The threshold is compared exactly, so callers must pass the same float that the node sets, such
// as 0.2F and not 0.2.
bool hasClip(const std::vector<Clip>& clips, float threshold, bool rendered,
             engine::Color4B colour) {
    for (const Clip& clip : clips) {
        if (clip.threshold == threshold && clip.maskIsRenderedOutline == rendered) {
            for (engine::Color4B c : clip.content) {
                if (c == colour) {
                    return true;
                }
            }
        }
    }
    return false;
}

using TargetFactory = std::function<Cup*(zubrel::Drink*)>;

struct Shape {
    const char* name;
    TargetFactory make;
};

const Shape kShapes[] = {
    {"rectangle", [](zubrel::Drink* d) { return CupRectangle::create(200, 250, d, 170, false); }},
    {"barrier",
     [](zubrel::Drink* d) { return CupRectangle::create(210, 400, d, true, false, false, 3); }},
    {"trapezoid", [](zubrel::Drink* d) { return CupTrapezoid::create(150, 250, d, 180, false); }},
    {"circle", [](zubrel::Drink* d) { return CupCircle::create(200, 300, 60, d, 200.5F, false); }},
    {"goblet",
     [](zubrel::Drink* d) { return CupTriangleGoblet::create(260, 300, 80, d, 220, false); }},
};

class CupNodes : public cups_testing::CupScene {
  protected:
    CupRectangle* addSource() {
        CupRectangle* source = CupRectangle::create(210, 370, drink(), false, false, true, 0);
        scene->addChild(source);
        source->setInitPosition({250, 300});
        source->startTouch();
        source->setDelegate(&fills);
        return source;
    }
    // The source is given a pointer to this recorder, so tests clear it by assigning {} and the
    // pointer stays good.
    FillRecorder fills;
};

TEST_F(CupNodes, AHeldTouchFillsTheSourceAndEachShapeJudgesThePourOnce) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Seeded again for each shape, so that whatever a glass draws from lrand48 does not depend
        // on the shapes tried before it.
        srand48(7);
        fills = {};
        // Takes away the glasses of the previous shape, whose source could otherwise claim the
        // touch.
        scene->removeAllChildren();
        CupRectangle* source = addSource();
        Cup* target = shape.make(drink());
        ASSERT_NE(target, nullptr) << harness.log().text();
        scene->addChild(target);
        target->setInitPosition({600, 300});

        audio.clearCalls();
        harness.hold({360, 640}, 0.9);
        ASSERT_EQ(fills.events, (std::vector<std::string>{"touch", "started", "finished"}));
        // The water sound loops while the finger is down.
        EXPECT_EQ(audio.calls().back().op, "stopAllEffects");
        EXPECT_EQ(audio.loopingEffects().size(), 0U);
        // The release has already stopped the sound, so the call history is the one place left
        // that shows it was looping: args[0] is 1 in that call.
        bool looped = false;
        for (const engine::AudioCall& call : audio.calls()) {
            looped |=
                call.op == "playEffect" && call.file == "audio/water.mp3" && call.args[0] == 1;
        }
        EXPECT_TRUE(looped);
        EXPECT_FLOAT_EQ(fills.area, source->getAreaTotal());
        // The area follows the wall-clock hold: 210 x 370 fills in 2.3 s after the delay.
        const float expected = (fills.seconds * 1000 - 200) * 210 * 370 / 2300;
        // A hold of 0.9 s gives (900 - 200) x 77700 / 2300, about 23648. One millisecond is worth
        // about 34 units, so a tolerance of 40 allows an error of little more than one
        // millisecond.
        EXPECT_NEAR(fills.area, expected, 40);

        VerdictRecorder verdicts;
        SwapController* pour = SwapController::create();
        scene->addChild(pour);
        pour->setDelegate(&verdicts);
        pour->startSwap(source, target, fills.seconds);
        // The pour is given as many seconds as the hold took. The extra quarter second lets the
        // verdict arrive and would also expose a second one.
        harness.step(fills.seconds + 0.25);
        ASSERT_EQ(verdicts.results.size(), 1U);
        EXPECT_EQ(verdicts.results[0], target->computeResult(fills.area));
        EXPECT_FALSE(source->getDrinkClip()->isVisible());

        // The glass shows through its rendered outline; the drink through its own stencil.
        const std::vector<Clip> clips = clipsOf(harness.renderer().commands());
        EXPECT_TRUE(hasClip(clips, 0.2F, true, {255, 255, 255, 178}));
        const engine::Color4B orange = drink()->getColor();
        // The drink may be drawn in its full colour or with the alpha of 178 that the glass has,
        // so either one is accepted below.
        const engine::Color4B tinted{orange.r, orange.g, orange.b, 178};
        EXPECT_TRUE(hasClip(clips, 1, false, orange) || hasClip(clips, 1, false, tinted));
        EXPECT_TRUE(harness.renderer().balanced());
    }
}

TEST_F(CupNodes, ARightSizedPourOverTheRimShowsTheSmallBulgeAndIsPerfect) {
    CupTrapezoid* target = CupTrapezoid::create(100, 200, drink(), 120, false);
    scene->addChild(target);
    const float area = 28520 + 10 * 185.2F;
    // The whole pour and its duration must be announced before a frame is asked for. The area is
    // 28520 + 1852 = 30372, and the frame at second 1 of 1 is the end of the pour.
    target->initOverflow(area, 1);
    target->fillBySwap(area, 1);
    EXPECT_TRUE(target->getSpill().smallBulge()->isVisible());
    EXPECT_FALSE(target->getSpill().bigBulge()->isVisible());
    EXPECT_EQ(target->computeResult(area), SwapResult::Perfect);
}

TEST_F(CupNodes, AHoldOfExactly200MsCancelsAndAFullCupEndsOnce) {
    CupRectangle* source = addSource();
    harness.touchDown({100, 100});
    harness.step();
    const engine::WallTime began = engine::clock().wallTime();
    harness.clock().setUnixTime(began.seconds, began.microseconds + 200000);
    // The time step is 0, so the length of the hold can come only from the wall clock, which now
    // stands 200 ms after `began`. That value itself still counts as too short.
    source->fillByTouch(0);
    // Ends the touch by hand while the clock stands at the limit. The touchUp that follows must
    // not add a second "cancelled".
    source->onTouchEnded(nullptr, nullptr);
    harness.touchUp({100, 100});
    harness.step();
    EXPECT_EQ(fills.events, (std::vector<std::string>{"touch", "cancelled"}));
    EXPECT_EQ(source->getAreaTotal(), 0);

    fills = {};
    // The glass is full after 200 + 2300 ms = 2.5 s, so this hold runs past capacity and the
    // release at 3 s must not report a second finish.
    harness.hold({100, 100}, 3.0);
    EXPECT_EQ(fills.events, (std::vector<std::string>{"touch", "started", "finished"}));
    EXPECT_FLOAT_EQ(fills.area, source->getAreaTotalMax());
    // The hold time is the moment of capacity, not of the release.
    EXPECT_NEAR(fills.seconds, 2.5, 0.05);
}

TEST_F(CupNodes, WithTouchesDisabledATouchIsNeitherClaimedNorSwallowed) {
    CupRectangle* source = addSource();
    // Switched off after addSource has already called startTouch, so the flag alone has to keep
    // the glass from taking the touch.
    source->setTouchStateEnabled(false);
    int below = 0;
    // Attached to the scene, which lies behind its child glass in scene graph order, so it is
    // called only if the glass lets the touch through.
    engine::EventListenerTouchOneByOne* lower = engine::EventListenerTouchOneByOne::create();
    lower->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        lower, scene);
    harness.hold({100, 100}, 0.5);
    EXPECT_TRUE(fills.events.empty());
    EXPECT_EQ(below, 1);
}

}  // namespace

namespace {

// The word of a glass's fill hint, and the hint node holding it.
engine::Label* hintWord(const Cup& cup, engine::Node*& hint) {
    // Set even when the search fails: null if the glass has no hint, otherwise the hint node,
    // although it may hold no label.
    hint = cup.getChildByName("SuccessText");
    if (!hint) {
        return nullptr;
    }
    for (engine::Node* child : hint->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(CupNodes, TheFillHintStaysInsideANarrowGlassAndGoesOnceThePourReachesIt) {
    for (const int width : {100, 160, 210}) {
        CupTrapezoid* target = CupTrapezoid::create(width, 250, drink(), 150, false);
        ASSERT_NE(target, nullptr);
        scene->addChild(target);
        target->showSuccessHint();
        engine::Node* hint = nullptr;
        engine::Label* word = hintWord(*target, hint);
        ASSERT_NE(word, nullptr) << width;
        // The glass's interior runs from -width to 0; the word's ink stays within its walls.
        const engine::Rect ink = word->getGlyphBounds();
        // The ink box is relative to the word, the word to the hint and the hint to the glass, so
        // the three are added to compare with the walls.
        const float left = hint->getPositionX() + word->getPositionX() + ink.minX();
        const float right = hint->getPositionX() + word->getPositionX() + ink.maxX();
        EXPECT_GE(left, -static_cast<float>(width)) << width;
        EXPECT_LE(right, 0.0F) << width;
        // The word has to fit by its size, not by being broken across lines.
        EXPECT_EQ(word->getSplitWordCount(), 0U) << width;

        EXPECT_TRUE(hint->isVisible());
        // For a width of 100 the pour is 28000. At half time 14000 is in the glass and the hint
        // stays, and at the end the full amount has passed the line and hides it.
        const float belowTheLine = 140.0F * static_cast<float>(width);
        target->initOverflow(belowTheLine * 2, 1);
        target->fillBySwap(belowTheLine, 0.5F);
        EXPECT_TRUE(hint->isVisible()) << width;
        target->fillBySwap(belowTheLine * 2, 1);
        EXPECT_FALSE(hint->isVisible()) << width;
        // Comes last in the round, since the glass, its hint and the word may be gone once the
        // scene lets go of them.
        target->removeFromParent();
    }
}
