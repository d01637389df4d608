// The collider geometry helpers.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/world/World.h"
#include "game/util/ColliderUtil.h"

using engine::Vec2;
using game::ColliderUtil;

namespace {

class ColliderUtilTest : public ::testing::Test {
protected:
    engine::Object* Box(const char* name, Vec2 at, Vec2 size) {
        engine::Object* o = tw->CreateObject(name);
        o->SetPosition({at, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
    testing_support::TestWorld tw;
};

TEST_F(ColliderUtilTest, ClosestPointStopsMarginShortOfTheTargetsSurface) {
    engine::Object* target = Box("Target", {10, 0}, {2, 2});
    Box("InTheWay", {4, 0}, {1, 4});  // another object's collider first on the ray: passed over
    auto* collider = target->GetComponent<engine::Collider>();
    Vec2 p = ColliderUtil::ClosestPointToCollider(Vec2{0, 0}, *target, collider, 2);
    EXPECT_NEAR(p.x, 7, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    // A 3D start point drops its z; from above, the point sits above the top face.
    p = ColliderUtil::ClosestPointToCollider(engine::Vec3{10, 10, -5}, *target, nullptr, 0.5f);
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 1.5f, 1e-4);
}

TEST_F(ColliderUtilTest, WithoutAHitOnTheTargetItAimsAtTheTargetsPosition) {
    engine::Object* bare = tw->CreateObject("NoCollider");
    bare->SetPosition({10, 0, 0});
    Vec2 p = ColliderUtil::ClosestPointToCollider(Vec2{0, 0}, *bare, nullptr, 2);
    EXPECT_NEAR(p.x, 8, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    // Starting at the target's position there is no way to go: the position itself.
    p = ColliderUtil::ClosestPointToCollider(Vec2{10, 0}, *bare, nullptr, 2);
    EXPECT_EQ(p, (Vec2{10, 0}));
}

TEST_F(ColliderUtilTest, ContainsTestsTheBoxCornersAgainstTheShape) {
    auto* big = Box("Big", {0, 0}, {10, 10})->GetComponent<engine::Collider>();
    auto* small = Box("Small", {2, 2}, {2, 2})->GetComponent<engine::Collider>();
    auto* straddling = Box("Straddling", {5, 0}, {2, 2})->GetComponent<engine::Collider>();
    engine::Object* round = tw->CreateObject("Round");
    auto* circle = round->AddComponent<engine::CircleCollider2D>();
    circle->radius = 1.2f;  // holds the box's centre but not its corners
    auto* unit = Box("Unit", {0, 0}, {2, 2})->GetComponent<engine::Collider>();
    EXPECT_TRUE(ColliderUtil::ColliderContainsCollider(*big, *small));
    EXPECT_FALSE(ColliderUtil::ColliderContainsCollider(*big, *straddling));
    EXPECT_FALSE(ColliderUtil::ColliderContainsCollider(*small, *big));
    EXPECT_FALSE(ColliderUtil::ColliderContainsCollider(*circle, *unit));
    circle->radius = 1.5f;
    EXPECT_TRUE(ColliderUtil::ColliderContainsCollider(*circle, *unit));
}

}  // namespace
