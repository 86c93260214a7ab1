/*
 * Checks object lifetime: create() leaves a new object to the autorelease pool, a RefPtr keeps it
 * past the drain, and a WeakPtr reads null once it is gone.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"

namespace {

class Probe : public engine::Ref {
  public:
    // Receives the argument given to create(), so a test can make the initialisation fail.
    bool init(bool ok) { return ok; }
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    // Compared as a difference, so objects that other code keeps alive do not matter.
    const long before = engine::Ref::liveObjects();
    Probe* probe = engine::create<Probe>(true);
    ASSERT_NE(probe, nullptr);
    engine::WeakPtr<Probe> weak(probe);
    EXPECT_EQ(engine::Ref::liveObjects(), before + 1);

    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}

TEST(Ref, RetainedObjectSurvivesTheDrainAndWeakReadsNullAfterRelease) {
    engine::RefPtr<Probe> owner = engine::create<Probe>(true);
    engine::WeakPtr<Probe> weak(owner.get());
    engine::WeakPtr<Probe> copy = weak;
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(weak.get(), owner.get());

    owner.reset();
    EXPECT_EQ(weak.get(), nullptr);
    // A copied weak pointer is cleared too, not just the one made from the object.
    EXPECT_EQ(copy.get(), nullptr);
}

TEST(Ref, FailedInitReturnsNullAndLeaksNothing) {
    const long before = engine::Ref::liveObjects();
    EXPECT_EQ(engine::create<Probe>(false), nullptr);
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}

}  // namespace
