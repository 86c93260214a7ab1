/*
 * Steps a ParticleEmitter by a fixed frame time and compares its particles with values worked out
 * by hand. The tests set the config first and then update, since new particles take their values
 * from it. Many use a capacity of one with a very high emission rate: the first update is then
 * sure to emit, and index 0 stays the same particle as long as it lives. The last tests cover the
 * random side: ranges, seeds and repeatable runs.
 */
#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleEmitter;

// A power of two, so adding it up in a float brings no rounding error.
constexpr float kFrame = 1.0F / 64;

// Runs the number of whole frames nearest to the given time: stopping half a frame early makes 1 s
// exactly 64 updates and 0.3 s (19.2 frames) 19.
void run(ParticleEmitter& emitter, float seconds) {
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) {
        emitter.update(kFrame);
    }
}

TEST(ParticleEmitterTest, EmitsAtItsRateUpToCapacity) {
    ParticleEmitter emitter(100);
    // Longer than the whole 21 s run, so no particle dies and the count depends on rate and
    // capacity alone.
    emitter.config().life = 100;
    emitter.config().emissionRate = 10;
    run(emitter, 1);
    EXPECT_NEAR(static_cast<double>(emitter.count()), 10, 1);
    run(emitter, 20);
    // 21 s at 10 per second would make about 210; the capacity holds it at 100.
    EXPECT_EQ(emitter.count(), 100U);
}

TEST(ParticleEmitterTest, StopsAfterItsDurationAndLetsParticlesLiveOut) {
    ParticleEmitter emitter(50);
    emitter.config().duration = 0.5F;
    emitter.config().life = 1;
    emitter.config().emissionRate = 20;
    run(emitter, 0.5F);
    // Still active at exactly 0.5 s; emission ends in the frames after that.
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 0.1F);
    EXPECT_FALSE(emitter.isActive());
    const std::size_t alive = emitter.count();
    EXPECT_NEAR(static_cast<double>(alive), 10, 1);
    run(emitter, 0.3F);
    // About 0.89 s have passed, less than the 1 s life, so the count can change only if the
    // emitter goes on emitting.
    EXPECT_EQ(emitter.count(), alive);
    run(emitter, 1);
    // At about 1.89 s even particles born near 0.5 s are past their life.
    EXPECT_EQ(emitter.count(), 0U);

    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 0.25F);
    EXPECT_NEAR(static_cast<double>(emitter.count()), 5, 1);
    // Reset with particles still alive: they must vanish at once instead of living out their time.
    emitter.reset();
    EXPECT_EQ(emitter.count(), 0U);
}

TEST(ParticleEmitterTest, LaunchesAlongTheAngleAndFallsWithGravity) {
    struct Case {
        float angle;
        engine::Vec2 gravity;
        engine::Vec2 after1s;
    };
    // 100 units/s for one second; gravity adds g/2, give or take the two frames of stepping.
    const Case cases[] = {
        {0, {0, 0}, {100, 0}},
        {90, {0, -100}, {0, 50}},
        {270, {0, 0}, {0, -100}},
        {180, {0, 20}, {-100, 10}},
    };
    // Angles are in degrees, counter-clockwise from the x axis. For 90 with gravity -100 the
    // particle rises 100 and loses 100 / 2, ending 50 higher.
    for (const Case& c : cases) {
        ParticleEmitter emitter(1);
        emitter.config().life = 10;
        // 1000 per second is about 15 per frame, so the first update fills the single place.
        emitter.config().emissionRate = 1000;
        emitter.config().speed = 100;
        emitter.config().angle = c.angle;
        emitter.config().gravity = c.gravity;
        emitter.update(kFrame);
        ASSERT_EQ(emitter.count(), 1U);
        const engine::Vec2 start = emitter.particles()[0].position;
        run(emitter, 1);
        // Only the distance moved is compared, so where the particle was born does not matter.
        const engine::Vec2 moved = emitter.particles()[0].position - start;
        EXPECT_NEAR(moved.x, c.after1s.x, 2.5) << c.angle;
        EXPECT_NEAR(moved.y, c.after1s.y, 2.5) << c.angle;
    }
}

TEST(ParticleEmitterTest, ColourAndSizeMoveLinearlyFromBirthToDeath) {
    ParticleEmitter emitter(1);
    auto& config = emitter.config();
    config.life = 1;
    config.emissionRate = 1000;
    config.startSize = 10;
    config.endSize = 30;
    config.startColor = {1, 0, 0, 1};
    config.endColor = {0, 0, 1, 0};
    emitter.update(kFrame);
    run(emitter, 0.5F);
    ASSERT_EQ(emitter.count(), 1U);
    // The frame that emits a particle also ages it.
    const float age = 0.5F + kFrame;
    const engine::Particle& p = emitter.particles()[0];
    // With age 0.515625 the size is 10 + 20 * 0.515625 = 20.3125.
    EXPECT_NEAR(p.size, 10 + 20 * age, 0.001);
    EXPECT_NEAR(p.color.r, 1 - age, 0.001);
    EXPECT_NEAR(p.color.g, 0, 0.001);
    EXPECT_NEAR(p.color.b, age, 0.001);
    EXPECT_NEAR(p.color.a, 1 - age, 0.001);

    // Without an endSize the particle keeps its start size for life instead of shrinking towards
    // zero.
    ParticleEmitter same(1);
    same.config().life = 1;
    same.config().emissionRate = 1000;
    same.config().startSize = 10;
    same.update(kFrame);
    run(same, 0.5F);
    EXPECT_FLOAT_EQ(same.particles()[0].size, 10);
}

TEST(ParticleEmitterTest, VariancesStayInRangeAndASeedRepeatsARun) {
    // Makes a full emitter in one update: 100000 per second is over 1500 per frame, well above the
    // capacity of 200. The seed is set before that update, because the random values are drawn
    // there.
    const auto make = [](uint64_t seed) {
        ParticleEmitter emitter(200);
        auto& config = emitter.config();
        config.life = 2;
        config.lifeVar = 1;
        config.emissionRate = 100000;
        config.startSize = 50;
        config.startSizeVar = 10;
        config.startColor = {0.5F, 0.5F, 0.5F, 1};
        config.startColorVar = {1, 0, 0, 0};
        config.posVar = {360, 0};
        emitter.setSeed(seed);
        emitter.update(kFrame);
        return emitter;
    };
    const ParticleEmitter a = make(7);
    ASSERT_EQ(a.count(), 200U);
    float lowest = 1e9F;
    float highest = -1e9F;
    for (const engine::Particle& p : a.particles()) {
        EXPECT_GE(p.size, 40);
        EXPECT_LE(p.size, 60);
        // Life is 2 give or take 1, and the emitting frame has already taken one frame off, so the
        // lower bound is a frame below 1.
        EXPECT_GE(p.timeToLive, 1 - kFrame);
        EXPECT_LE(p.timeToLive, 3);
        EXPECT_LE(std::abs(p.position.x), 360);
        // Red is 0.5 give or take 1, which could reach from -0.5 to 1.5, so this shows that the
        // result is clamped.
        EXPECT_GE(p.color.r, 0);
        EXPECT_LE(p.color.r, 1);
        lowest = std::min(lowest, p.position.x);
        highest = std::max(highest, p.position.x);
    }
    // Spread over the whole range, not bunched.
    EXPECT_LT(lowest, -300);
    EXPECT_GT(highest, 300);

    const ParticleEmitter again = make(7);
    const ParticleEmitter other = make(8);
    // One particle well into the list stands for the run: its position depends on the random draws
    // made for it.
    EXPECT_EQ(again.particles()[17].position, a.particles()[17].position);
    EXPECT_NE(other.particles()[17].position, a.particles()[17].position);
}

// Emitters made side by side (a burst of several) must not throw their particles as one; the
// sequence of seeds restarts for repeatable pictures.
TEST(ParticleEmitterTest, EachEmitterHasItsOwnSeedAndTheSequenceRestarts) {
    // Sets no seed, so the direction comes from the seed the emitter was given. An angle variance
    // of 180 covers the full circle, so different seeds show as different velocities.
    const auto firstLaunch = [] {
        ParticleEmitter emitter(1);
        emitter.config().life = 10;
        emitter.config().emissionRate = 1000;
        emitter.config().speed = 100;
        emitter.config().angleVar = 180;
        emitter.update(kFrame);
        return emitter.particles()[0].velocity;
    };
    // Emitters made by earlier tests have used up seeds, so the sequence must be restarted before
    // the first launch is recorded.
    engine::restartParticleSeeds();
    const engine::Vec2 first = firstLaunch();
    const engine::Vec2 second = firstLaunch();
    const engine::Vec2 third = firstLaunch();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
    engine::restartParticleSeeds();
    EXPECT_EQ(firstLaunch(), first);
    // The second launch is compared as well, which shows that the sequence repeats and not just
    // its first seed.
    EXPECT_EQ(firstLaunch(), second);
}

}  // namespace
