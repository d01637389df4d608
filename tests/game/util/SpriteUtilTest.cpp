// Sprite transparency over a tree, and the bounds of everything it draws.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/SpriteUtil.h"

using namespace engine;
using game::SpriteUtil;
using testing_support::TestWorld;

namespace {

// Builds small trees of sprites and checks the helpers that walk them. The helper below places
// each sprite relative to its parent and gives it a known colour, so changes to alpha and world
// bounds can be worked out by hand. Both tests include an inactive sprite that the walk must pass
// over.
struct SpriteUtilTest : ::testing::Test {
    TestWorld tw{{.registerGame = false}};

    SpriteRenderer* Sprite(const char* name, Object* parent, Vec3 position, Vec2 size) {
        Object* o = tw->CreateObject(name, parent);
        o->SetLocalPosition(position);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->size = size;
        // The three colour channels differ, so a mix-up or a reset shows when only alpha should
        // have changed.
        s->color = {0.2f, 0.4f, 0.6f, 1};
        return s;
    }
};

TEST_F(SpriteUtilTest, SetAlphaOfChildrenReachesActiveDescendantsAndKeepsTheColour) {
    SpriteRenderer* root = Sprite("Root", nullptr, {0, 0, 0}, {1, 1});
    SpriteRenderer* child = Sprite("Child", &root->object(), {1, 0, 0}, {1, 1});
    SpriteRenderer* grandchild = Sprite("Grandchild", &child->object(), {1, 0, 0}, {1, 1});
    SpriteRenderer* hidden = Sprite("Hidden", &root->object(), {1, 0, 0}, {1, 1});
    // Deactivated before the call; its alpha must keep the starting value of 1.
    hidden->object().SetActive(false);

    SpriteUtil::SetAlphaOfChildren(root->object(), 0.25f);
    for (SpriteRenderer* s : {root, child, grandchild}) {
        EXPECT_EQ(s->color, Color(0.2f, 0.4f, 0.6f, 0.25f)) << s->object().name();
    }
    EXPECT_EQ(hidden->color.a, 1);
}

TEST_F(SpriteUtilTest, BoundsOfChildrenStretchBackToTheOrigin) {
    SpriteRenderer* root = Sprite("Root", nullptr, {10, 10, 0}, {2, 2});
    Sprite("Child", &root->object(), {3, 0, 0}, {2, 4});  // world 12..14 x 8..12
    // Its world x would be -40, so counting it would pull the minimum far below zero.
    SpriteRenderer* hidden = Sprite("Hidden", &root->object(), {-50, 0, 0}, {1, 1});
    hidden->object().SetActive(false);

    // The sprites alone cover 9 to 14 by 8 to 12. The result starts at (0, 0), because the bounds
    // grow from an empty box at the origin.
    Bounds b = SpriteUtil::GetSpriteBoundsOfChildren(root->object());
    EXPECT_EQ(b.min(), Vec3(0, 0, 0));
    EXPECT_EQ(b.max(), Vec3(14, 12, 0));

    Object* empty = tw->CreateObject("Empty");
    // Placed away from the origin to show that the empty result does not take on the object's
    // position.
    empty->SetPosition({5, 5, 0});
    Bounds none = SpriteUtil::GetSpriteBoundsOfChildren(*empty);
    EXPECT_EQ(none.size, Vec3(0, 0, 0));
    EXPECT_EQ(none.center, Vec3(0, 0, 0));
}

}  // namespace
