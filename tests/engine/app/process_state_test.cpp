/*
 * Verifies that process-wide state does not leak from one run to the next. The first tests dirty
 * the engine inside a block that owns a Harness, leave the block, and then look at the same
 * services again. The later ones put small objects into ProcessSlot and call ProcessState's reset
 * directly, reading the order of destruction from a shared list. They cover objects that create
 * others, or themselves, while being destroyed.
 */
#include "engine/app/process_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/interval_actions.h"
#include "engine/app/application.h"
#include "engine/app/process_slot.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/installation.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/notification_center.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/particles/particle_random.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/label.h"
#include "engine/text/line_breaks.h"
#include "tests/support/harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Director;
using engine::ProcessState;
using testing_support::Harness;

// A layer that claims every touch and counts the beginnings it sees.
struct TouchCounter {
    // Needs a running scene, since the layer is added to it. The counter is captured by reference
    // and must stay alive as long as touches can still reach the layer.
    static engine::Layer* onStage(int& began) {
        engine::Layer* layer = engine::Layer::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [&began](engine::Touch*, engine::Event*) {
            ++began;
            return true;
        };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, layer);
        Director::getInstance()->getRunningScene()->addChild(layer);
        return layer;
    }
};

TEST(ProcessState, TimersActionsAndAHeldTouchOfOneRunDoNotReachTheNext) {
    int fired = 0;
    {
        Harness first;
        engine::Scene* scene = first.runEmptyScene();
        // Only the address matters: it identifies the timer's owner to the scheduler. Being
        // static, it stays valid after the block, so a timer that leaked would still have a
        // distinct owner.
        static const char owner = 0;
        Director::getInstance()->getScheduler().schedule([&fired](float) { ++fired; }, &owner,
                                                         nullptr, "later", 0, 0, 0.3F);
        scene->runAction(engine::MoveBy::create(5, {100, 0}));
        int began = 0;
        TouchCounter::onStage(began);
        first.touchDown({360, 640});
        first.step();
        ASSERT_EQ(began, 1);
        // The finger is never lifted and the timer has not fired when the run ends.
    }
    Harness second;
    second.runEmptyScene();
    EXPECT_EQ(Director::getInstance()->getScheduler().timerCount(), 0U);
    EXPECT_EQ(Director::getInstance()->getActionManager().runningActionCount(), 0U);
    int began = 0;
    TouchCounter::onStage(began);
    // Same spot as the touch that was never lifted. Had the first run's touch or its swallowing
    // layer survived, this new touch might not be counted.
    second.tap({360, 640});
    // One second is well past the 0.3 delay, so a leftover timer would fire here and raise the
    // count.
    second.step(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(began, 1) << "a new touch begins where the last run left one held";
}

TEST(ProcessState, ServicesComeBackAsAtProcessStart) {
    testing_support::TempDir dir;
    // Declared outside the block, like the directory, so both outlive the run that refers to them
    // by address.
    engine::RecordingAudio player;
    engine::restartParticleSeeds();
    // Taken straight after a restart, this is the first number of the seed sequence, which the
    // next draw after the run must give again.
    const uint64_t firstSeed = engine::nextParticleSeed();
    {
        Harness run;
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        engine::NotificationCenter::getInstance()->addObserver(&dir, "ping", [](engine::Ref*) {});
        // The run is never stepped, so this task is still queued when the run ends. It has to be
        // discarded; running it during the teardown would fail the test as well.
        engine::MainThreadQueue::getInstance()->post([] { ADD_FAILURE() << "ran after reset"; });
        engine::setAudio(&player);
        const std::string png =
            testing_support::pngBytes(2, 2, engine::Color4B{255, 255, 255, 255});
        engine::Image image;
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()),
                                            png.size()));
        ASSERT_NE(engine::TextureCache::getInstance()->addImage(image, "white"), nullptr);
        engine::Label::setSystemFontFile("font/Else.ttf");
        engine::setLineBreakStyle({"th", false});
        // Moves the sequence on within the run, so the later match with the first seed needs a
        // restart when the run ends.
        engine::nextParticleSeed();
        engine::Application::setDeviceLanguage("fr-CA");
        engine::setDebugLogging(true);
        engine::installation::reportBroken("the font font/Gone.ttf is missing");
        // Occupies the atlas's corner during the run. If the atlas survived, the small glyph added
        // afterwards would be placed somewhere other than 0, 0.
        const std::vector<uint8_t> glyph(8 * 300, 255);
        ASSERT_TRUE(engine::GlyphAtlas::getInstance()->add(8, 300, glyph.data(), 8));
    }
    EXPECT_NE(engine::FileUtils::getInstance()->getWritablePath(), dir.path());
    EXPECT_EQ(engine::NotificationCenter::getInstance()->observerCount(), 0U);
    EXPECT_EQ(engine::MainThreadQueue::getInstance()->pending(), 0U);
    // The player is a local of this test, so a pointer to it left installed would dangle once the
    // test returns.
    EXPECT_NE(&engine::audio(), &player);
    EXPECT_EQ(engine::TextureCache::getInstance()->size(), 0U);
    EXPECT_EQ(engine::Label::getSystemFontFile(), "");
    EXPECT_EQ(engine::lineBreakStyle().locale, "");
    EXPECT_EQ(engine::nextParticleSeed(), firstSeed);
    EXPECT_EQ(engine::Application::getDeviceLanguage(), "en");
    EXPECT_FALSE(engine::debugLogging());
    EXPECT_EQ(engine::installation::brokenReason(), "");
    // The glyph atlas starts empty: the first glyph goes to its corner again.
    const std::vector<uint8_t> glyph(4 * 4, 255);
    const auto slot = engine::GlyphAtlas::getInstance()->add(4, 4, glyph.data(), 4);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->x, 0);
    EXPECT_EQ(slot->y, 0);
    // The checks above have themselves created services, drawn a seed and added a glyph with no
    // harness alive, so this drops what they left.
    engine::ProcessState::getInstance()->reset();
}

// Process-wide objects of a game, recording the order they go in.
std::vector<std::string>& dropped() {
    // One list for the whole process; tests that compare it clear it first, because destructors
    // run by other tests append to it too.
    static std::vector<std::string> order;
    return order;
}
struct First {
    ~First() { dropped().push_back("first"); }
};
struct Second {
    ~Second() { dropped().push_back("second"); }
};

TEST(ProcessState, GameObjectsGoNewestFirstAndComeBackFreshOnNextUse) {
    dropped().clear();
    First* first = engine::ProcessSlot<First>::getOrCreate([] { return new First(); });
    engine::ProcessSlot<Second>::getOrCreate([] { return new Second(); });
    // An occupied slot ignores the factory and returns the object it holds, so no second First is
    // made.
    EXPECT_EQ(engine::ProcessSlot<First>::getOrCreate([] { return new First(); }), first);

    ProcessState::getInstance()->reset();
    EXPECT_EQ(dropped(), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(engine::ProcessSlot<First>::existing(), nullptr);
    EXPECT_EQ(engine::ProcessSlot<Second>::existing(), nullptr);

    // Dropped by its owner first, a slot is not dropped a second time by the reset.
    engine::ProcessSlot<First>::getOrCreate([] { return new First(); });
    // Empties this one slot and appends the third entry. The full reset that follows must find
    // nothing left in it, or a fourth entry would appear.
    engine::ProcessSlot<First>::reset();
    ProcessState::getInstance()->reset();
    EXPECT_EQ(dropped(), (std::vector<std::string>{"second", "first", "first"}));
}

// A game object that, going away, reaches for another one (made afresh and dropped in turn).
struct Reaching {
    ~Reaching();
};
struct Reached {
    ~Reached() { dropped().push_back("reached"); }
};
// Defined after Reached because creating and destroying a Reached needs its complete type. The new
// object is made before "reaching" is recorded, yet it is dropped only after this destructor is
// done.
Reaching::~Reaching() {
    engine::ProcessSlot<Reached>::getOrCreate([] { return new Reached(); });
    dropped().push_back("reaching");
}

TEST(ProcessState, AnObjectMadeWhileAnotherGoesIsDroppedToo) {
    dropped().clear();
    engine::ProcessSlot<Reaching>::getOrCreate([] { return new Reaching(); });
    // A single call has to drop both objects, including the one that did not exist when the call
    // began.
    ProcessState::getInstance()->reset();
    EXPECT_EQ(dropped(), (std::vector<std::string>{"reaching", "reached"}));
    EXPECT_EQ(engine::ProcessSlot<Reached>::existing(), nullptr);
}

// One that makes itself again while it goes, for as long as it is told to.
struct Phoenix {
    // Has to be switched off before the slot is emptied for good, as otherwise each destruction
    // puts a new Phoenix into the slot.
    static inline bool reborn = true;
    ~Phoenix() {
        if (reborn) {
            engine::ProcessSlot<Phoenix>::getOrCreate([] { return new Phoenix(); });
        }
    }
};

TEST(ProcessState, AnObjectThatKeepsComingBackIsLoggedAndLeftInsteadOfLoopingForever) {
    testing_support::LogCapture log;
    engine::ProcessSlot<Phoenix>::getOrCreate([] { return new Phoenix(); });
    // The call must return even though every drop creates a successor; the sign that it gave up is
    // the log message and the one object still in the slot.
    ProcessState::getInstance()->reset();
    EXPECT_TRUE(log.contains("keep coming back")) << log.text();
    EXPECT_NE(engine::ProcessSlot<Phoenix>::existing(), nullptr);
    // With rebirth off, the next drop is final, and no object is left for later tests.
    Phoenix::reborn = false;
    engine::ProcessSlot<Phoenix>::reset();
    EXPECT_EQ(engine::ProcessSlot<Phoenix>::existing(), nullptr);
}

}  // namespace
