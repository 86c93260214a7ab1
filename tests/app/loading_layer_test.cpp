/*
 * Checks the overlay that blocks a screen during loading, with a small screen beneath it that
 * counts what gets through. The overlay is used through static calls: show puts one instance on
 * the running scene and sets the cover state, hide removes it and clears that state after a wait.
 * The cases cover repeated shows, a hide without a show and a scene replaced in between. What they
 * guard is that the cover state never stays set after a hide, as it would silence the back key for
 * good.
 */
#include "app/loading_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/game_state/game_state.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "tests/support/screen_test.h"

namespace {

using zubrel::GameState;
using zubrel::LoadingLayer;

// A screen beneath the overlay: counts the back presses and the button clicks that reach it.
class Screen : public zubrel::BaseLayer {
  public:
    static Screen* create() { return engine::create<Screen>(); }
    // The button is created only if the base layer could be initialised; returning false reports
    // the failure to create().
    bool init() override {
        if (!BaseLayer::init()) {
            return false;
        }
        button = engine::ui::Button::create("texture/logo_brolvik.png");
        button->setPosition(360, 640);
        button->addClickEventListener([this](engine::Ref*) { ++clicks; });
        addChild(button);
        return true;
    }
    void onAndroidBack() override {
        BaseLayer::onAndroidBack();
        ++backs;
    }
    engine::ui::Button* button = nullptr;
    int backs = 0;
    int clicks = 0;
};

class LoadingLayerTest : public testing_support::ScreenTest {
  protected:
    LoadingLayerTest() {
        screen = Screen::create();
        scene()->addChild(screen);
    }
    // The overlay is reached through static functions rather than owned by the fixture, so each
    // test takes down what it may have left up.
    ~LoadingLayerTest() override { LoadingLayer::hideLoadingLayer(); }
    // Counts direct children of the given scene instead of asking the instance, so a second
    // overlay added by mistake would show up as 2.
    int overlaysOn(engine::Scene* on) {
        int count = 0;
        for (engine::Node* child : on->getChildren()) {
            count += dynamic_cast<LoadingLayer*>(child) ? 1 : 0;
        }
        return count;
    }
    bool covered() { return GameState::getInstance()->getHighLevelCoverState(); }
    Screen* screen = nullptr;
};

TEST_F(LoadingLayerTest, WhileUpItSwallowsTouchesAndTheBackKeyDoesNothingAtAll) {
    // This click before the overlay appears proves the button works; otherwise an unchanged count
    // later would prove nothing.
    harness().tap({360, 640});
    ASSERT_EQ(screen->clicks, 1);
    const int level = GameState::getInstance()->getCurrentKeyboardLevel();

    LoadingLayer::showLoadingLayer();
    EXPECT_EQ(overlaysOn(scene()), 1);
    EXPECT_TRUE(covered());
    // The overlay does not raise the keyboard level, and the back press below must not lower it
    // either.
    EXPECT_EQ(GameState::getInstance()->getCurrentKeyboardLevel(), level);

    harness().tap({360, 640});
    // A tap in the corner shows that touches are taken across the screen, not only over the
    // spinner.
    harness().tap({10, 10});
    harness().pressBack();
    harness().step(1);
    EXPECT_EQ(screen->clicks, 1);
    EXPECT_EQ(screen->backs, 0);
    EXPECT_EQ(overlaysOn(scene()), 1);
    EXPECT_TRUE(covered());
    EXPECT_EQ(GameState::getInstance()->getCurrentKeyboardLevel(), level);
}

TEST_F(LoadingLayerTest, ItDimsTheScreenAndTurnsItsSpinnerOnceEveryHalfSecond) {
    LoadingLayer::showLoadingLayer();
    LoadingLayer* overlay = LoadingLayer::getInstance();
    engine::LayerColor* dim = nullptr;
    engine::Sprite* spinner = nullptr;
    for (engine::Node* child : overlay->getChildren()) {
        // Each pointer keeps the first child of its type, so children that match later are
        // ignored.
        dim = dim ? dim : dynamic_cast<engine::LayerColor*>(child);
        spinner = spinner ? spinner : dynamic_cast<engine::Sprite*>(child);
    }
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(dim->getColor(), (engine::Color3B{0, 0, 0}));
    // 128 of 255 is about half, so the screen stays visible under the black.
    EXPECT_EQ(dim->getOpacity(), 128);
    EXPECT_EQ(dim->getContentSize(), (engine::Size{720, 1280}));
    EXPECT_EQ(spinner->getPosition(), (engine::Vec2{360, 640}));
    // One turn takes 0.5 s, so 0.25 s gives 180 degrees. Another 0.5 s adds a full turn, and fmod
    // brings 540 back to 180 whether or not the engine wraps angles.
    harness().step(0.25);
    EXPECT_NEAR(spinner->getRotation(), 180, 0.01F);
    harness().step(0.5);
    EXPECT_NEAR(std::fmod(spinner->getRotation(), 360.0F), 180, 0.01F);
}

TEST_F(LoadingLayerTest, HidingRemovesItAndClearsTheCoverStateAfter300Milliseconds) {
    LoadingLayer::showLoadingLayer();
    LoadingLayer::hideLoadingLayer();
    EXPECT_EQ(overlaysOn(scene()), 0);
    // 0.28125 s lies just inside the 0.3 s wait; adding 0.03125 s gives 0.3125 s, just past it.
    harness().step(0.28125);
    EXPECT_TRUE(covered());
    harness().step(0.03125);
    EXPECT_FALSE(covered());
    harness().tap({360, 640});
    EXPECT_EQ(screen->clicks, 1);
}

TEST_F(LoadingLayerTest, HidingWhenNothingIsShownStillClearsTheCoverStateLater) {
    // The state is set without an overlay, so the hide has nothing to remove and must still start
    // the wait.
    GameState::getInstance()->setHighLevelCoverState(true);
    LoadingLayer::hideLoadingLayer();
    harness().step(0.28125);
    EXPECT_TRUE(covered());
    harness().step(0.03125);
    EXPECT_FALSE(covered());
}

TEST_F(LoadingLayerTest, ShownTwiceWithoutAHideItStaysOneOverlayThatOneHideRemoves) {
    LoadingLayer::showLoadingLayer();
    LoadingLayer* first = LoadingLayer::getInstance();
    LoadingLayer::showLoadingLayer();
    harness().step();
    // The second show keeps the same object, so shows are not counted and a single hide is enough.
    EXPECT_EQ(LoadingLayer::getInstance(), first);
    EXPECT_EQ(overlaysOn(scene()), 1);

    LoadingLayer::hideLoadingLayer();
    harness().step(0.5);
    EXPECT_EQ(overlaysOn(scene()), 0);
    EXPECT_FALSE(covered());
    harness().tap({360, 640});
    EXPECT_EQ(screen->clicks, 1);
}

TEST_F(LoadingLayerTest, AReplacedSceneTakesTheOverlayAlongAndTheNextShowBuildsANewOne) {
    LoadingLayer::showLoadingLayer();
    // A weak pointer does not keep the overlay alive, so reading null later proves that it was
    // destroyed with its scene.
    engine::WeakPtr<LoadingLayer> old = LoadingLayer::getInstance();
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    // The replacement takes effect during a step, after which scene() returns the new scene.
    harness().step();
    ASSERT_EQ(scene(), next);
    EXPECT_EQ(old.get(), nullptr);

    LoadingLayer::showLoadingLayer();
    EXPECT_EQ(overlaysOn(next), 1);
    EXPECT_TRUE(covered());
    // Once rebuilt, the overlay again refuses to be doubled, which shows that the new instance is
    // the one being tracked.
    LoadingLayer::showLoadingLayer();
    EXPECT_EQ(overlaysOn(next), 1);
    LoadingLayer::hideLoadingLayer();
    EXPECT_EQ(overlaysOn(next), 0);
    harness().step(0.5);
    EXPECT_FALSE(covered());
}

TEST_F(LoadingLayerTest, AHideAfterTheSceneWasReplacedStillClearsTheCoverState) {
    LoadingLayer::showLoadingLayer();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    harness().step();
    // The overlay has gone with its scene by now, yet this hide must still release the back key.
    LoadingLayer::hideLoadingLayer();
    harness().step(0.5);
    EXPECT_FALSE(covered());
}

}  // namespace
