/*
 * Drives the two layer base classes through a running scene and checks who receives back presses
 * and touches. Back presses are counted by subclasses, touches by listeners attached to nodes. The
 * high-level cover state in GameState links the cases: while it is set, ordinary layers ignore the
 * back key, and after a cover closes it stays set for a short wait. That wait is crossed by
 * stepping the harness clock.
 */
#include "app/base_layer.h"

#include <gtest/gtest.h>

#include "app/back_key.h"
#include "app/base_touch_layer.h"
#include "content/game_state/game_state.h"
#include "engine/director/director.h"
#include "tests/content/content_fixture.h"
#include "tests/support/harness.h"

namespace {

using zubrel::GameState;

// Counts the back presses that reach it.
template <typename Base>
class Counting : public Base {
  public:
    static Counting* create() { return engine::create<Counting>(); }
    // The base handler runs first, so its own effects are kept and the count only adds to them.
    void onAndroidBack() override {
        Base::onAndroidBack();
        ++backs;
    }
    int backs = 0;
};

// A high-level cover: owns the back key while up and closes itself with it.
class Cover : public zubrel::BaseLayer {
  public:
    static Cover* create() { return engine::create<Cover>(); }
    // The state is set once the layer's entry has finished, and before the key is enabled.
    void onEnterTransitionDidFinish() override {
        engine::Layer::onEnterTransitionDidFinish();
        GameState::getInstance()->setHighLevelCoverState(true);
        enableBackKey();
    }
    // This cover has itself set the state that silences ordinary layers, so it answers the key
    // directly without looking at that state.
    void onKeyReleased(engine::KeyCode key, engine::Event*) override {
        if (key == engine::KeyCode::Back) {
            onAndroidBack();
        }
    }
    // The layer goes at once but the state is cleared later, so the press that closes the cover
    // cannot also act on the screen below.
    void onAndroidBack() override {
        BaseLayer::onAndroidBack();
        removeFromParent();
        zubrel::clearHighLevelCoverStateLater();
    }
};

// A listener standing for a button of a screen: counts the touches it claims.
int* countTouches(engine::Node* node) {
    // The counter lives on the heap because the listener's lambda keeps using it after this
    // function returns. The caller owns it and must delete it, which the tests do through
    // unique_ptr.
    auto* count = new int(0);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [count](engine::Touch*, engine::Event*) {
        ++*count;
        // Claiming the touch on a swallowing listener keeps it from the listeners behind.
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, node);
    return count;
}

class LayerBases : public content_testing::DatabaseTest {
  protected:
    LayerBases() {
        GameState::getInstance()->loadGameState();
        scene = harness.runEmptyScene();
    }
    ~LayerBases() override { GameState::destroyInstance(); }
    testing_support::Harness harness;
    engine::Scene* scene = nullptr;
};

TEST_F(LayerBases, TheBackKeyReachesEveryLayerUnlessACoverIsUp) {
    auto* menu = Counting<zubrel::BaseLayer>::create();
    auto* dialog = Counting<zubrel::BaseTouchLayer>::create();
    scene->addChild(menu);
    scene->addChild(dialog, 1);
    // Each of the two layers raised the keyboard level by one.
    EXPECT_EQ(GameState::getInstance()->getCurrentKeyboardLevel(), 2);

    harness.pressBack();
    EXPECT_EQ(menu->backs, 1);
    EXPECT_EQ(dialog->backs, 1);
    EXPECT_TRUE(harness.log().contains("BaseLayer::getHighLevelCoverState=0"));

    // Setting the state by hand, with no cover on stage, shows that the flag alone silences the
    // layers.
    GameState::getInstance()->setHighLevelCoverState(true);
    harness.pressBack();
    EXPECT_EQ(menu->backs, 1);
    EXPECT_EQ(dialog->backs, 1);
}

TEST_F(LayerBases, ACoverClosedByTheBackKeySilencesTheScreenFor300Milliseconds) {
    auto* menu = Counting<zubrel::BaseLayer>::create();
    scene->addChild(menu);
    scene->addChild(Cover::create(), 10);

    harness.pressBack();
    EXPECT_EQ(menu->backs, 0);
    // 0.25 s is still inside the 0.3 s wait; the further 0.0625 s makes 0.3125 s and passes it.
    harness.step(0.25);
    harness.pressBack();
    EXPECT_EQ(menu->backs, 0);
    harness.step(0.0625);
    harness.pressBack();
    EXPECT_EQ(menu->backs, 1);
}

TEST_F(LayerBases, TheCoverStateClearsEvenWhenTheSceneIsReplacedWithinTheWait) {
    scene->addChild(Cover::create(), 10);
    harness.pressBack();
    EXPECT_TRUE(GameState::getInstance()->getHighLevelCoverState());
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The steps add up to 0.375 s, beyond the 0.3 s wait, so the clearing must not depend on the
    // old scene staying alive.
    harness.step(0.125);
    harness.step(0.25);
    EXPECT_FALSE(GameState::getInstance()->getHighLevelCoverState());
}

TEST_F(LayerBases, ADialogClaimsTouchesEvenWhereItsPanelDoesNotCoverTheScreen) {
    auto* screen = zubrel::BaseLayer::create();
    scene->addChild(screen);
    std::unique_ptr<int> screenTouches(countTouches(screen));
    scene->addChild(zubrel::BaseTouchLayer::create(), 5);
    // The point lies close to the edge of the 720-wide design area, away from where a centred
    // panel would be.
    harness.tap({700, 20});
    EXPECT_EQ(*screenTouches, 0);
}

TEST_F(LayerBases, TheInputBlockSilencesEveryButtonOfTheLayerUntilLifted) {
    auto* screen = zubrel::BaseLayer::create();
    scene->addChild(screen);
    auto* button = engine::Node::create();
    // At z-order 5 the button is above its parent's own content, so the block has to take touches
    // ahead of such children too.
    screen->addChild(button, 5);
    std::unique_ptr<int> touches(countTouches(button));

    screen->blockInput();
    harness.tap({100, 100});
    EXPECT_EQ(*touches, 0);
    screen->unblockInput();
    // A repeated lift must change nothing: the tap below still counts exactly once.
    screen->unblockInput();
    harness.tap({100, 100});
    EXPECT_EQ(*touches, 1);
}

}  // namespace
