// Button, image view, slider and text: the widgets that draw pictures and labels.
#include <gtest/gtest.h>

#include <string>

#include "engine/sprites/scale9_sprite.h"
#include "engine/text/font_cache.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "tests/engine/sprites/atlas_fixture.h"
#include "tests/engine/text/test_fonts.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Slider;
using engine::ui::TextureResType;
using testing_support::Harness;

// The sprite tests' atlas (plain.png 20 x 10, trim.png 30 x 20 original, rot.png 16 x 6, ...)
// and a running scene.
class PictureWidgets : public sprites_test::AtlasTest {
  protected:
    // Adds a 64 x 32 picture that is loaded as a file of its own, not from the atlas. The sizes
    // and positions expected of bg.png below derive from these two numbers.
    void SetUp() override {
        AtlasTest::SetUp();
        root_.write("texture/bg.png", testing_support::pngBytes(64, 32, Color4B{9, 9, 9, 255}));
    }
    // Fonts cached past the end of the program would outlive the font library.
    void TearDown() override {
        AtlasTest::TearDown();
        FontCache::getInstance()->clear();
    }
    // Must stay above scene, whose initialiser calls it.
    Harness harness;
    Scene* scene = harness.runEmptyScene();
};

// The zoom goes to the picture inside the button, not to the button, so the button's own scale
// stays 1 throughout. Each step of 0.2 seconds gives the zoom time to finish before the scale is
// read.
TEST_F(PictureWidgets, ButtonShowsItsPressedPictureAndZoomsWhilePressed) {
    Button* button = Button::create("plain.png", "trim.png", "rot.png", TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), (Size{20, 10})) << "measured by its normal picture";
    button->setPosition({100, 100});
    button->setPressedActionEnabled(true);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(button);

    harness.touchDown({105, 102});
    harness.step(0.2);
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScale(), 1.1F);
    EXPECT_FLOAT_EQ(button->getScale(), 1) << "the button itself keeps its scale";

    harness.touchUp({105, 102});
    harness.step(0.2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    // Both pictures are checked, since a scale left on the hidden one would show at the next
    // press.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1);
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScale(), 1);

    button->setPressedActionEnabled(false);
    harness.touchDown({105, 102});
    harness.step(0.2);
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScale(), 1);
    harness.touchUp({105, 102});
    harness.step();
}

// Separates two switches: setEnabled(false) changes the look and refuses touches, while
// setBright(false) changes the look alone.
TEST_F(PictureWidgets, DisabledButtonLooksDisabledAndRefusesTouches) {
    Button* button = Button::create("plain.png", "", "rot.png", TextureResType::PLIST);
    button->setPosition({100, 100});
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(button);

    // The tap that follows lands on the button's position, so only the disabled state can keep the
    // count at 0.
    button->setEnabled(false);
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    harness.tap({100, 100});
    EXPECT_EQ(clicks, 0);

    button->setEnabled(true);
    button->setBright(false);  // dims, yet still takes touches
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());
    harness.tap({100, 100});
    EXPECT_EQ(clicks, 1);
    harness.touchDown({100, 100});
    harness.step();
    EXPECT_TRUE(button->getRendererNormal()->isVisible() == false &&
                button->getRendererClicked()->isVisible() == false)
        << "no pressed picture: a dimmed button keeps its disabled look";
    harness.touchUp({100, 100});
    harness.step();
}

TEST_F(PictureWidgets, ButtonPartsFollowItsOpacityAndItsTitleIsCentred) {
    // Set through a static call rather than on the button, so the setting would outlast this test;
    // the last line replaces it.
    Label::setSystemFontFile(text_test::kDejaVuSans);
    Button* button = Button::create("bg.png");
    ASSERT_NE(button, nullptr);
    button->setTitleText("OK");
    button->setTitleColor({70, 96, 77});
    button->setTitleFontSize(36);
    Sprite* lock = Sprite::createWithSpriteFrameName("plain.png");
    button->addChild(lock, 0, "lock");
    scene->addChild(button);
    // Set after the title and the lock are in place, so it has to reach parts that already exist.
    // A fully opaque part under a button of opacity 100 is displayed at 100.
    button->setOpacity(100);

    Label* title = button->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    // Half of the 64 x 32 background, which puts the title in the middle of the button.
    EXPECT_EQ(title->getPosition(), (Vec2{32, 16}));
    // The colour keeps its own alpha of 255; the button's opacity shows only in the displayed
    // value.
    EXPECT_EQ(title->getTextColor(), (Color4B{70, 96, 77, 255}));
    EXPECT_FLOAT_EQ(title->getFontSize(), 36);
    EXPECT_EQ(title->getDisplayedOpacity(), 100);
    EXPECT_EQ(button->getRendererNormal()->getDrawnNode()->getDisplayedOpacity(), 100);
    EXPECT_EQ(lock->getDisplayedOpacity(), 100);
    EXPECT_EQ(button->getChildByName("lock"), lock);
    Label::setSystemFontFile("");
}

// Two ways to fail: create returns null when the normal picture can't be found, while loadTexture
// on an existing view returns false and leaves the view as it was.
TEST_F(PictureWidgets, MissingPicturesAreRefusedAndLogged) {
    EXPECT_EQ(Button::create("none.png", "", "", TextureResType::PLIST), nullptr);
    EXPECT_TRUE(harness.log().contains("none.png"));
    ImageView* view = ImageView::create("bg.png");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->loadTexture("texture/none.png"));
    EXPECT_EQ(view->getContentSize(), (Size{64, 32})) << "the old picture stays";
}

TEST_F(PictureWidgets, NineSliceImageViewStretchesToItsSize) {
    ImageView* tray = ImageView::create("cup_rec_bottom.png", TextureResType::PLIST);
    tray->setScale9Enabled(true);
    tray->setCapInsets({30, 0, 40, 40});
    tray->setAnchorPoint({0.5F, 0});
    tray->setContentSize({960, 180});
    // The drawn node is a Scale9Sprite in nine-slice mode. The cast gives null for another kind of
    // node, and the assertion then ends the test before the pointer is used.
    auto* slices = dynamic_cast<Scale9Sprite*>(tray->getVirtualRenderer()->getDrawnNode());
    ASSERT_NE(slices, nullptr);
    EXPECT_EQ(slices->getPreferredSize(), (Size{960, 180}));
    EXPECT_EQ(slices->getCapInsets(), (Rect{{30, 0}, {40, 40}}));

    tray->loadTexture("bg.png");
    EXPECT_EQ(tray->getContentSize(), (Size{960, 180})) << "a set size outlives a new picture";

    ImageView* plain = ImageView::create("bg.png");
    plain->setContentSize({128, 32});
    // Without nine-slice the picture is stretched by scaling its node: 128 / 64 = 2.
    EXPECT_FLOAT_EQ(plain->getVirtualRenderer()->getDrawnNode()->getScaleX(), 2);
}

// The bar is 64 wide, so 50 percent fills 32 and puts the ball there. Only the drawing is clamped:
// 150 is drawn as 64 and -5 as 0, yet getPercent returns the number that was set.
TEST_F(PictureWidgets, SliderShowsPercentClampedToTheBar) {
    Slider* slider = Slider::create();
    ASSERT_TRUE(slider->loadBarTexture("bg.png"));
    ASSERT_TRUE(slider->loadProgressBarTexture("bg.png"));
    ASSERT_TRUE(slider->loadSlidBallTextures("plain.png", TextureResType::PLIST));
    const std::pair<int, float> cases[] = {{0, 0}, {50, 32}, {100, 64}, {150, 64}, {-5, 0}};
    for (const auto& [percent, width] : cases) {
        slider->setPercent(percent);
        EXPECT_EQ(slider->getPercent(), percent);
        EXPECT_FLOAT_EQ(slider->getProgressRenderer()->getContentSize().width, width) << percent;
        EXPECT_FLOAT_EQ(slider->getBallRenderer()->getPositionX(), width) << percent;
    }

    slider->setPosition({100, 100});
    scene->addChild(slider);
    // The percent is still -5 from the last case of the loop, and a tap on a slider that takes no
    // touches must leave it so.
    slider->setTouchEnabled(false);
    harness.tap({116, 100});
    EXPECT_EQ(slider->getPercent(), -5);
    slider->setTouchEnabled(true);
    // The 64-wide bar is centred on x = 100 and starts at 68. The tap at 116 is 48 along it, and
    // 48 / 64 is 75 percent.
    harness.tap({116, 100});
    EXPECT_EQ(slider->getPercent(), 75);
}

class TextWidgets : public ::testing::Test {
  protected:
    // googletest calls TearDown before it destroys the fixture, so the harness still exists while
    // the fonts are released.
    void TearDown() override { FontCache::getInstance()->clear(); }
    Harness harness;
};

TEST_F(TextWidgets, TextMeasuresItselfUntilGivenASize) {
    ui::Text* text = ui::Text::create("CHALLENGE", text_test::kDejaVuSans, 66);
    ASSERT_NE(text, nullptr);
    const Size measured = text->getContentSize();
    EXPECT_GT(measured.width, 200);
    EXPECT_EQ(measured, text->getVirtualRenderer()->getContentSize());
    text->setString("C");
    // One letter instead of nine: the widget must measure itself again when its string changes.
    EXPECT_LT(text->getContentSize().width, measured.width / 4);

    text->setContentSize({10, 10});
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize())
        << "adapting to the text, a set size does not stick";

    // Has to come before setContentSize: while the widget adapts to its text, a set size is
    // discarded, as the check above shows.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize({550, 200});
    text->setString("a much longer text that has to wrap inside the fixed width of the box");
    EXPECT_EQ(text->getContentSize(), (Size{550, 200}));
    EXPECT_GT(text->getVirtualRenderer()->getLineCount(), 1U);
    // The label sits in the middle of the fixed box: 550 / 2 and 200 / 2.
    EXPECT_EQ(text->getVirtualRenderer()->getPosition(), (Vec2{275, 100}));

    ui::Text* area = ui::Text::create("title", text_test::kDejaVuSans, 35);
    // Fixes the size by itself, with no earlier call to ignoreContentAdaptWithSize.
    area->setTextAreaSize({400, 145});
    EXPECT_EQ(area->getContentSize(), (Size{400, 145}));
}

TEST_F(TextWidgets, TextFieldShowsThePlaceholderInItsColourWhileEmpty) {
    ui::TextField* field = ui::TextField::create("code", text_test::kDejaVuSans, 30);
    field->setPlaceHolderColor({0, 0, 0, 128});
    field->setTextColor({255, 255, 255, 255});
    // Placeholder and typed text share one label, so the pointer is fetched once. Setting a string
    // must swap both the text and the colour on it.
    Label* label = field->getVirtualRenderer();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "code");
    EXPECT_EQ(label->getTextColor(), (Color4B{0, 0, 0, 128}));
    field->setString("1234");
    EXPECT_EQ(label->getString(), "1234");
    EXPECT_EQ(label->getTextColor(), (Color4B{255, 255, 255, 255}));
}

}  // namespace
