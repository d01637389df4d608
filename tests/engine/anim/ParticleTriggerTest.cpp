// Particles entering trigger colliders: counts per collider per step, once per entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Drops particles from y = 5 through two trigger boxes and keeps each onParticlesEnteredTrigger
// call as a Report of collider name, count and step number. Steps calls Simulate directly with
// fixed 1/60 s steps, so a distance turns into a step number: 0.1 units a step. The reports and
// the step counter belong to the fixture and keep growing through a test, so indexes into reports
// cover the whole run.
class ParticleTriggerTest : public ::testing::Test {
protected:
    TestWorld tw;
    ParticleSystem* ps = nullptr;
    BoxCollider2D* upper = nullptr;  // top edge at y = 2.5
    BoxCollider2D* lower = nullptr;  // top edge at y = -0.5
    struct Report {
        std::string collider;
        int count;
        int step;
    };
    std::vector<Report> reports;
    int step = 0;

    // The box is 4 wide and 1 high around the given point, so it covers x from -2 to 2 and its top
    // edge is half a unit above the point.
    BoxCollider2D* Box(const char* name, Vec2 at) {
        Object* o = tw->CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {4, 1};
        box->isTrigger = true;
        return box;
    }

    void SetUp() override {
        upper = Box("Upper", {0, 2});
        lower = Box("Lower", {0, -1});
        Object* o = tw->CreateObject("Shower");
        o->SetPosition({0, 5, 0});
        ps = o->AddComponent<ParticleSystem>();
        // Without a steady stream, the numbers given to Emit are the exact counts to expect.
        ps->rateOverTime = 0;
        ps->startSpeed = {6, 6};  // 0.1 units a step
        ps->direction = -90;
        ps->startLifetime = {10, 10};
        ps->simulationSpace = ParticleSystem::SimulationSpace::WORLD;
        ps->SetTriggerColliders({upper, lower});
        ps->onParticlesEnteredTrigger.AddListener([this](Collider& c, int count) {
            reports.push_back({c.object().name(), count, step});
        });
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted up before Simulate so that the listener, called during the step, stores the
            // number of that step, starting at 1.
            ++step;
            ps->Simulate(1.0f / 60);
        }
    }
};

TEST_F(ParticleTriggerTest, EachColliderReportsItsEntriesOnceInTheStepTheyHappen) {
    ps->Emit(10);
    Steps(10);
    ps->Emit(4);  // a second batch, one unit behind
    // 90 steps in all take the first batch 9 units down to y = -4, out of the bottom of the lower
    // box. Four reports in total therefore also mean that staying inside or leaving adds none.
    Steps(80);
    ASSERT_EQ(reports.size(), 4u);
    // 2.5 units to the upper box at 0.1 a step: the 25th step (a step of slack for rounding).
    EXPECT_EQ(reports[0].collider, "Upper");
    EXPECT_EQ(reports[0].count, 10);
    EXPECT_NEAR(reports[0].step, 25, 1);
    EXPECT_EQ(reports[1].collider, "Upper");
    EXPECT_EQ(reports[1].count, 4);
    EXPECT_NEAR(reports[1].step, 35, 1);
    EXPECT_EQ(reports[2].collider, "Lower");
    EXPECT_EQ(reports[2].count, 10);
    // From 5 down to -0.5 is 5.5 units, or 55 steps. The second batch follows 10 steps later.
    EXPECT_NEAR(reports[2].step, 55, 1);
    EXPECT_EQ(reports[3].collider, "Lower");
    EXPECT_EQ(reports[3].count, 4);
}

TEST_F(ParticleTriggerTest, BothCollidersInOneStepAreReportedSeparately) {
    ps->SetTriggerColliders({upper, lower});
    lower->object().SetPosition({0, 2, 0});  // the same place as the upper one
    lower->size = {4, 1};
    ps->Emit(3);
    Steps(40);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].step, reports[1].step);
    EXPECT_EQ(reports[0].collider, "Upper");
    EXPECT_EQ(reports[1].collider, "Lower");
    // The same three particles count in full for each box and are not shared out between them.
    EXPECT_EQ(reports[1].count, 3);
}

TEST_F(ParticleTriggerTest, KillOnEnterEndsParticlesAtTheFirstTrigger) {
    ps->killOnTriggerEnter = true;
    ps->Emit(6);
    // 90 steps would carry survivors through the lower box as well, so a single report shows that
    // they ended at the upper one.
    Steps(90);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].collider, "Upper");
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTriggerTest, OffOrDestroyedCollidersCountNothing) {
    upper->SetEnabled(false);
    ps->Emit(5);
    // 40 steps end at y = 1: past the switched-off upper box and still above the lower one.
    Steps(40);
    EXPECT_TRUE(reports.empty());
    // The collider is still in the system's trigger list when its object goes, so the steps below
    // run with an entry whose collider no longer exists.
    tw->Destroy(&lower->object());
    tw.Frames(1);  // destruction happens at the end of the frame
    Steps(60);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ParticleTriggerTest, LocalParticlesAreTestedWhereTheyAreInTheWorld) {
    ps->simulationSpace = ParticleSystem::SimulationSpace::LOCAL;
    // In their own space these particles fall from (0, 0) to (0, -4), straight through the lower
    // box. A test that left out the emitter's position would report them.
    ps->object().SetPosition({10, 5, 0});  // over neither box
    ps->Emit(2);
    Steps(40);
    EXPECT_TRUE(reports.empty());
    // Local particles move with the emitter, so the first two are removed before it is placed over
    // the boxes. Otherwise they could add to the count.
    ps->Clear();
    ps->object().SetPosition({1, 5, 0});
    ps->Emit(2);
    Steps(40);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].count, 2);
}

}  // namespace
}  // namespace engine
