/*
 * Runs particle systems in a headless engine and checks what they report and what they draw. A
 * test builds a system, puts it on the harness scene, advances time with step(), then reads
 * counters on the system or the triangle commands the renderer recorded. Stepping comes before
 * reading, because neither particles nor draw commands appear until a frame has run.
 */
#include "engine/particles/particle_system_quad.h"

#include <gtest/gtest.h>

#include "engine/backends/headless/recording_renderer.h"
#include "engine/particles/particle_snow.h"
#include "engine/render/texture.h"
#include "tests/support/harness.h"

namespace {

using engine::ParticleSnow;
using engine::ParticleSystemQuad;
using engine::headless::RenderCommand;

class ParticleSystemQuadTest : public ::testing::Test {
  protected:
    // Returns copies, so a test can go on examining them after later frames change the renderer's
    // own list.
    std::vector<RenderCommand> draws() const {
        std::vector<RenderCommand> found;
        for (const RenderCommand& c : harness_.renderer().commands()) {
            if (c.kind == RenderCommand::Kind::Triangles) {
                found.push_back(c);
            }
        }
        return found;
    }

    testing_support::Harness harness_;
};

// Six coloured squares thrown down from above the screen, as the shop's reveal does.
ParticleSystemQuad* fireworks() {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(6);
    p->setDuration(3);
    p->setLife(2);
    p->setAngle(270);
    p->setAngleVar(30);
    p->setStartSize(50);
    p->setSpeed(1000);
    p->setSpeedVar(300);
    p->setStartColor({1, 0, 0, 1});
    p->setEndColor({1, 0, 0, 1});
    p->setEmitterMode(ParticleSystemQuad::Mode::Gravity);
    return p;
}

// At 100 particles a second, 0.1 s gives time for about ten, so the count of 6 shows the total
// acting as the cap.
TEST_F(ParticleSystemQuadTest, DrawsEveryParticleInOneTexturedBatch) {
    engine::Scene* scene = harness_.runEmptyScene();
    ParticleSystemQuad* p = fireworks();
    engine::Texture* texture = engine::Texture::create(2, 2, std::vector<uint8_t>(16, 255));
    p->setTexture(texture);
    p->setEmissionRate(100);
    p->setPosition(360, 1380);
    p->setOpacity(128);
    scene->addChild(p, 3);
    harness_.step(0.1);

    ASSERT_EQ(p->getParticleCount(), 6U);
    const auto found = draws();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].texture, texture);
    // Each particle is a quad of four vertices and two triangles: 6 * 4 = 24 vertices and 6 * 6 =
    // 36 indices.
    EXPECT_EQ(found[0].vertexCount, 24U);
    EXPECT_EQ(found[0].indexCount, 36U);
    // The red start colour is opaque, so the alpha of 128 comes from the node's opacity.
    EXPECT_EQ(found[0].firstColor, (engine::Color4B{255, 0, 0, 128}));
    // Thrown downwards (270 degrees +- 30) at 700 units a second or more.
    EXPECT_LT(found[0].bounds.maxY(), 1380 - 0.05 * 700 + 25);

    // Hiding stops the drawing but keeps the particles. An empty result here also relies on the
    // recorded commands not piling up from the frame before.
    p->setVisible(false);
    harness_.step();
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(p->getParticleCount(), 6U);
}

TEST_F(ParticleSystemQuadTest, EmissionRateDefaultsToTotalOverLifeUntilSet) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(1200);
    ASSERT_NE(p, nullptr);
    p->setLife(24);
    // 1200 particles over a life of 24 s give 50 a second. Once a rate is set by hand, a change of
    // life no longer derives a new one: a life of 2 would otherwise give 600.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 50);
    p->setEmissionRate(7);
    p->setLife(2);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 7);

    // A total of zero and one just above the maximum are both refused with null, so callers have
    // to check the result.
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(ParticleSystemQuad::kMaxParticles + 1),
              nullptr);
    EXPECT_TRUE(harness_.log().contains("particles"));
}

TEST_F(ParticleSystemQuadTest, StepsOnlyOnStageAndRestartsAfterStop) {
    ParticleSystemQuad* p = fireworks();
    // The extra reference keeps the system alive while it has no parent: before it is first added,
    // and later between removeFromParent() and the second addChild().
    engine::RefPtr<ParticleSystemQuad> keep(p);
    harness_.runEmptyScene();
    harness_.step(1);
    EXPECT_EQ(p->getParticleCount(), 0U);

    harness_.scene()->addChild(p);
    harness_.step(1);
    EXPECT_GT(p->getParticleCount(), 0U);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    // Stopping ends emission but not the particles in flight. They live 2 s, so 2.1 s is enough
    // for the last to die.
    harness_.step(2.1);
    EXPECT_EQ(p->getParticleCount(), 0U);

    // Removed and shown again later: the system still steps once it is back.
    p->removeFromParent();
    harness_.scene()->addChild(p);
    // Adding the system back does not undo stopSystem(); the reset is what makes it active again.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    harness_.step(1);
    EXPECT_GT(p->getParticleCount(), 0U);
}

TEST_F(ParticleSystemQuadTest, AutoRemoveTakesTheFinishedSystemOffItsParent) {
    ParticleSystemQuad* p = fireworks();
    p->setDuration(0.2F);
    p->setLife(0.3F);
    p->setAutoRemoveOnFinish(true);
    engine::WeakPtr<ParticleSystemQuad> watch(p);
    harness_.runEmptyScene()->addChild(p);
    // Emission ends at 0.2 s and the last particle can live until 0.2 + 0.3 = 0.5 s. At 0.3 s the
    // system is therefore still on its parent, and at 0.8 s it has gone.
    harness_.step(0.3);
    ASSERT_TRUE(watch);
    EXPECT_EQ(p->getParent(), harness_.scene());
    harness_.step(0.5);
    // The weak pointer does not keep the system alive, so it shows that removal also destroyed it.
    // From here p must not be used.
    EXPECT_FALSE(watch);
    EXPECT_EQ(harness_.scene()->getChildrenCount(), 0U);
}

TEST_F(ParticleSystemQuadTest, SnowFallsAcrossTheScreenForAsLongAsItRuns) {
    ParticleSnow* snow = ParticleSnow::createWithTotalParticles(1200);
    ASSERT_NE(snow, nullptr);
    snow->setPosition(400, 1280);
    harness_.runEmptyScene()->addChild(snow, 10);
    harness_.step(60);
    EXPECT_TRUE(snow->isActive());
    // After a minute the system holds close to its total and never more than it, so dead flakes
    // are being replaced.
    EXPECT_GT(snow->getParticleCount(), 1000U);
    EXPECT_LE(snow->getParticleCount(), 1200U);
    const auto found = draws();
    ASSERT_EQ(found.size(), 1U);
    // Spread over the screen's width (720), and down the screen from the top.
    EXPECT_LT(found[0].bounds.minX(), 400 - 300);
    EXPECT_GT(found[0].bounds.maxX(), 400 + 300);
    EXPECT_LT(found[0].bounds.minY(), 200);
    EXPECT_LE(found[0].bounds.maxY(), 1280 + 20);
}

}  // namespace
