// Bodies: falling and resting, speed, forces and impulses, moves, body types, sleep and the
// transform coupling in both directions.
#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsTest;

// The floor's top is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5. A step is
// 0.02 s; the fall of 4.5 units takes about 0.96 s, or 48 steps, so the 150 steps run by the
// second check leave time to settle.
TEST_F(BodyTest, BallFallsAndRestsOnStaticFloor) {
    Floor();
    Object* ball = Ball("Ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Steps(10);
    EXPECT_LT(ball->position().y, 5) << "gravity pulls it down";
    EXPECT_LT(rb->velocity().y, 0);
    Steps(140);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
    EXPECT_NEAR(rb->position().y, ball->position().y, 1e-5f) << "the object follows the body";
    Steps(100);
    // The step writes the body's pose to the object, and a moved object moves its body. If the
    // step's own write counted as a move from outside, it would wake the ball every time and it
    // could not sleep.
    EXPECT_TRUE(rb->IsSleeping()) << "a resting ball falls asleep (its own pose writes do not wake it)";
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, ThrownBodyKeepsItsSpeed) {
    physics().SetGravity({0, 0});
    // Box2D alone would cap these at 2 units per step; substeps keep them.
    for (float speed : {50.0f, 150.0f, 200.0f, 300.0f}) {
        // A new ball each round, so no speed carries over from the round before; the old one is
        // destroyed below because the next starts at the same place.
        Object* ball = Ball("Thrown", {0, 0}, 0.25f);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        Steps(1);
        rb->SetVelocity({speed, 0});
        float x0 = ball->position().x;
        Steps(1);
        // At 0.02 s a step the cap of 2 units is reached at 100 units per second. 50 stays under
        // it with 1 unit, while 300 needs 6 units in a single step.
        EXPECT_NEAR(ball->position().x - x0, speed * 0.02f, 1e-3f) << speed << " units per second";
        EXPECT_NEAR(rb->velocity().x, speed, 1e-3f);
        world().Destroy(ball);
        Steps(1);
    }
}

TEST_F(BodyTest, TwoHundredUnitsPerSecondIsTwoUnitsPerHundredthOfASecond) {
    physics().SetGravity({0, 0});
    Object* ball = Ball("Thrown", {0, 0}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0, 200});
    // Steps the world directly with a length of its own: 200 * 0.01 is 2 units. The last step
    // below is the usual 0.02 s and adds 4, from 4 to 8, so the result must not depend on how the
    // time is cut up.
    physics().Step(0.01f);
    EXPECT_NEAR(ball->position().y, 2, 1e-4f);
    physics().Step(0.01f);
    EXPECT_NEAR(ball->position().y, 4, 1e-4f);
    Steps(1);
    EXPECT_NEAR(ball->position().y, 8, 1e-3f);
}

TEST_F(BodyTest, MovingTheTransformMovesTheBody) {
    physics().SetGravity({0, 0});
    Object* ball = Ball("Ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    Steps(5);
    // Set on the object and not on the body. The velocity of 1 must survive the teleport, so the
    // next step adds 0.02 and ends at 10.02.
    ball->SetPosition({10, 3, 0});
    ball->SetRotation(30);
    // Queries see the move before the next step.
    EXPECT_EQ(physics().OverlapPoint({10, 3}), ball->GetComponent<Collider>());
    Steps(1);
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f) << "teleported, then moved on at its own speed";
    EXPECT_NEAR(rb->position().y, 3, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);

    // Moving a parent moves a body below it.
    Object* holder = Make("Holder", {0, 0});
    Object* child = Ball("Child", {2, 0});
    // The child keeps its place in the world when parented, so it is still at (2, 0) and lifting
    // the holder by 20 puts it at y = 20.
    child->SetParent(holder);
    Steps(1);
    holder->SetPosition({0, 20, 0});
    Steps(1);
    EXPECT_NEAR(child->GetComponent<Rigidbody2D>()->position().y, 20, 1e-4f);
    EXPECT_NEAR(child->position().y, 20, 1e-4f);
}

TEST_F(BodyTest, MovingASleepingBodyWakesIt) {
    Floor();
    Object* ball = Ball("Ball", {0, 0.5f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Steps(100);
    // The premise of the test: a ball that was still awake would fall anyway and prove nothing
    // about waking.
    ASSERT_TRUE(rb->IsSleeping());
    ball->SetPosition({0, 5, 0});
    Steps(10);
    EXPECT_FALSE(rb->IsSleeping());
    // Ten steps from rest under 9.81 cover about 0.2 units, so the ball should be near 4.8.
    EXPECT_LT(ball->position().y, 4.9f) << "it falls from where it was put";
}

TEST_F(BodyTest, ForcesLastOneStepAndImpulsesActAtOnce) {
    physics().SetGravity({0, 0});
    Object* o = Make("Box", {0, 0});
    auto* rb = Body(o);
    BoxOn(o, {1, 1});
    rb->SetMass(2);
    rb->AddForce({10, 0});
    Steps(1);
    // Force over mass times step length: 10 / 2 * 0.02 = 0.1. The second step must leave it there;
    // a force that stayed on would make it 0.2.
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-5f) << "the force is gone after its step";

    rb->AddForce({0, 4}, ForceMode2D::IMPULSE);
    // Read with no step in between: 4 / 2 = 2.
    EXPECT_NEAR(rb->velocity().y, 2, 1e-5f) << "impulse / mass, at once";

    // Torques in degree units: an impulse t turns the body by t / inertia degrees per second.
    float inertia = rb->inertia();
    ASSERT_GT(inertia, 0);
    rb->AddTorque(30, ForceMode2D::IMPULSE);
    EXPECT_NEAR(rb->angularVelocity(), 30 / inertia, 1e-2f);

    // A force away from the centre also turns the body.
    rb->SetAngularVelocity(0);
    rb->AddForceAtPosition({0, 10}, rb->worldCenterOfMass() + Vec2{0.5f, 0});
    Steps(1);
    EXPECT_GT(rb->angularVelocity(), 1);
}

TEST_F(BodyTest, MassIsTheFieldUnlessAutoMassIsOn) {
    physics().SetGravity({0, 0});
    Object* o = Make("Box", {0, 0});
    auto* rb = Body(o);
    BoxOn(o, {2, 1})->density = 3;
    // The density of 3 has no say yet: with auto mass off, the size and density of the collider
    // are ignored.
    EXPECT_NEAR(rb->GetMass(), 1, 1e-5f) << "mass 1 whatever the collider's size";
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->GetMass(), 6, 1e-3f) << "area 2 times density 3";
    rb->SetCenterOfMass({0.5f, 0});
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f);
    // A plain field write, so the new mass of 3 * 1 * 3 = 9 is there only after the next step.
    // SetUseAutoMass above took effect at once.
    o->GetComponent<BoxCollider2D>()->size = {3, 1};
    Steps(1);
    EXPECT_NEAR(rb->GetMass(), 9, 1e-3f);
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f) << "a pinned centre survives the rebuild";
}

TEST_F(BodyTest, KinematicBodyMovesToItsTargetAndPushesDynamicOnes) {
    physics().SetGravity({0, 0});
    Object* pusher = Make("Pusher", {0, 0});
    auto* rb = Body(pusher, BodyType::KINEMATIC);
    BoxOn(pusher, {1, 1});
    Object* ball = Ball("Ball", {1.5f, 0});
    for (int i = 1; i <= 10; ++i) {
        // The target must be set anew before each step. Moving 0.2 in 0.02 s amounts to 10 units
        // per second, yet velocity() still reads 0, because the speed needed for the move is kept
        // apart from the body's own.
        rb->MovePosition({0.2f * i, 0});
        rb->MoveRotation(3.0f * i);
        Steps(1);
        EXPECT_NEAR(rb->position().x, 0.2f * i, 1e-4f);
        EXPECT_NEAR(pusher->position().x, 0.2f * i, 1e-4f);
        EXPECT_NEAR(rb->rotation(), 3.0f * i, 1e-3f);
        EXPECT_NEAR(rb->velocity().x, 0, 1e-6f) << "its own velocity is untouched";
    }
    // The pusher's front starts at 0.5 and the ball's near side at 1, so they meet around the
    // third step and the ball is driven ahead from there.
    EXPECT_GT(ball->position().x, 1.6f) << "the ball in its way was pushed";
    EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0);

    // A move far beyond the per-step cap still lands exactly.
    rb->MovePosition({50, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 50, 1e-4f);
}

TEST_F(BodyTest, BodyTypeCanChangeAtRunTime) {
    Object* o = Ball("Ball", {0, 10});
    auto* rb = o->GetComponent<Rigidbody2D>();
    Steps(10);
    rb->SetBodyType(BodyType::STATIC);
    float y = o->position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(o->position().y, y);
    // Turning the body static also drops the speed it had gained in falling.
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));

    rb->SetBodyType(BodyType::KINEMATIC);
    rb->SetVelocity({0, 1});
    Steps(10);
    // Ten steps of 0.02 s at speed 1 make 0.2 units.
    EXPECT_NEAR(o->position().y, y + 0.2f, 1e-4f) << "kinematic: its velocity, no gravity";

    // A direct field write is picked up at the next step.
    rb->bodyType = BodyType::DYNAMIC;
    // Needed for the limits below: with the upward speed of 1 kept, ten steps of gravity would
    // leave about -0.96, which is not below -1.
    rb->SetVelocity({0, 0});
    Steps(10);
    EXPECT_LT(o->position().y, y + 0.15f);
    EXPECT_LT(rb->velocity().y, -1);
}

TEST_F(BodyTest, GravityScaleAndWorldGravity) {
    Object* normal = Ball("Normal", {0, 100});
    Object* heavy = Ball("Heavy", {5, 100});
    Object* floating = Ball("Floating", {10, 100});
    // Gravity scale is set once by method and once by field; both are in place before the first
    // step.
    heavy->GetComponent<Rigidbody2D>()->SetGravityScale(2);
    floating->GetComponent<Rigidbody2D>()->gravityScale = 0;
    Steps(50);
    // Fifty steps are one second, so the speed equals the acceleration: 9.81, and twice that for a
    // scale of 2.
    EXPECT_NEAR(normal->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(heavy->GetComponent<Rigidbody2D>()->velocity().y, -19.62f, 0.1f);
    EXPECT_NEAR(floating->position().y, 100, 1e-4f);
    // Changed while the bodies are moving. One more second at 1 unit per second squared gives a
    // sideways speed of 1.
    physics().SetGravity({1, 0});
    Steps(50);
    EXPECT_NEAR(normal->GetComponent<Rigidbody2D>()->velocity().x, 1, 0.02f);
}

TEST_F(BodyTest, SleepWakeAndStartAsleep) {
    physics().SetGravity({0, -10});
    Object* a = Make("Asleep", {0, 10});
    auto* rb = a->AddComponent<Rigidbody2D>();
    // Set before the first step, so the body starts its life asleep. It has nothing under it, and
    // only sleep holds it at y = 10.
    rb->sleepMode = Rigidbody2D::SleepMode::START_ASLEEP;
    CircleOn(a, 0.5f);
    Steps(10);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FLOAT_EQ(a->position().y, 10) << "it hangs until woken";
    rb->WakeUp();
    Steps(10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(a->position().y, 10);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Sleep also throws away the speed gained in the ten steps of falling.
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));

    Object* restless = Ball("Restless", {5, 0.5f});
    Floor();
    restless->GetComponent<Rigidbody2D>()->sleepMode = Rigidbody2D::SleepMode::NEVER_SLEEP;
    // Longer than the 100 steps in which a resting ball falls asleep in the tests above, so only
    // the mode keeps this one awake.
    Steps(150);
    EXPECT_FALSE(restless->GetComponent<Rigidbody2D>()->IsSleeping());
}

TEST_F(BodyTest, FrozenRotationDoesNotTurn) {
    physics().SetGravity({0, 0});
    Object* o = Make("Box", {0, 0});
    auto* rb = Body(o);
    BoxOn(o, {1, 1});
    rb->SetFreezeRotation(true);
    rb->AddTorque(100, ForceMode2D::IMPULSE);
    // Pushes upward half a unit to the right of the centre, which would turn a free body. Frozen,
    // it takes only the straight part of the push.
    rb->AddForceAtPosition({0, 50}, {0.5f, 0}, ForceMode2D::IMPULSE);
    Steps(5);
    EXPECT_FLOAT_EQ(o->rotation(), 0);
    EXPECT_GT(rb->velocity().y, 1) << "it still moves";
    rb->SetFreezeRotation(false);
    // The same impulse as before, so the difference in the result comes from the freeze alone.
    rb->AddTorque(100, ForceMode2D::IMPULSE);
    Steps(5);
    EXPECT_GT(o->rotation(), 1);
}

TEST_F(BodyTest, SimulatedOffLeavesTheBodyOutOfEverything) {
    Floor();
    Object* ball = Ball("Ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    Steps(20);
    EXPECT_FLOAT_EQ(ball->position().y, 5);
    // The body is gone from world queries as well as from motion, and the collider's own point
    // test below agrees.
    EXPECT_FALSE(physics().Raycast({-5, 5}, {1, 0}));
    EXPECT_FALSE(ball->GetComponent<Collider>()->OverlapPoint({0, 5}));
    ball->SetPosition({2, 6, 0});  // moved meanwhile: it starts again from here
    rb->SetSimulated(true);
    // Asked before any step: switching the body on puts it back at the object's new place at once.
    // A ray at y = 6 would miss a ball still at y = 5.
    EXPECT_EQ(physics().Raycast({-5, 6}, {1, 0}).object, ball);
    Steps(20);
    EXPECT_NEAR(ball->position().x, 2, 1e-4f);
    EXPECT_LT(ball->position().y, 6);
}

TEST_F(BodyTest, DeactivatedObjectLeavesTheSimulationAndComesBack) {
    Object* ball = Ball("Ball", {0, 5});
    Steps(5);
    ball->SetActive(false);
    // Taken after the ball has been switched off, so it is the height at which it must hang.
    float y = ball->position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(ball->position().y, y);
    // The ball is still at this height as an object, but its shape no longer answers queries.
    EXPECT_FALSE(physics().OverlapPoint({0, y}));
    ball->SetActive(true);
    Steps(10);
    EXPECT_LT(ball->position().y, y);
}

}  // namespace
}  // namespace physics_test
