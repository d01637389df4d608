// Colliders as shapes: they follow scale (and skip degenerate sizes), attach to the nearest body
// up the hierarchy, and edge and polygon outlines behave.
#include <cmath>

#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

using ColliderTest = PhysicsTest;

// The box has half a unit to each side, so scale 2 reaches 1 and covers x = 0.9, while scale 1
// reaches only 0.5. A ball of radius 0.25 rests on top at half the scale plus 0.25: 1.25, 0.75 and
// 1.75.
TEST_F(ColliderTest, FollowsScaleChangesAndSkipsScaleZero) {
    Object* block = Make("Block", {0, 0});
    auto* box = BoxOn(block, {1, 1});
    Object* ball = Ball("Ball", {0, 5}, 0.25f);
    struct Case {
        float scale;
        bool hitAtPointNine;  // is (0.9, 0) inside
        float restY;          // where the ball settles (its centre)
    };
    // The order 2, 1, 3 has the box both shrink and grow between rounds.
    for (Case c : {Case{2, true, 1.25f}, Case{1, false, 0.75f}, Case{3, true, 1.75f}}) {
        block->SetLocalScale({c.scale, c.scale, 1});
        // No step has run since the scale changed, so the query itself has to take the new size
        // into account.
        EXPECT_EQ(physics().OverlapPoint({0.9f, 0}) == box, c.hitAtPointNine) << "scale " << c.scale;
        ball->SetPosition({0, 5, 0});
        // Clears the old speed, so each round is the same fall from rest.
        ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        Steps(100);
        EXPECT_NEAR(ball->position().y, c.restY, 0.02f) << "scale " << c.scale;
    }
    // At scale 0 the shape takes no part (and nothing breaks); it comes back when scaled up.
    block->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(box->hasShape() && physics().OverlapPoint({0, 0}) == box);
    EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
    Steps(60);
    EXPECT_LT(ball->position().y, 0) << "nothing under the ball any more";
    EXPECT_FALSE(box->hasShape());
    // Only x is 0 here, but a box with no width has no area either.
    block->SetLocalScale({0, 1, 1});
    Steps(1);
    EXPECT_FALSE(box->hasShape()) << "flat in one axis is just as empty";
    block->SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_TRUE(box->hasShape());
    EXPECT_EQ(physics().OverlapPoint({0, 0}), box);
}

TEST_F(ColliderTest, MovingAStaticColliderWakesWhatItTouches) {
    Object* shelf = Make("Shelf", {0, 0});
    BoxOn(shelf, {2, 1});
    Object* ball = Ball("Ball", {0, 1});
    Object* other = Ball("Other", {5, 0.5f});
    Object* wall = Make("Wall", {8, 0.5f});
    BoxOn(wall, {1, 3});
    // Lowered so that its top is at -2.5, where a ball of radius 0.5 rests at -2. The first ball
    // stays up on the shelf and the other drops to the floor.
    Floor(40)->SetPosition({0, -3, 0});
    Steps(100);
    // Both balls must be asleep first; awake ones would react to the moves without being woken.
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    ASSERT_TRUE(other->GetComponent<Rigidbody2D>()->IsSleeping());
    shelf->SetPosition({-10, 0, 0});  // pulled from under the ball
    // The wall now covers x from 4.5 to 5.5 and y from -3.5 to -0.5, right over the ball at (5,
    // -2), which therefore has to leave sideways.
    wall->SetPosition({5, -2, 0});    // pushed onto the other one, resting on the floor
    Steps(60);
    EXPECT_NEAR(ball->position().y, -2, 0.05f) << "it fell to the floor";
    EXPECT_GT(std::fabs(other->position().x - 5), 0.5f) << "it was pushed out of the wall";
}

TEST_F(ColliderTest, DegenerateShapesOfEveryKindAreSkipped) {
    Object* o = Make("Flat", {0, 0});
    // Set before the colliders are added, so they start out with no size at all.
    o->SetLocalScale({0, 0, 0});
    auto* box = BoxOn(o, {1, 1});
    auto* circle = CircleOn(o, 1);
    auto* poly = o->AddComponent<PolygonCollider2D>();
    auto* edge = o->AddComponent<EdgeCollider2D>();
    Object* line = Make("Collinear", {5, 0});
    auto* collinear = line->AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area, so this polygon is skipped even at scale 1.
    collinear->points = {{0, 0}, {1, 0}, {2, 0}};
    auto* tiny = BoxOn(Make("Tiny", {9, 0}), {1e-4f, 1e-4f});
    Steps(2);
    for (Collider* c : std::initializer_list<Collider*>{box, circle, poly, edge, collinear, tiny})
        EXPECT_FALSE(c->hasShape());
    // The ray runs along y = 0 through every one of these places and must find none of them.
    EXPECT_TRUE(physics().RaycastAll({-10, 0}, {1, 0}).empty());
    EXPECT_EQ(box->bounds().size, (Vec3{0, 0, 0}));
}

TEST_F(ColliderTest, ChildCollidersBelongToTheNearestBodyAbove) {
    Floor();
    Object* cart = Make("Cart", {0, 3});
    auto* rb = Body(cart);
    rb->SetUseAutoMass(true);
    // Neither child has a body, so both colliders go to the cart's, which has no collider of its
    // own.
    Object* left = Make("Left", {0, 0}, cart);
    left->SetLocalPosition({-1, 0, 0});
    auto* leftBox = BoxOn(left, {1, 1});
    Object* right = Make("Right", {0, 0}, cart);
    right->SetLocalPosition({1, 0, 0});
    auto* rightBox = BoxOn(right, {1, 1});
    // The link is there as soon as the collider is asked, before any step.
    EXPECT_EQ(leftBox->attachedRigidbody(), rb);
    Steps(80);
    EXPECT_NEAR(cart->position().y, 0.5f, 0.02f);
    // Auto mass adds up the colliders of the children: two boxes of area 1 weigh 2 together.
    EXPECT_NEAR(rb->GetMass(), 2, 1e-3f);
    EXPECT_NEAR(left->position().x, -1, 0.01f) << "children ride along";
    EXPECT_EQ(rb->attachedColliders().size(), 2u);

    // Moving a child against its body reshapes the body.
    right->SetLocalPosition({1, 1, 0});
    Steps(2);
    // The point is given in the cart's own space and then turned into world space, so the check
    // holds even if the cart has moved or tipped since the change.
    EXPECT_EQ(physics().OverlapPoint(cart->TransformPoint({1, 1, 0}).xy()), rightBox);

    // A body added above static colliders takes them; removed, they are static again.
    Object* shelf = Make("Shelf", {10, 5});
    Object* plank = Make("Plank", {10, 5}, shelf);
    auto* plankBox = BoxOn(plank, {2, 0.2f});
    Steps(5);
    EXPECT_EQ(plankBox->attachedRigidbody(), nullptr);
    auto* shelfBody = Body(shelf);
    Steps(20);
    EXPECT_EQ(plankBox->attachedRigidbody(), shelfBody);
    EXPECT_LT(shelf->position().y, 5) << "it falls as one body now";
    // Destroys only the body component; the shelf and plank objects stay and hold the place they
    // had fallen to.
    world().Destroy(shelfBody);
    Steps(1);
    // Read one step after the body is gone, so the following ten steps test a plank that is static
    // again.
    float y = plank->position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(plank->position().y, y);
    EXPECT_EQ(physics().OverlapPoint(plank->position().xy()), plankBox);
}

TEST_F(ColliderTest, ReparentingMovesAColliderToAnotherBody) {
    physics().SetGravity({0, 0});
    Object* tag = Make("Tag", {3, 0});
    auto* box = BoxOn(tag, {0.5f, 0.5f});
    Object* cart = Make("Cart", {0, 0});
    auto* rb = Body(cart);
    CircleOn(cart, 0.5f);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // From here on the box is a shape of the cart's body, 3 units from its centre, though the two
    // do not touch.
    tag->SetParent(cart);  // keeps its world pose
    rb->SetVelocity({1, 0});
    Steps(50);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliders().size(), 2u);
    // Fifty steps at 1 unit per second carry it from 3 to 4.
    EXPECT_NEAR(tag->position().x, 4, 0.01f) << "it rides with the cart";
    EXPECT_EQ(physics().OverlapPoint({4, 0}), box);
    // The cart keeps going and reaches x = 2 by the end. Its circle of radius 0.5 stays clear of
    // the tag at 4, so nothing but a leftover link could move the tag.
    tag->SetParent(nullptr);
    Steps(50);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(tag->position().x, 4, 0.01f) << "static again, left behind";
    EXPECT_EQ(physics().OverlapPoint({4, 0}), box);
}

TEST_F(ColliderTest, EdgeCollidersStopBodiesFromBothSides) {
    Object* ledge = Make("Ledge", {0, 0});
    auto* edge = ledge->AddComponent<EdgeCollider2D>();
    edge->points = {{-5, 0}, {5, 0}};
    Object* above = Ball("Above", {0, 3});
    Object* below = Ball("Below", {2, -3});
    // Negative gravity scale makes this ball rise, so it meets the same line from underneath and
    // rests at -0.5.
    below->GetComponent<Rigidbody2D>()->gravityScale = -1;
    Steps(100);
    EXPECT_NEAR(above->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(below->position().y, -0.5f, 0.03f);

    // A closed loop keeps a body inside.
    Object* pen = Make("Pen", {20, 0});
    auto* loop = pen->AddComponent<EdgeCollider2D>();
    // The last point repeats the first; that is what closes the loop.
    loop->points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}};
    Object* sheep = Ball("Sheep", {20, 0}, 0.3f);
    // About 47 units per second, nearly a whole unit each step, against walls that are bare lines.
    // Full bounciness keeps the sheep hitting them, and a single crossing would let it out for
    // good.
    sheep->GetComponent<Rigidbody2D>()->SetVelocity({40, 25});
    sheep->GetComponent<Collider>()->bounciness = 1;
    Steps(100);
    EXPECT_LT(std::fabs(sheep->position().x - 20), 2);
    EXPECT_LT(std::fabs(sheep->position().y), 2);
}

TEST_F(ColliderTest, ConcavePolygonSupportsBodiesWhereItHasArea) {
    // An L: a ball dropped over the notch falls to the foot, one over the upright stops on top.
    Object* l = Make("L", {0, 0});
    auto* poly = l->AddComponent<PolygonCollider2D>();
    // Filling in the notch would put a slope from (4, 1) to (1, 4) over the foot, at y = 2 under
    // the first ball. Its rest at 1.25, the foot's top plus the radius, shows that the notch is
    // really empty.
    poly->points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    Object* onFoot = Ball("OnFoot", {3, 6}, 0.25f);
    Object* onTop = Ball("OnTop", {0.5f, 6}, 0.25f);
    Steps(100);
    EXPECT_NEAR(onFoot->position().y, 1.25f, 0.03f);
    EXPECT_NEAR(onTop->position().y, 4.25f, 0.03f);
}

TEST_F(ColliderTest, MaterialAndTriggerChangesApplyAtTheNextStep) {
    Floor();
    Object* ball = Ball("Ball", {0, 3});
    auto* col = ball->GetComponent<Collider>();
    col->bounciness = 1;
    // The fall of 2.5 units takes about 36 steps, so after 40 the ball has just bounced and is on
    // its way up.
    Steps(40);
    EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().y, 2) << "it bounced";
    // Changed in mid-flight on a live shape. When the ball comes down again it passes through the
    // floor, and three seconds are ample for it to drop below -1.
    col->isTrigger = true;
    Steps(150);
    EXPECT_LT(ball->position().y, -1) << "as a trigger it does not push";
}

}  // namespace
}  // namespace physics_test
