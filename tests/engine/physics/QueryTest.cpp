// Ray casts, point overlaps and the geometric questions a collider answers about itself.
#include <cmath>

#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst) {
    // Made out of order, so the answer cannot be creation order.
    Object* far = Make("Far", {9, 0});
    BoxOn(far, {1, 1});
    Object* near = Make("Near", {3, 0});
    BoxOn(near, {1, 1});
    Object* mid = Make("Mid", {6, 0});
    Body(mid, BodyType::KINEMATIC);
    CircleOn(mid, 0.5f);
    Object* zone = Make("Zone", {12, 0});
    BoxOn(zone, {1, 1})->isTrigger = true;
    Object* aside = Make("Aside", {6, 5});
    BoxOn(aside, {1, 1});

    // The direction has length 2 but the distances below are in world units, so the cast has to
    // normalise it; unnormalised, Near would come back at 1.25 instead of 2.5. Aside spans y 4.5
    // to 5.5 and stays off the ray, which leaves four hits.
    auto hits = physics().RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 4u);
    const char* names[] = {"Near", "Mid", "Far", "Zone"};
    // Each entry face is the centre minus half the width or the radius, such as 6 - 0.5 = 5.5 for
    // the circle. The ray starts at x = 0, so one number serves as both point and distance.
    float faces[] = {2.5f, 5.5f, 8.5f, 11.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].object->name(), names[i]);
        EXPECT_NEAR(hits[i].point.x, faces[i], 1e-3f);
        EXPECT_NEAR(hits[i].distance, faces[i], 1e-3f);
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-3f);
        EXPECT_EQ(hits[i].collider, hits[i].object->GetComponent<Collider>());
    }
    EXPECT_EQ(hits[1].rigidbody, mid->GetComponent<Rigidbody2D>());
    // A collider on an object without a body reports a null rigidbody, so callers have to check it
    // before use.
    EXPECT_EQ(hits[0].rigidbody, nullptr);

    EXPECT_EQ(physics().RaycastAll({0, 0}, {1, 0}, 7).size(), 2u) << "limited to 7 units";
    RaycastHit2D first = physics().Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.object, near);
    EXPECT_FALSE(physics().Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(physics().Raycast({0, 0}, {0, 0})) << "no direction, no hit";

    physics().queriesHitTriggers = false;
    EXPECT_EQ(physics().RaycastAll({0, 0}, {1, 0}).size(), 3u);
    physics().queriesHitTriggers = true;
    near->GetComponent<Collider>()->layer = kIgnoreRaycastLayer;
    EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}).object, mid) << "the default mask skips that layer";
    EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, kInfinity, kAllLayers).object, near);
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtOnce) {
    Object* box = Make("Box", {0, 0});
    BoxOn(box, {2, 2});
    Object* wall = Make("Wall", {5, 0});
    BoxOn(wall, {1, 4});
    auto hits = physics().RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, box);
    // The origin lies inside the box, which spans -1 to 1, so there is no entry face to report:
    // the hit gets distance 0, the origin as its point and the reversed ray direction as its
    // normal.
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, (Vec2{0, 0}));
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
    EXPECT_EQ(hits[1].object, wall);
    physics().queriesStartInColliders = false;
    EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}).object, wall);
}

TEST_F(QueryTest, AConcaveColliderIsHitOncePerRay) {
    // A U open at the top: the ray crosses both arms.
    Object* cup = Make("Cup", {0, 0});
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    // The outline is 4 wide with a notch from x -1 to 1 above y = 0. At y = 1 the ray enters at -2
    // and again at 1, and only the nearer entry is reported.
    poly->points = {{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}};
    auto hits = physics().RaycastAll({-5, 1}, {1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, -2, 1e-3f);
    // The point tests follow the outline, notch included.
    EXPECT_FALSE(poly->OverlapPoint({0, 1}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 1}));
    EXPECT_EQ(physics().OverlapPoint({0, 1}), nullptr);
    EXPECT_EQ(physics().OverlapPoint({1.5f, 1}), poly);
    EXPECT_EQ(physics().OverlapPoint({0, -0.5f}), poly);
}

TEST_F(QueryTest, OverlapPointAllIsInDepthThenCreationOrder) {
    Object* a = Make("A", {0, 0});
    BoxOn(a, {2, 2});
    Object* b = Make("B", {0, 0});
    BoxOn(b, {2, 2});
    // A lower z sorts first, which puts B ahead of A although it was made later; A, C and D share
    // z 0 and keep creation order.
    b->SetPosition({0, 0, -1});
    Object* c = Make("C", {0.5f, 0});
    Body(c, BodyType::KINEMATIC);
    CircleOn(c, 1);
    Object* d = Make("D", {0, 0});
    BoxOn(d, {2, 2})->isTrigger = true;
    auto names = [&] {
        std::vector<std::string> out;
        for (Collider* col : physics().OverlapPointAll({0.2f, 0.1f})) out.push_back(col->object().name());
        return out;
    };
    std::vector<std::string> expected{"B", "A", "C", "D"};
    EXPECT_EQ(names(), expected);
    for (int i = 0; i < 5; ++i) {
        Steps(3);
        a->SetPosition({0.01f * i, 0, 0});  // moving things around changes nothing
        EXPECT_EQ(names(), expected);
    }
    EXPECT_EQ(physics().OverlapPoint({0.2f, 0.1f})->object().name(), "B");
    EXPECT_TRUE(physics().OverlapPointAll({10, 10}).empty());

    // The circle reaches left to x = 1.4. The boxes end at 1.04 or less, while C, centred at 0.5
    // with radius 1, reaches 1.5, so it alone is touched.
    auto around = physics().OverlapCircleAll({1.7f, 0}, 0.3f);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(&around[0]->object(), c);
}

TEST_F(QueryTest, ColliderGeometryFollowsItsTransform) {
    Object* parent = Make("Parent", {10, 0});
    parent->SetLocalScale({2, 2, 1});
    Object* o = Make("Box", {0, 0}, parent);
    o->SetLocalPosition({1, 0, 0});  // world (12, 0)
    o->SetLocalRotation(90);
    auto* box = BoxOn(o, {2, 1});
    box->offset = {0.5f, 0};
    // Local x runs up the world y axis, scaled by 2.
    Bounds b = box->bounds();
    // The offset turns and scales with the shape: 0.5 along local x becomes 1 up, moving the
    // centre to (12, 1). The 2 x 1 size becomes 2 wide and 4 tall, so the box covers x 11 to 13
    // and y -1 to 3.
    EXPECT_NEAR(b.center.x, 12, 1e-4f);
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.size.x, 2, 1e-4f);
    EXPECT_NEAR(b.size.y, 4, 1e-4f);
    EXPECT_TRUE(box->OverlapPoint({12.9f, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({12, -1.1f}));
    Vec2 closest = box->ClosestPoint({20, 1});
    EXPECT_NEAR(closest.x, 13, 1e-4f);
    EXPECT_NEAR(closest.y, 1, 1e-4f);
    EXPECT_EQ(box->ClosestPoint({12, 1}), (Vec2{12, 1})) << "inside: the point itself";

    Object* round = Make("Round", {0, 0});
    round->SetLocalScale({1, 3, 1});
    auto* circle = CircleOn(round, 0.5f);
    EXPECT_NEAR(circle->bounds().size.x, 3, 1e-4f) << "round, sized by the larger scale";
    Vec2 edge = circle->ClosestPoint({0, -10});
    EXPECT_NEAR(edge.y, -1.5f, 1e-4f);

    Object* line = Make("Line", {0, 10});
    auto* edgeCollider = line->AddComponent<EdgeCollider2D>();
    edgeCollider->points = {{-1, 0}, {1, 0}, {1, 1}};
    EXPECT_FALSE(edgeCollider->OverlapPoint({0, 10})) << "an edge has no inside";
    EXPECT_NEAR(edgeCollider->ClosestPoint({3, 10.5f}).x, 1, 1e-4f);
    EXPECT_NEAR(edgeCollider->bounds().size.y, 1, 1e-4f);
}

TEST_F(QueryTest, QueriesSeeCollidersAddedAndMovedThisFrame) {
    Object* o = Make("Late", {0, 0});
    BoxOn(o, {1, 1});
    EXPECT_EQ(physics().OverlapPoint({0, 0}), o->GetComponent<Collider>()) << "no step needed";
    o->SetPosition({4, 0, 0});
    // The move has to reach the query with no step in between; a position remembered from the
    // query above would still find the box at the origin.
    EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}).object, o);
}

}  // namespace
}  // namespace physics_test
