// The ground: its season tint, its outline from the picture's bounds, holes bodies fall through.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/input/DelegateTrigger.h"
#include "game/props/GroundBehavior.h"
#include "game/props/GroundColliderGenerator.h"
#include "game/props/HoleInCollider.h"
#include "game/world/WorldSeason.h"

using engine::Bounds;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using game::Season;

namespace {

// Checks the ground's parts in a bare test world, comparing colours within 1e-5 a channel. The
// tint test goes through MakeGround, which puts the season in place before the ground and keeps
// the ground for direct transition calls. The outline test builds a picture and a generator for
// each set of margins and reads the edge points. The hole tests check the containment rule on its
// own and then let bodies drop under physics.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class GroundTest : public ::testing::Test {
protected:
    engine::SpriteRenderer* MakeGround(float factor, float alpha, Season season) {
        engine::Object* w = tw->CreateObject("World");
        // The season is set before the ground is made, since the ground takes its first colour
        // from it.
        w->AddComponent<game::WorldSeason>()->SetInitialSeason(season);
        engine::Object* g = tw->CreateObject("Ground");
        auto* sprite = g->AddComponent<engine::SpriteRenderer>();
        ground = g->AddComponent<game::GroundBehavior>();
        ground->adjustColorFactor = factor;
        ground->alpha = alpha;
        ground->OnCreate();  // the fields above are scene data, bound before creation
        tw.Frames(1);
        return sprite;
    }
    testing_support::TestWorld tw;
    game::GroundBehavior* ground = nullptr;
};

TEST_F(GroundTest, TakesTheAdjustedColourOfTheSeasonAndFollowsTransitions) {
    auto* sprite = MakeGround(0.5f, 0.8f, Season::SUMMER);
    // Summer's (14, 154, 0) is halved by the factor, so red is 0.5 * 14 / 255 = 0.027. Alpha is
    // taken as given, not scaled.
    ExpectColor(sprite->color, {0.5f * 14 / 255.0f, 0.5f * 154 / 255.0f, 0, 0.8f});

    // The two seasons passed in count here, not the world's summer. Halfway from (111, 51, 0) to
    // white gives red (111 + 255) / 510 = 0.718, then 0.359 after the factor.
    ground->OnSeasonTransitioningProgress(Season::FALL, Season::WINTER, 0.5f);
    ExpectColor(sprite->color, {0.5f * (111 + 255) / 510.0f, 0.5f * (51 + 255) / 510.0f, 0.5f * 255 / 510.0f, 0.8f});
    ground->OnSeasonTransitioningProgress(Season::WINTER, Season::SPRING, 1);
    ExpectColor(sprite->color, {0.5f * 208 / 255.0f, 0.5f, 0, 0.8f});
}

TEST_F(GroundTest, OutlineIsThePicturesBoundsInsetByTheMargins) {
    struct Case {
        float left, top, right, bottom;
    };
    for (Case c : {Case{0, 0, 0, 0}, Case{1, 2, 3, 0.5f}}) {
        engine::Object* picture = tw->CreateObject("Picture");
        picture->SetPosition({2, -3, 0});
        auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
        sprite->size = {20, 6};
        engine::Object* gen = tw->CreateObject("GroundCollider");
        auto* g = gen->AddComponent<game::GroundColliderGenerator>();
        g->boundToObject = picture;
        // The picture spans x -8 to 12 and y -6 to 0. Margins of 1, 2, 3 and 0.5 pull that in to x
        // -7 to 9 and y -5.5 to -2.
        g->marginLeft = c.left, g->marginTop = c.top, g->marginRight = c.right, g->marginBottom = c.bottom;
        tw.Frames(1);
        auto* edge = gen->GetComponent<engine::EdgeCollider2D>();
        ASSERT_NE(edge, nullptr);
        const Bounds b = sprite->bounds();
        // The outline starts at the lower left, runs counter-clockwise and ends on its first point
        // again. An edge collider is an open chain, so without the repeat the left side would be
        // missing.
        const Vec2 p0{b.min().x + c.left, b.min().y + c.bottom};
        EXPECT_EQ(edge->points, (std::vector<Vec2>{p0,
                                                   {b.max().x - c.right, b.min().y + c.bottom},
                                                   {b.max().x - c.right, b.max().y - c.top},
                                                   {b.min().x + c.left, b.max().y - c.top},
                                                   p0}));
        // Pins the bounds to plain numbers, as the expected points are worked out from them.
        EXPECT_NEAR(b.min().x, -8, 1e-4f);
        EXPECT_NEAR(b.max().y, 0, 1e-4f);
        tw->Destroy(picture);
        tw->Destroy(gen);
        tw.Frames(1);
    }
}

TEST_F(GroundTest, ContainmentLooksAtXAndYOnly) {
    const Bounds hole{{0, 0, 0}, {4, 4, 0}};
    EXPECT_TRUE(game::HoleInCollider::BoundsFullyContainBounds(hole, {{0, 0, 0}, {2, 2, 0}}));
    EXPECT_TRUE(game::HoleInCollider::BoundsFullyContainBounds(hole, {{0, 0, 5}, {2, 2, 3}}));
    // The right edge is at 1.5 + 1 = 2.5, past the hole's 2. In the next case the lower edge is at
    // -2.5.
    EXPECT_FALSE(game::HoleInCollider::BoundsFullyContainBounds(hole, {{1.5f, 0, 0}, {2, 2, 0}}));
    EXPECT_FALSE(game::HoleInCollider::BoundsFullyContainBounds(hole, {{0, -1.5f, 0}, {2, 2, 0}}));
}

TEST_F(GroundTest, ABodyWhollyInsideTheHoleFallsThroughAndOneStickingOutIsHeld) {
    // A floor with a hole region 4 wide above its middle; two boxes drop onto it, one narrow
    // enough to fit the hole, one wider than it.
    engine::Object* floor = tw->CreateObject("Floor");
    auto* floorBox = floor->AddComponent<engine::BoxCollider2D>();
    floorBox->size = {40, 1};
    auto* hole = floor->AddComponent<game::HoleInCollider>();
    engine::Object* region = tw->CreateObject("Hole");
    // Spans y -1.5 to 4.5, from below the floor to above the drop height. A box 1 high is thus
    // wholly inside until its top is level with the floor's underside at -0.5.
    region->SetPosition({0, 1.5f, 0});
    auto* regionBox = region->AddComponent<engine::BoxCollider2D>();
    regionBox->size = {4, 6};
    // A trigger reports overlaps without pushing bodies, so nothing comes to rest on the region
    // itself.
    regionBox->isTrigger = true;
    hole->holeTrigger = region->AddComponent<game::DelegateTrigger>();

    auto drop = [&](const char* name, float x, float width) {
        engine::Object* o = tw->CreateObject(name);
        o->SetPosition({x, 3, 0});
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->size = {width, 1};
        return o;
    };
    engine::Object* small = drop("Small", 0, 1);
    // Spans x -2.5 to 3.5, beyond the region's -2 to 2 on both sides.
    engine::Object* wide = drop("Wide", 0.5f, 6);
    engine::Object* elsewhere = drop("Elsewhere", 10, 1);
    tw.Seconds(2);
    // -2 is below the region, while a box resting on the floor has its centre near 0.5 + 0.5 = 1.
    EXPECT_LT(small->position().y, -2) << "the small box falls through the hole";
    EXPECT_GT(wide->position().y, 0.4f) << "the wide box sticks out of the hole and stays on the floor";
    EXPECT_GT(elsewhere->position().y, 0.4f);
    EXPECT_TRUE(tw.HasLine("IGNORE COLLISION"));

    // Once gone past the region, the small box collides with the floor again.
    EXPECT_FALSE(tw->physics().GetIgnoreCollision(*floorBox, *small->GetComponent<engine::BoxCollider2D>()));
}

}  // namespace
