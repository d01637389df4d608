// Particle systems: emission over time, lifetimes, stop and restart, start values, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/ParticleSystem.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Checks how a particle system creates, ages, moves and removes its particles. The fixture makes
// one playing emitter with a fixed lifetime and no speed, and tests override what they need before
// time runs. Time moves either through the frame loop with tw.Seconds or straight through Simulate
// where the number of steps matters. Tests that need an exact count set the rate to 0 and use
// Emit. The determinism test stays outside the fixture because it builds one world per seed.
class ParticleSystemTest : public ::testing::Test {
protected:
    TestWorld tw;
    Object* object = nullptr;
    ParticleSystem* ps = nullptr;

    void SetUp() override {
        object = tw->CreateObject("Rain");
        ps = object->AddComponent<ParticleSystem>();
        ps->rateOverTime = 60;
        ps->startLifetime = {1, 1};
        // With no speed the particles stay where they were emitted, so tests of counts and spaces
        // need not allow for movement.
        ps->startSpeed = {0, 0};
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateThroughTheFrameLoop) {
    // Ten seconds outlast the whole test, so nothing dies and the counts add up: 60, then 60 + 120
    // * 0.5 = 120, then no change.
    ps->startLifetime = {10, 10};
    EXPECT_TRUE(ps->isPlaying());  // plays when created
    tw.Seconds(1);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    ps->rateOverTime = 120;
    tw.Seconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 120, 1);
    ps->rateOverTime = 0;  // how the rain is switched off
    tw.Seconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 120, 1);
}

TEST_F(ParticleSystemTest, ParticlesEndWhenTheirLifetimeIsOver) {
    ps->rateOverTime = 0;
    ps->startLifetime = {0.5f, 0.5f};
    ps->Emit(10);
    // Emit adds its particles at once, with no step in between.
    EXPECT_EQ(ps->particleCount(), 10);
    // 0.45 s and then 0.55 s lie on either side of the 0.5 s lifetime, so the result does not hang
    // on which frame the end falls in.
    tw.Seconds(0.45f);
    EXPECT_EQ(ps->particleCount(), 10);
    tw.Seconds(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);

    // A steady stream settles at rate x lifetime.
    ps->rateOverTime = 100;
    // Two seconds are four lifetimes, long enough for births and deaths to balance at 100 * 0.5 =
    // 50.
    tw.Seconds(2);
    EXPECT_NEAR(ps->particleCount(), 50, 2);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheRestLiveOut) {
    ps->startLifetime = {0.6f, 0.6f};
    // Shorter than the 0.6 s lifetime, so about 30 have been emitted and none has ended.
    tw.Seconds(0.5f);
    int alive = ps->particleCount();
    EXPECT_GT(alive, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // At 0.75 s the particles born before 0.15 s are gone, roughly 9 of the 30.
    tw.Seconds(0.25f);
    EXPECT_LT(ps->particleCount(), alive);  // none new, the oldest gone
    EXPECT_GT(ps->particleCount(), 0);
    tw.Seconds(1);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    tw.Seconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Passing true also removes the living particles, without waiting for a step.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionSwitchStopsNewParticlesWhilePlaying) {
    ps->emissionEnabled = false;
    tw.Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    ps->emissionEnabled = true;
    tw.Seconds(0.5f);
    // The time spent switched off is not made up for: 0.5 s at 60 a second gives 30, not 60.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, ReactivatingTheObjectRestartsFromNothing) {
    tw.Seconds(0.5f);
    // Stopped first, so playing again after reactivation shows a fresh start and not a kept state.
    ps->Stop();
    object->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    // Time passes while the object is inactive, and the count below shows that none of it turns
    // into particles.
    tw.Seconds(0.5f);
    object->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    tw.Seconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);

    // Without playOnAwake reactivation leaves it stopped.
    ps->playOnAwake = false;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    tw.Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ps->maxParticles = 25;
    ps->startLifetime = {10, 10};
    tw.Seconds(1);
    EXPECT_EQ(ps->particleCount(), 25);
    // Emit obeys the cap too: a full system takes none of the 10.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, StartValuesStayInTheirRangesAndTheCone) {
    ps->rateOverTime = 0;
    ps->startLifetime = {1, 2};
    ps->startSize = {0.1f, 0.3f};
    ps->startSpeed = {2, 4};
    // The spread is the whole width of the cone, centred on the direction: -90 with 60 gives
    // angles from -120 to -60.
    ps->direction = -90;  // down
    ps->spread = 60;
    // The shape is centred on the emitter at (10, 5): 4 wide gives x from 8 to 12, and no height
    // keeps y at 5.
    ps->shapeSize = {4, 0};
    object->SetPosition({10, 5, 0});
    // In WORLD space the stored positions are world positions, so the emitter's place shows in
    // them directly.
    ps->simulationSpace = ParticleSystem::SimulationSpace::WORLD;
    ps->Emit(200);
    for (const auto& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 1);
        EXPECT_LE(p.lifetime, 2);
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.3f);
        float speed = p.velocity.Length();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        float angle = std::atan2(p.velocity.y, p.velocity.x) * math::Rad2Deg;
        EXPECT_GE(angle, -120 - 1e-3f);
        EXPECT_LE(angle, -60 + 1e-3f);
        EXPECT_GE(p.position.x, 8 - 1e-4f);
        EXPECT_LE(p.position.x, 12 + 1e-4f);
        EXPECT_FLOAT_EQ(p.position.y, 5);
    }
}

TEST_F(ParticleSystemTest, GravityAndSpaces) {
    ps->rateOverTime = 0;
    ps->gravity = {0, -10};
    ps->startLifetime = {5, 5};
    ps->simulationSpace = ParticleSystem::SimulationSpace::WORLD;
    ps->Emit(1);
    // Speed changes before position in each step, so the fall is 10 * (1/60)^2 * (1 + 2 + ... +
    // 60), about 5.08, which is why the position gets a wider tolerance than the velocity.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    // Semi-implicit steps: close to the -5 of the exact fall.
    EXPECT_NEAR(ps->particles()[0].position.y, -5, 0.1f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -10, 1e-3);

    // World particles stay where they are when the emitter moves; local ones go with it.
    object->SetPosition({3, 0, 0});
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 0, 1e-5);
    // Clears the old particle so that index 0 is the one emitted next.
    ps->Clear();
    ps->simulationSpace = ParticleSystem::SimulationSpace::LOCAL;
    ps->gravity = {};
    ps->Emit(1);
    // Emitted while the emitter was at x = 3 and not stepped since, so an x of 7 can only come
    // from the emitter's new place.
    object->SetPosition({7, 0, 0});
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 7, 1e-5);

    // Local gravity still pulls down in the world when the emitter is turned over.
    ps->Clear();
    ps->gravity = {0, -10};
    // Turned by 180 degrees, gravity applied in the emitter's own axes would carry the particle to
    // about +5 in the world.
    object->SetRotation(180);
    ps->Emit(1);
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).y, -5, 0.1f);
}

TEST(ParticleSystemDeterminismTest, SameWorldSeedSameParticles) {
    auto run = [](uint64_t seed) {
        TestWorld tw({.seed = seed});
        auto* ps = tw->CreateObject("Snow")->AddComponent<ParticleSystem>();
        ps->rateOverTime = 50;
        // The speed range and the spread make x depend on random draws. With fixed values
        // different seeds would give equal lists.
        ps->startSpeed = {0.5f, 2};
        ps->spread = 90;
        ps->startLifetime = {3, 3};
        tw.Seconds(1);
        // The world ends with the lambda, so the positions are copied out as plain numbers.
        std::vector<float> xs;
        for (const auto& p : ps->particles()) xs.push_back(p.position.x);
        return xs;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    // Exact equality is meant: the same draws in the same order must give the same floats.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace engine
