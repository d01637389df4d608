/*
 * Puts movement, follow and appear components on plain objects, runs the world for a counted
 * number of frames and compares the resulting positions, rotations and scales with values worked
 * out by hand. A frame lasts 1/60 s, so a single frame followed by one second makes 61 steps, and
 * the expected numbers include that extra step. Single movers come first, then two movers sharing
 * an object through a composite, then following and the appear effect. Where update order matters,
 * the order in which a test creates its objects and components is part of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/AppearEffectScript.h"
#include "game/characters/CompositeMovement.h"
#include "game/characters/FollowAxisScript.h"
#include "game/characters/LinearMovement.h"
#include "game/characters/SineMovement.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// Each test starts with an empty world and no camera; MakeCamera is called just by the test that
// needs the edges of the view.
class MovementTest : public ::testing::Test {
protected:
    // Half view 5 high and 8 wide around the origin.
    void MakeCamera() {
        engine::Object* cam = tw->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->SetPosition({0, 0, -10});
    }
    // The sprite's size gives the object its width, which decides when it is fully out of view.
    // The world owns the returned object.
    engine::Object* MakeSpriteObject(const char* name, Vec3 at, engine::Vec2 size = {1, 1}) {
        engine::Object* o = tw->CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<engine::SpriteRenderer>()->size = size;
        return o;
    }
    testing_support::TestWorld tw;
};

// Covers the drift, the jump from one edge to the other, the drift after it, and an object with no
// speed.
TEST_F(MovementTest, LinearDriftWrapsToTheOtherEdgeOnlyWhenMoving) {
    MakeCamera();
    engine::Object* cloud = MakeSpriteObject("Cloud", {-7, 2, 0}, {2, 1});
    auto* move = cloud->AddComponent<game::LinearMovement>();
    move->speedX = -2;
    move->repeat = true;
    // After this frame and the next 0.9 s the cloud has made 55 steps and stands at -7 - 2 * 55 /
    // 60 = -8.83, a little short of the -9 where it is wholly out of view.
    tw.Frames(1);
    EXPECT_LT(cloud->position().x, -7);
    EXPECT_FLOAT_EQ(cloud->position().y, 2);

    // The right edge passes x = -8 after (-8 - 1 + 7) / -2 = 1 s; then it comes in at the right.
    tw.Seconds(0.9f);
    EXPECT_LT(cloud->position().x, -8.7f);
    // The jump falls inside these 0.2 s. Coming in near x = 9 and drifting on for a few frames
    // leaves the cloud between 8.5 and 9.
    tw.Seconds(0.2f);
    float reentered = cloud->position().x;
    EXPECT_GT(reentered, 8.5f);  // just out of sight on the right (its left edge beyond x = 8)
    EXPECT_LE(reentered, 9);
    EXPECT_FLOAT_EQ(cloud->position().y, 2);
    tw.Seconds(0.5f);
    EXPECT_NEAR(cloud->position().x, reentered - 1, 0.01f);

    // It lies far outside the view with repeat on, yet must stay: without speed there is no edge
    // to come back from.
    engine::Object* still = MakeSpriteObject("Still", {-20, 0, 0});
    auto* stay = still->AddComponent<game::LinearMovement>();
    stay->repeat = true;
    tw.Seconds(1);
    EXPECT_FLOAT_EQ(still->position().x, -20);
}

// The phase and the speeds are counted in whole turns. A start phase of 0.25 is the top of the
// sine, so the first frame already puts the leaf at 3 + 1 = 4.
TEST_F(MovementTest, SineSwaysAboutItsStartPosition) {
    engine::Object* o = tw->CreateObject("Leaf");
    o->SetLocalPosition({3, 1, 0});
    auto* sine = o->AddComponent<game::SineMovement>();
    sine->offsetX = 1;
    sine->radialSpeedX = 0.5f;
    sine->initialPhase = 0.25f;
    tw.Frames(1);
    EXPECT_NEAR(o->localPosition().x, 4, 0.01f);
    // Both start values lie outside the possible range, so the first sample replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 120; ++i) {
        tw.Frames(1);
        lo = std::min(lo, o->localPosition().x);
        hi = std::max(hi, o->localPosition().x);
    }
    EXPECT_NEAR(lo, 2, 0.01f);
    EXPECT_NEAR(hi, 4, 0.01f);
    EXPECT_NEAR(o->localPosition().x, 4, 0.02f);  // a whole cycle in 2 s
    EXPECT_FLOAT_EQ(o->localPosition().y, 1);

    // With absolute values the lower half of the wave is folded up, so the leaf swings between 3
    // and 4 and no longer reaches 2.
    sine->useAbsValues = true;
    lo = 10, hi = -10;
    for (int i = 0; i < 120; ++i) {
        tw.Frames(1);
        lo = std::min(lo, o->localPosition().x);
        hi = std::max(hi, o->localPosition().x);
    }
    EXPECT_NEAR(lo, 3, 0.01f);
    EXPECT_NEAR(hi, 4, 0.01f);
}

TEST_F(MovementTest, SineWithOnlyAnAngleRotatesInPlace) {
    engine::Object* o = tw->CreateObject("Flower");
    o->SetPosition({1, 2, 0});
    o->SetRotation(10);
    auto* sine = o->AddComponent<game::SineMovement>();
    sine->offsetDeg = 15;
    sine->radialSpeedRotation = 1;
    // A quarter of a second at one turn a second is the top of the sine: 10 + 15 = 25 degrees. The
    // position must not change, as no offset is set for it.
    tw.Seconds(0.25f);
    EXPECT_NEAR(o->rotation(), 25, 0.5f);
    EXPECT_FLOAT_EQ(o->position().x, 1);
    EXPECT_FLOAT_EQ(o->position().y, 2);
}

// Two movers on one object through its composite, on an object placed after it was made:
// each adds its own change and nothing jumps by whole positions.
TEST_F(MovementTest, CompositeSumsTheMoversChangesFromWhereTheObjectStands) {
    // The composite is added before the movers, and the object is moved to (5, 3) after all three
    // exist. A start position taken too early would pull the bird back to the origin.
    engine::Object* o = tw->CreateObject("Bird");
    o->AddComponent<game::CompositeMovement>();
    auto* drift = o->AddComponent<game::LinearMovement>();
    drift->speedX = 1;
    auto* bob = o->AddComponent<game::SineMovement>();
    bob->offsetY = 0.5f;
    bob->radialSpeedY = 0.25f;
    o->SetPosition({5, 3, 0});  // placed after creation, before the start

    tw.Frames(1);
    EXPECT_NEAR(o->position().x, 5 + 1.0f / 60, 1e-4);
    EXPECT_NEAR(o->position().y, 3, 0.01f);
    // 61 steps in all: the drift adds 61 / 60 to x, and the bob, at a quarter turn a second, is at
    // its top of 0.5. After one more second it has made half a turn and y is back at 3.
    tw.Seconds(1);
    EXPECT_NEAR(o->position().x, 5 + 61.0f / 60, 1e-3);
    EXPECT_NEAR(o->position().y, 3.5f, 0.01f);  // a quarter cycle up
    tw.Seconds(1);
    EXPECT_NEAR(o->position().x, 5 + 121.0f / 60, 1e-3);
    EXPECT_NEAR(o->position().y, 3, 0.01f);

    // Placed again from outside: the movers go on from there.
    o->SetPosition({-2, 0, 0});
    tw.Frames(1);
    EXPECT_NEAR(o->position().x, -2 + 1.0f / 60, 1e-3);
}

// The sway is a quarter turn in at 1 s, so the local x is 0.2 and the world x is 10 + 0.2. Taking
// the local value for a world position would put the apple near 0.2 instead.
TEST_F(MovementTest, CompositeUnderAParentTakesLocalRequestsAsOffsetsFromTheParent) {
    engine::Object* parent = tw->CreateObject("Branch");
    parent->SetPosition({10, 0, 0});
    engine::Object* o = tw->CreateObject("Apple", parent);
    o->SetLocalPosition({0, -1, 0});
    o->AddComponent<game::CompositeMovement>();
    auto* sway = o->AddComponent<game::SineMovement>();
    sway->offsetX = 0.2f;
    sway->radialSpeedX = 0.25f;
    tw.Seconds(1);
    EXPECT_NEAR(o->position().x, 10.2f, 0.01f);
    EXPECT_NEAR(o->position().y, -1, 1e-4);
}

// The shadow keeps its own y because followY is off, and its own z of 2 although the target is at
// 0.
TEST_F(MovementTest, FollowCopiesTheChosenAxesAndSpreadsChildrenByScale) {
    engine::Object* target = tw->CreateObject("Pony");
    target->SetPosition({4, 5, 0});
    engine::Object* o = tw->CreateObject("Shadow");
    o->SetPosition({0, -1, 2});
    engine::Object* child = tw->CreateObject("Blob", o);
    child->SetLocalPosition({1, 1, 0.5f});
    auto* follow = o->AddComponent<game::FollowAxisScript>();
    follow->followedTransform = target;
    follow->followY = false;
    follow->followWithScale = true;
    tw.Frames(1);
    EXPECT_FLOAT_EQ(o->position().x, 4);
    EXPECT_FLOAT_EQ(o->position().y, -1);
    EXPECT_FLOAT_EQ(o->position().z, 2);

    // The child's local place is scaled axis by axis from where it began: (1, 1, 0.5) times (2, 3,
    // 1) gives (2, 3, 0.5).
    target->SetLocalScale({2, 3, 1});
    target->SetPosition({6, 5, 0});
    tw.Frames(1);
    EXPECT_FLOAT_EQ(o->position().x, 6);
    EXPECT_FLOAT_EQ(child->localPosition().x, 2);
    EXPECT_FLOAT_EQ(child->localPosition().y, 3);
    EXPECT_FLOAT_EQ(child->localPosition().z, 0.5f);
}

// The follower's component is older than the mover and so updates first. Copying during the update
// would leave it one step behind, here 6 / 60 = 0.1.
TEST_F(MovementTest, FollowAfterTheFrameSeesMovesMadeDuringIt) {
    engine::Object* target = tw->CreateObject("Target");
    engine::Object* o = tw->CreateObject("Follower");
    auto* follow = o->AddComponent<game::FollowAxisScript>();
    follow->followedTransform = target;
    follow->followAfterFrame = true;
    auto* mover = target->AddComponent<game::LinearMovement>();  // made after: updates later
    mover->speedX = 6;
    tw.Frames(1);
    EXPECT_FLOAT_EQ(o->position().x, target->position().x);
}

TEST_F(MovementTest, AppearEffectWaitsThenSpringsToFullSize) {
    engine::Object* o = tw->CreateObject("Mushroom");
    o->SetLocalScale({2, 2, 1});
    auto* appear = o->AddComponent<game::AppearEffectScript>();
    appear->appearDelay = 1;
    tw.Frames(1);
    EXPECT_FLOAT_EQ(o->localScale().x, 0);
    // 58 frames have passed, about 0.97 s, so the delay of 1 s still holds the scale at 0. The
    // next 0.45 s take it to about 1.42 s, by when the spring must have settled on the scale the
    // object had at first, (2, 2, 1), and not on 1.
    tw.Seconds(0.95f);
    EXPECT_FLOAT_EQ(o->localScale().x, 0);
    tw.Seconds(0.45f);
    EXPECT_NEAR(o->localScale().x, 2, 1e-5);
    EXPECT_NEAR(o->localScale().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(o->localScale().z, 1);
}

}  // namespace
