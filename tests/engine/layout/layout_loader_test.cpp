/*
 * Feeds JSON layouts to LayoutLoader and checks the node trees, log messages and timelines that
 * come back. A failed load returns null and leaves its reason in the harness log, so the failure
 * tests look at both. The tree and the timeline are built by separate calls, even from the same
 * text, and meet only when the timeline is run as an action on the tree's root. Time moves only
 * through harness.step(), which makes the animated values exact. The later tests reuse the sprite
 * tests' atlas fixture for node types that need pictures and fonts.
 */
#include "engine/layout/layout_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/timeline_action.h"
#include "engine/particles/particle_presets.h"
#include "engine/particles/particle_system_quad.h"
#include "engine/resources/file_utils.h"
#include "engine/sprites/sprite.h"
#include "engine/text/font_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "tests/engine/sprites/atlas_fixture.h"
#include "tests/engine/text/test_fonts.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;
using testing_support::Harness;

// A small screen: a clipping panel with a percent-placed child, a page view with two pages,
// a text field and a table placeholder.
const char* const kScreen = R"({
  "version": 1,
  "root": {
    "type": "node", "name": "Layer", "size": [720, 1280],
    "children": [
      {"type": "panel", "name": "panel", "size": [400, 300], "position": [160, 500],
       "clipping": true, "opacity": 200, "z": 2,
       "children": [
         {"type": "node", "name": "ok", "size": [40, 20], "anchor": [0.5, 0.5],
          "layout": {"percentX": 0.5, "marginTop": 10}},
         {"type": "text_field", "name": "enter_code", "maxLength": 8, "text": "0123456789",
          "placeholder": "code", "placeholderColor": [0, 0, 0, 128], "touchEnabled": false}
       ]},
      {"type": "page_view", "name": "pv", "size": [200, 100], "scrollThreshold": 20,
       "pages": [
         {"type": "panel", "name": "help_0", "children": [{"type": "node", "name": "txt_0"}]},
         {"type": "panel", "name": "help_1", "children": [{"type": "node", "name": "txt_0"}]}
       ]},
      {"type": "table", "name": "list", "size": [300, 600], "visible": false, "z": -1}
    ]
  }
})";

// Checks one value for most kinds of property in kScreen, so a property that is parsed but never
// applied to its node shows up here.
TEST(LayoutLoader, BuildsTheTreeWithItsProperties) {
    Harness harness;
    Node* root = LayoutLoader::createNodeFromText(kScreen, "cs/screen.csb");
    // A fatal assertion, because the lines below dereference root; the log text explains a null
    // result.
    ASSERT_NE(root, nullptr) << harness.log().text();
    EXPECT_EQ(root->getName(), "Layer");
    EXPECT_EQ(root->getContentSize(), (Size{720, 1280}));

    auto* panel = dynamic_cast<ui::Layout*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());
    // kScreen gives the panel no anchor, so this pins the panel's default.
    EXPECT_EQ(panel->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    // The child sets no opacity of its own; the 200 it displays is the panel's.
    EXPECT_EQ(panel->getChildByName("ok")->getDisplayedOpacity(), 200) << "opacity cascades";
    // The panel is 400 x 300 and the child 40 x 20 with a centred anchor. percentX 0.5 gives x =
    // 0.5 * 400 = 200. marginTop 10 is measured from the panel's top edge to the child's top edge,
    // so y = 300 - 10 - 20 / 2 = 280.
    EXPECT_EQ(panel->getChildByName("ok")->getPosition(), (Vec2{200, 280}));

    auto* field = dynamic_cast<ui::TextField*>(root->getChildByPath("panel/enter_code"));
    ASSERT_NE(field, nullptr);
    // The ten characters in the JSON are cut to maxLength, 8, so the limit also holds for text set
    // by the layout and not just for typed text.
    EXPECT_EQ(field->getString(), "01234567");
    EXPECT_EQ(field->getPlaceHolderColor(), (Color4B{0, 0, 0, 128}));
    EXPECT_FALSE(field->isTouchEnabled());

    auto* pages = dynamic_cast<ui::PageView*>(root->getChildByName("pv"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getItems().size(), 2U);
    EXPECT_EQ(pages->getCustomScrollThreshold(), 20);
    // Both pages contain a node called txt_0, so the path must go through the page's name to pick
    // one. Comparing its parent with item 1 also shows that pages keep the order of the JSON
    // array.
    EXPECT_EQ(root->getChildByPath("pv/help_1/txt_0")->getParent(), pages->getItem(1));

    // The table is last in the JSON but has z -1, while "pv" has no z and the panel has 2. It
    // therefore has to be moved to the front of the child list.
    Node* list = root->getChildByName("list");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(root->getChildren().front(), list) << "z -1 draws first";
}

// A layout that must be refused, with a fragment of the log text it must cause. The message is
// searched for as a substring, so a case may leave out the "layout cs/bad.csb:" prefix.
struct BadLayout {
    std::string json;
    std::string message;
};

// Pins the form of the error location. Names are joined with "/" and leave out the root, a node
// without a name appears as "#" and its index, the root itself is "(root)", and a problem outside
// the tree is "(file)" or a place in the timeline.
TEST(LayoutLoader, ErrorsNameTheFileTheNodePathAndTheProblem) {
    // Indexes count from 0: "#1" is the second child, the one of type "widget". Lines and columns
    // of a syntax error count from 1: in the last case the stray "}" is the eleventh character of
    // the second line, after one space, "root" in its quotes, a colon, a space and "[".
    const std::vector<BadLayout> cases = {
        {R"({"version": 1, "root": {"type": "node", "children": [
            {"type": "panel", "name": "panel", "children": [
              {"type": "button", "name": "btn_ok", "size": [10]}]}]}})",
         R"(layout cs/bad.csb: panel/btn_ok: "size" must be [x, y])"},
        {R"({"version": 1, "root": {"type": "node", "children": [
            {"type": "node"}, {"type": "widget"}]}})",
         "layout cs/bad.csb: #1: \"type\" must be one of"},
        {R"({"version": 1, "root": {"type": "node", "clipping": true}})",
         R"(layout cs/bad.csb: (root): "clipping" is not a property of node)"},
        {R"({"version": 1, "root": {"type": "node", "children": [
            {"type": "node", "name": "a", "layout": {"percentX": 1}}]}})",
         R"(a: "layout" needs a panel or page view as parent)"},
        {R"({"version": 1, "root": {"type": "page_view", "pages": [{"type": "node", "name": "p"}]}})",
         "p: a page must be a panel"},
        {R"({"version": 1, "root": {"type": "node", "opacity": 300}})",
         R"((root): "opacity" must be an integer from 0 to 255)"},
        {R"({"version": 1, "root": {"type": "node"}, "timeline": {"fps": 60, "tracks": [
            {"node": "panel/missing", "property": "opacity", "keys": [{"frame": 0, "value": 1}]}]}})",
         R"(timeline/tracks[0]: no node at "panel/missing")"},
        {R"({"version": 2, "root": {"type": "node"}})", R"((file): "version" must be 1)"},
        {"{\"version\": 1,\n \"root\": [}", "layout cs/bad.csb: line 2, column 11:"},
    };
    // A Harness for each case, so a message is looked for in the log of the load that should have
    // caused it.
    for (const auto& c : cases) {
        Harness harness;
        EXPECT_EQ(LayoutLoader::createNodeFromText(c.json, "cs/bad.csb"), nullptr) << c.message;
        EXPECT_TRUE(harness.log().contains(c.message)) << harness.log().text();
    }
}

// Compares the number of live Ref objects before and after a load that fails halfway, to show that
// the nodes already built are given up too.
TEST(LayoutLoader, NothingOfAFailedTreeSurvives) {
    Harness harness;
    // One frame first, so that what the harness itself still has to settle or release does not
    // distort the baseline.
    harness.step();
    const long before = Ref::liveObjects();
    // Well-formed, but the last node's picture does not exist: found only while building.
    const char* json = R"({"version": 1, "root": {"type": "panel", "children": [
        {"type": "panel", "children": [{"type": "node"}, {"type": "text_field"}]},
        {"type": "panel", "name": "panel", "children": [
          {"type": "sprite", "name": "coin", "image": "missing/coin.png"}]}]}})";
    // The sprite comes last in document order, after a sibling panel with two children, so there
    // are finished nodes to clean up when its picture turns out to be absent.
    EXPECT_EQ(LayoutLoader::createNodeFromText(json, "cs/half.csb"), nullptr);
    EXPECT_TRUE(harness.log().contains(
        R"(layout cs/half.csb: panel/coin: picture "missing/coin.png" not found)"))
        << harness.log().text();
    // A frame passes before counting again, so objects whose release is deferred to the end of a
    // frame are gone by then.
    harness.step();
    EXPECT_EQ(Ref::liveObjects(), before);
}

// Loads the same JSON three times: before its preset is registered, after, and under a new
// Harness. Only the middle load may succeed.
TEST(LayoutLoader, ParticlesComeFromTheRegisteredPresetsUntilTheProcessResets) {
    const char* json = R"({"version": 1, "root": {"type": "particle", "preset": "sparks"}})";
    {
        // The inner scope destroys this Harness before the next one is made, so two never overlap.
        Harness harness;
        EXPECT_EQ(LayoutLoader::createNodeFromText(json, "cs/sparks.csb"), nullptr);
        EXPECT_TRUE(harness.log().contains(R"(particle preset "sparks" cannot be made)"))
            << harness.log().text();

        // The factory sets a life of 7 as a marker; finding it on the loaded node proves that this
        // function made the node.
        engine::registerParticlePreset("sparks", [] {
            ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(3);
            p->setLife(7);
            return p;
        });
        auto* sparks =
            dynamic_cast<ParticleSystemQuad*>(LayoutLoader::createNodeFromText(json, "cs/s.csb"));
        ASSERT_NE(sparks, nullptr);
        EXPECT_FLOAT_EQ(sparks->getLife(), 7);
    }
    Harness next;
    EXPECT_EQ(LayoutLoader::createNodeFromText(json, "cs/sparks.csb"), nullptr)
        << "a reset forgets what the game registered";
    // The control for the check above: "snow" was never registered in this test, yet it loads
    // after the reset, so a reset must drop the added presets without dropping this one.
    const char* snow = R"({"version": 1, "root": {"type": "particle", "preset": "snow"}})";
    EXPECT_NE(LayoutLoader::createNodeFromText(snow, "cs/snow.csb"), nullptr)
        << "the engine's own preset stays";
}

// Covers the entry points that take a file name instead of text. A file that does not exist and a
// file without a timeline both give null, and only the log tells them apart.
TEST(LayoutLoader, ReadsFilesThroughTheSearchPaths) {
    // Declared first, hence destroyed last: the directory is still there while the Harness shuts
    // down.
    testing_support::TempDir dir;
    dir.write("cs/main.csb", kScreen);
    // The root and search paths are set before the Harness is made, and the loads below depend on
    // them staying in force.
    FileUtils::getInstance()->setResourceRoot(dir.path());
    FileUtils::getInstance()->setSearchPaths({""});
    Harness harness;
    EXPECT_NE(LayoutLoader::createNode("cs/main.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::createNode("cs/none.csb"), nullptr);
    EXPECT_TRUE(harness.log().contains("layout cs/none.csb: the file does not exist"));
    // The same file loaded as a tree just above, so the null here is about its lacking a
    // "timeline" entry and not about reading it.
    EXPECT_EQ(LayoutLoader::createTimeline("cs/main.csb"), nullptr);
    EXPECT_TRUE(harness.log().contains("layout cs/main.csb: the file has no timeline"));
}

// 24 frames at 60 fps: "coin" fades in over frames 0..12 and shows from frame 6.
const char* const kAnimated = R"({
  "version": 1,
  "root": {"type": "node", "children": [{"type": "node", "name": "coin", "visible": false}]},
  "timeline": {"fps": 60, "tracks": [
    {"node": "coin", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 12, "value": 240}]},
    {"node": "coin", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 6, "value": true}]},
    {"node": "", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 23, "value": [230, 0]}]}
  ]}
})";

// Follows one play from the first frame to past the last: start values, a point between keys, the
// clamp at the end, and silence afterwards.
TEST(LayoutTimeline, PlaysItsRangeOnceAndStopsAtTheEnd) {
    Harness harness;
    Scene* scene = harness.runEmptyScene();
    Node* root = LayoutLoader::createNodeFromText(kAnimated, "cs/coinget.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    TimelineAction* timeline = LayoutLoader::createTimelineFromText(kAnimated, "cs/coinget.csb");
    ASSERT_NE(timeline, nullptr);
    // The action is started before a range is chosen here; the loop test below does it the other
    // way round, so both orders have to work.
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 23, false);
    Node* coin = root->getChildByName("coin");
    // No step has run since gotoFrameAndPlay(), so that call must apply frame 0 itself. Otherwise
    // the coin would show for a moment with the values from its layout.
    EXPECT_EQ(coin->getOpacity(), 0);
    EXPECT_FALSE(coin->isVisible());

    // Eight frames of 1/64 s are 7.5 timeline frames at 60 fps: 7.5 / 12 of the fade.
    harness.step(8.0 / 64);
    // Opacity is interpolated between its keys: 240 * 7.5 / 12 = 150. Visibility is not; it takes
    // the value of the last key passed, and frame 6 is behind 7.5.
    EXPECT_EQ(coin->getOpacity(), 150);
    EXPECT_TRUE(coin->isVisible());

    // Half a second is 30 more timeline frames, which would lead to 37.5. The range ends at 23, so
    // the position must stop on that key's value.
    harness.step(0.5);
    EXPECT_EQ(coin->getOpacity(), 240);
    EXPECT_EQ(root->getPositionX(), 230) << "ends on the last frame of the range";
    EXPECT_EQ(root->getNumberOfRunningActions(), 0U) << "played once, then done";
    // Moves the root by hand. If the finished action still wrote to its node, the next step would
    // put the position back to 230.
    root->setPositionX(5);
    harness.step(0.5);
    EXPECT_EQ(root->getPositionX(), 5);
}

// The same timeline with looping on: it has to pass the end of the range without stopping there or
// finishing.
TEST(LayoutTimeline, LoopStartsOverAtTheRangeStart) {
    Harness harness;
    Scene* scene = harness.runEmptyScene();
    Node* root = LayoutLoader::createNodeFromText(kAnimated, "cs/coinget.csb");
    scene->addChild(root);
    TimelineAction* timeline = LayoutLoader::createTimelineFromText(kAnimated, "cs/coinget.csb");
    timeline->gotoFrameAndPlay(0, 23, true);
    root->runAction(timeline);
    // 23/60 s reaches the end of the range and 10/64 s adds about 9.4 timeline frames. A timeline
    // that stopped at the end would sit on exactly frame 23 and x 230, so values below these show
    // that it wrapped. The checks leave open the exact frame it lands on.
    harness.step(23.0 / 60 + 10.0 / 64);
    EXPECT_LT(root->getPositionX(), 230);
    EXPECT_LT(timeline->getCurrentFrame(), 23);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1U);
}

}  // namespace

namespace {

using engine::ui::TextureResType;

// The picture and text node types over the sprite tests' atlas and a DejaVu font.
class PictureLayouts : public sprites_test::AtlasTest {
  protected:
    // Runs while the harness member is still alive, since a fixture's members are destroyed only
    // after TearDown(). The font cache is a shared instance, so without clear() its fonts would
    // carry over into later tests.
    void TearDown() override {
        AtlasTest::TearDown();
        engine::FontCache::getInstance()->clear();
    }
    // Returns a std::string so that + can join it to the raw string literals on both sides.
    std::string font() const { return text_test::kDejaVuSans; }
    Harness harness;
};

// One layout holds all the types, so a single unsupported property makes the whole load fail, with
// the reason in the log.
TEST_F(PictureLayouts, BuildsEveryPictureAndTextType) {
    // Must be written before the load. The JSON says just "bg.png", so finding it also relies on
    // the lookup reaching the texture folder.
    root_.write("texture/bg.png", testing_support::pngBytes(64, 32, Color4B{1, 2, 3, 255}));
    const std::string json =
        R"({"version": 1, "root": {"type": "node", "children": [
      {"type": "image_view", "name": "panel", "image": "bg.png", "scale9": true,
       "capInsets": [10, 10, 20, 10], "size": [300, 100], "children": [
        {"type": "button", "name": "btn_ok", "source": "frame", "normal": "plain.png",
         "pressed": "trim.png", "disabled": "rot.png", "pressedZoom": true, "zoomScale": 0.2,
         "title": "OK", "titleFont": ")" +
        font() + R"(", "titleSize": 24, "titleColor": [0, 0, 0],
         "enabled": false,
         "children": [{"type": "text", "name": "match_title", "text": "play", "font": ")" +
        font() + R"(", "fontSize": 30, "textColor": [255, 177, 55, 255], "align": "left",
         "outlineColor": [90, 58, 34, 255], "outlineSize": 4, "shadowColor": [0, 0, 0, 100],
         "shadowOffset": [0, -5]}]}]},
      {"type": "sprite", "name": "sp_coin", "frame": "trim.png"},
      {"type": "slider", "name": "mission_slider", "bar": "bg.png", "progress": "bg.png",
       "ball": "bg.png", "percent": 150, "touchEnabled": false},
      {"type": "particle", "name": "snow", "preset": "snow", "texture": "bg.png"},
      {"type": "skeleton", "name": "armature", "skeleton": "res/tx01/skeleton.xml",
       "atlas": "res/tx01/texture.xml", "armature": "21001", "size": [720, 400]}]}})";
    Node* root = LayoutLoader::createNodeFromText(json, "cs/all.csb");
    ASSERT_NE(root, nullptr) << harness.log().text();

    auto* panel = dynamic_cast<ui::ImageView*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isScale9Enabled());
    // The picture is 64 x 32; the size given in the layout wins over it.
    EXPECT_EQ(panel->getContentSize(), (Size{300, 100}));

    auto* button = dynamic_cast<ui::Button*>(root->getChildByPath("panel/btn_ok"));
    ASSERT_NE(button, nullptr);
    // The layout gives the button no size, so 20 x 10 has to come from its pictures.
    EXPECT_EQ(button->getContentSize(), (Size{20, 10}));
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.2F);
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleColor(), (Color3B{0, 0, 0}));
    EXPECT_FALSE(button->isEnabled());
    // The button is built with "enabled" false, and this shows that the state also reached the
    // picture being drawn, not just the flag.
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());

    auto* title = dynamic_cast<ui::Text*>(root->getChildByPath("panel/btn_ok/match_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "play");
    EXPECT_EQ(title->getTextColor(), (Color4B{255, 177, 55, 255}));
    EXPECT_EQ(title->getTextHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_GT(title->getContentSize().width, 0);
    // The outline is read from the renderer, because that shows the value was handed on beyond the
    // widget.
    EXPECT_FLOAT_EQ(title->getVirtualRenderer()->getOutlineWidth(), 4);

    auto* coin = dynamic_cast<Sprite*>(root->getChildByName("sp_coin"));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getContentSize(), (Size{30, 20}));

    auto* slider = dynamic_cast<ui::Slider*>(root->getChildByName("mission_slider"));
    ASSERT_NE(slider, nullptr);
    // 150 comes back as written; the layout's value is not cut to 100.
    EXPECT_EQ(slider->getPercent(), 150);
    EXPECT_FALSE(slider->isTouchEnabled());

    EXPECT_NE(dynamic_cast<ParticleSystemQuad*>(root->getChildByName("snow")), nullptr);
    // Only the size from the JSON is checked for the skeleton node; this test body writes no
    // skeleton or atlas file.
    EXPECT_EQ(root->getChildByName("armature")->getContentSize(), (Size{720, 400}));
}

// The button asks for "source": "frame", so its picture is looked up among the atlas frames. The
// log must give the path through the parent, which is what finds the node in a large layout.
TEST_F(PictureLayouts, AMissingFrameNamesTheNodePath) {
    const char* json = R"({"version": 1, "root": {"type": "node", "children": [
      {"type": "node", "name": "buttons_0", "children": [
        {"type": "button", "name": "btn_home", "source": "frame", "normal": "btn_home.png"}]}]}})";
    EXPECT_EQ(LayoutLoader::createNodeFromText(json, "cs/result.csb"), nullptr);
    EXPECT_TRUE(harness.log().contains(
        "layout cs/result.csb: buttons_0/btn_home: a button picture was not found"))
        << harness.log().text();
}

}  // namespace
