// Joints: hinge limits and motor, connected bodies changed at run time, distance, spring,
// fixed and wheel joints, breaking, and bodies going away under a joint.
#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace physics_test {
namespace {

// Adds a hinged bar with no connected body, which is what pins it to the world and not to another
// object.
class JointTest : public PhysicsTest {
protected:
    // A 2 x 0.2 bar lying from (0, 0) to (2, 0), pinned to the world at its left end.
    HingeJoint2D* PinnedBar(const std::string& name = "Bar") {
        Object* bar = Make(name, {1, 0});
        Body(bar);
        BoxOn(bar, {2, 0.2f});
        auto* hinge = bar->AddComponent<HingeJoint2D>();
        // The anchor is in the bar's own space: its centre at (1, 0) plus (-1, 0) puts the pin at
        // the world's origin.
        hinge->anchor = {-1, 0};
        return hinge;
    }
};

// Two equal bars swing down under gravity side by side, one with limits, so the free one shows
// that the limit is what stops the other.
TEST_F(JointTest, HingeWithLimitStopsAtTheLimit) {
    HingeJoint2D* limited = PinnedBar("Limited");
    limited->useLimits = true;
    limited->limits = {-30, 30};
    HingeJoint2D* free = PinnedBar("Free");
    // Moved before the first step, so its pin forms at x 10 and the bars stay apart.
    free->object().SetPosition({11, 0, 0});
    float lowestLimited = 0, lowestFree = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // The lowest angle of the whole swing is kept, because an overshoot that springs back
        // would not show in the final angle.
        lowestLimited = std::fmin(lowestLimited, limited->object().rotation());
        lowestFree = std::fmin(lowestFree, free->object().rotation());
    }
    EXPECT_GT(lowestLimited, -31.5f) << "it never swings past the limit";
    EXPECT_NEAR(limited->object().rotation(), -30, 1.5f) << "gravity holds it at the limit";
    EXPECT_NEAR(limited->jointAngle(), -30, 1.5f);
    EXPECT_LT(lowestFree, -80) << "without limits it swings on down";
    // The pin holds: the left end stays at the anchor.
    Vec3 leftEnd = limited->object().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(leftEnd.x, 0, 0.01f);
    EXPECT_NEAR(leftEnd.y, 0, 0.01f);
}

TEST_F(JointTest, HingeMotorTurnsTheBody) {
    // Without gravity the motor is the only thing that turns the wheel.
    physics().SetGravity({0, 0});
    Object* wheel = Make("Wheel", {0, 0});
    Body(wheel);
    CircleOn(wheel, 1);
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    hinge->useMotor = true;
    hinge->motor = {90, 1000};
    Steps(50);
    // The speed is read from the body and from the joint, which must agree in degrees a second.
    EXPECT_NEAR(wheel->GetComponent<Rigidbody2D>()->angularVelocity(), 90, 0.5f);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 0.5f);
    hinge->motor.motorSpeed = -45;  // a live change, no rebuild
    Steps(20);
    EXPECT_NEAR(hinge->jointSpeed(), -45, 0.5f);
}

// Takes one joint through three states: tied to B, tied to the world, and tied to B again with
// given values in place of measured ones.
TEST_F(JointTest, ConnectedBodyCanBeSetAndClearedAtRunTime) {
    physics().SetGravity({0, 0});
    Object* a = Make("A", {0, 0});
    Body(a);
    CircleOn(a, 0.5f);
    Object* b = Make("B", {3, 0});
    auto* rbB = Body(b);
    CircleOn(b, 0.5f);
    auto* joint = a->AddComponent<DistanceJoint2D>();
    joint->SetConnectedBody(rbB);
    Steps(1);
    EXPECT_TRUE(joint->isJoined());
    EXPECT_NEAR(joint->distance, 3, 1e-4f) << "worked out from where the bodies stood";
    // B is pushed at right angles to the line between the bodies, so it can keep its distance of 3
    // only by swinging round and pulling A after it.
    rbB->SetVelocity({0, 10});
    Steps(30);
    EXPECT_NEAR(Vec2::Distance(a->position().xy(), b->position().xy()), 3, 0.02f) << "B drags A along";
    EXPECT_GT(a->position().y, 0.5f);

    // Cleared: the joint now holds A to the world where it is, and B flies on alone.
    joint->connectedBody = nullptr;
    Steps(1);
    // Taken after the step that tied A to the world, so it is the place the joint should hold.
    Vec2 held = a->position().xy();
    rbB->SetVelocity({10, 0});
    a->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    Steps(30);
    EXPECT_GT(Vec2::Distance(a->position().xy(), b->position().xy()), 5);
    EXPECT_LT(Vec2::Distance(a->position().xy(), held), 0.05f);

    // Connected again to B, with an explicit anchor on B.
    joint->autoConfigureConnectedAnchor = false;
    joint->autoConfigureDistance = false;
    joint->connectedAnchor = {0, 0};
    joint->distance = 1;
    joint->connectedBody = rbB;
    rbB->SetVelocity({0, 0});
    Steps(60);
    EXPECT_NEAR(Vec2::Distance(a->position().xy(), b->position().xy()), 1, 0.05f);
}

TEST_F(JointTest, MovingAnAnchorRebuildsTheJoint) {
    physics().SetGravity({0, 0});
    Object* post = Make("Post", {0, 0});
    Body(post, BodyType::STATIC);
    Object* weight = Make("Weight", {2, 0});
    auto* rb = Body(weight);
    CircleOn(weight, 0.25f);
    auto* hinge = post->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(rb);
    // Keeps the connected anchor at the weight's centre, so that the weight's position can be
    // compared directly with the post's anchor.
    hinge->autoConfigureConnectedAnchor = false;
    hinge->connectedAnchor = {0, 0};
    // This is where the weight already stands, so the joint forms without a pull.
    hinge->anchor = {2, 0};
    Steps(10);
    EXPECT_NEAR(weight->position().x, 2, 0.01f);
    // The pin moves from (2, 0) to (0, 3) between steps; the joint has to pick up the new anchor
    // and draw the weight there.
    hinge->anchor = {0, 3};
    Steps(60);
    EXPECT_NEAR(weight->position().x, 0, 0.05f) << "the weight follows the anchor";
    EXPECT_NEAR(weight->position().y, 3, 0.05f);
}

TEST_F(JointTest, SpringPullsBackAndFixedHolds) {
    physics().SetGravity({0, -10});
    Object* hook = Make("Hook", {0, 10});
    Body(hook, BodyType::STATIC);
    Object* bob = Make("Bob", {0, 8});
    auto* bobBody = Body(bob);
    CircleOn(bob, 0.25f);
    auto* spring = hook->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(bobBody);
    spring->frequency = 2;
    // A damping ratio of 1 lets the bob settle without swinging on, so it is nearly still when
    // checked.
    spring->dampingRatio = 1;
    Steps(200);
    // The spring starts 2 long. At 2 swings a second the sag is gravity over the square of the
    // angular frequency, 10 / 12.57² or about 0.06, which gives some 2.06 and lies between the
    // bounds.
    float stretch = 10 - bob->position().y;
    EXPECT_GT(stretch, 2.01f) << "gravity stretches the spring";
    EXPECT_LT(stretch, 3) << "and the spring holds it";
    EXPECT_NEAR(bobBody->velocity().y, 0, 0.05f);

    Object* base = Make("Base", {10, 0});
    Body(base, BodyType::STATIC);
    Object* arm = Make("Arm", {11, 0});
    auto* armBody = Body(arm);
    // The arm reaches from x 10 to 12 and is held at its left end, so gravity both pulls it down
    // and tries to turn it. That is why position and rotation are both checked.
    BoxOn(arm, {2, 0.2f});
    auto* weld = base->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(armBody);
    Steps(100);
    EXPECT_NEAR(arm->position().y, 0, 0.05f);
    EXPECT_NEAR(arm->rotation(), 0, 1);
}

TEST_F(JointTest, WheelRollsTheVehicle) {
    Floor(200);
    Object* hull = Make("Hull", {0, 1.5f});
    auto* hullBody = Body(hull);
    BoxOn(hull, {3, 0.5f});
    for (float x : {-1.0f, 1.0f}) {
        Object* wheel = Make("Wheel", {x, 0.5f});
        auto* wb = Body(wheel);
        // The drive comes from grip on the floor: without friction the wheels would only spin on
        // the spot.
        CircleOn(wheel, 0.5f)->friction = 1;
        auto* j = hull->AddComponent<WheelJoint2D>();
        // In the hull's space: 1.5 - 1 = 0.5, the height of the wheel's centre.
        j->anchor = {x, -1};
        j->SetConnectedBody(wb);
        j->useMotor = true;
        j->motor = {-360, 1000};
    }
    Steps(150);
    EXPECT_GT(hull->position().x, 3) << "clockwise wheels drive it right";
    EXPECT_GT(hullBody->velocity().x, 1);
    EXPECT_NEAR(hull->rotation(), 0, 5);
}

TEST_F(JointTest, ABreakForceBreaksTheJointAndRemovesIt) {
    HingeJoint2D* hinge = PinnedBar();
    hinge->breakForce = 5;  // the bar weighs 1: a swing pulls harder than that
    Object* bar = &hinge->object();
    auto* rb = bar->GetComponent<Rigidbody2D>();
    // The joint is destroyed during the steps below, so the raw pointer must not be used after
    // them. The handle turns false instead.
    Ref<HingeJoint2D> handle(hinge);
    Steps(80);
    EXPECT_FALSE(handle) << "broken, the joint component is gone";
    EXPECT_EQ(bar->GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_LT(rb->position().y, -3) << "the bar fell once free";

    HingeJoint2D* strong = PinnedBar("Strong");
    // Moved before its first step, so it is pinned at its new place and clear of the fallen bar.
    strong->object().SetPosition({10, 0, 0});
    strong->breakForce = 1000;
    Steps(80);
    EXPECT_TRUE(strong->isJoined());
    // The load is above the 5 that broke the first bar, so it is the higher limit that keeps this
    // one whole.
    EXPECT_GT(strong->reactionForce().Length(), 5);
}

// Covers three losses in turn: the connected body, the joint's own body, and the whole object.
TEST_F(JointTest, BodiesGoingAwayLeaveTheJointSafe) {
    physics().SetGravity({0, 0});
    Object* a = Make("A", {0, 0});
    Body(a);
    CircleOn(a, 0.5f);
    Object* b = Make("B", {2, 0});
    auto* rbB = Body(b);
    CircleOn(b, 0.5f);
    auto* hinge = a->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(rbB);
    Steps(2);
    ASSERT_TRUE(hinge->isJoined());
    world().Destroy(b);
    Steps(2);
    EXPECT_FALSE(hinge->isJoined()) << "its body gone, the joint waits for another";
    // A body that was lost reads as empty, like one never set, but the joint must not take this as
    // a wish to be pinned to the world.
    EXPECT_FALSE(hinge->connectedBody);
    a->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Steps(10);
    EXPECT_GT(a->position().x, 0.1f) << "and does not pin A to the world";

    // A joint whose own body goes says so once, and carries on when one is back.
    world().Destroy(a->GetComponent<Rigidbody2D>());
    Steps(3);
    // One line after three steps shows that the complaint is not repeated in each step.
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_TRUE(tw.HasLine("needs a Rigidbody2D"));
    Body(a);
    // Setting no body on purpose does mean the world, unlike losing one, so the joint forms again.
    hinge->SetConnectedBody(nullptr);
    Steps(1);
    EXPECT_TRUE(hinge->isJoined());

    // Destroying the joint's object while joined is safe too.
    world().Destroy(a);
    Steps(2);
}

}  // namespace
}  // namespace physics_test
