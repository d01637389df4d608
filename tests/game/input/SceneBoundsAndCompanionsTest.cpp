// Scene bounds and the camera's companions (parallax, pinned to the edges, followed).
#include <gtest/gtest.h>

#include "InputTestRig.h"
#include "engine/render/SpriteRenderer.h"
#include "game/input/BindToEdges.h"
#include "game/input/FollowedByCamera.h"
#include "game/input/ParallaxLayer.h"

using namespace input_test;

namespace {

// Places sprites, camera and companions at known spots, runs frames, and compares the results with
// positions worked out from sprite sizes and the 16 x 10 unit view. The bounds tests measure the
// area that renderers cover. The companion tests share a fixture with very wide bounds, then move
// the camera, or let an object pull it along, and check who followed whom.
class SceneBoundsTest : public InputTest {};

// Each box is 2 units wide, so its edge lies 1 unit beyond its centre: -10 gives -11, and after
// the move -20 gives -21.
TEST_F(SceneBoundsTest, AutomaticBoundsEncloseEveryRendererEveryFrame) {
    auto addBox = [&](const char* name, Vec3 at) {
        engine::Object* o = tw->CreateObject(name);
        o->SetPosition(at);
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->size = {2, 2};
        return o;
    };
    engine::Object* a = addBox("A", {-10, 0, 0});
    addBox("B", {10, 4, 0});
    MakeRig();
    bounds->automaticBounds = true;
    tw.Frames(1);
    EXPECT_NEAR(bounds->GetBounds().min().x, -11, 1e-4);
    EXPECT_NEAR(bounds->GetBounds().max().x, 11, 1e-4);
    EXPECT_NEAR(bounds->GetBounds().max().y, 5, 1e-4);
    a->SetPosition({-20, 0, 0});
    tw.Frames(1);
    EXPECT_NEAR(bounds->GetBounds().min().x, -21, 1e-4);
}

TEST_F(SceneBoundsTest, BoundToAnObjectUsesOnlyItsOwnRenderers) {
    engine::Object* ground = tw->CreateObject("Ground");
    ground->SetPosition({5, 0, 0});
    ground->AddComponent<engine::SpriteRenderer>()->size = {30, 12};
    // Were this child counted, the bounds would run from -10 to 101, a width of 111 instead of 30.
    engine::Object* far = tw->CreateObject("Far", ground);
    far->SetPosition({100, 0, 0});
    far->AddComponent<engine::SpriteRenderer>()->size = {2, 2};
    MakeRig();
    bounds->boundToObject = ground;
    tw.Frames(1);
    EXPECT_NEAR(bounds->GetBounds().center.x, 5, 1e-4);
    EXPECT_NEAR(bounds->GetBounds().size.x, 30, 1e-4);
    EXPECT_NEAR(bounds->GetBounds().size.y, 12, 1e-4);
}

class CameraCompanionTest : public InputTest {
protected:
    // The bounds are wide enough that keeping the camera inside them cannot disturb the positions
    // these tests set.
    void SetUp() override {
        MakeRig();
        engine::Bounds wide;
        wide.size = {1000, 1000, 0};
        bounds->SetBounds(wide);
    }
};

TEST_F(CameraCompanionTest, ParallaxFollowsAShareOfTheCamera) {
    engine::Object* layer = tw->CreateObject("Hills");
    layer->SetPosition({1, 2, 3});
    layer->AddComponent<game::ParallaxLayer>();
    // This frame runs with the camera still at 0, the point from which the layer's shift is
    // expected: 8 * 0.75 = 6, so x goes from 1 to 7. The camera's vertical move leaves y alone.
    tw.Frames(1);
    camera->SetPosition({8, 5, -10});
    tw.Frames(1);
    EXPECT_EQ(layer->position(), (Vec3{1 + 8 * 0.75f, 2, 3}));
}

TEST_F(CameraCompanionTest, BindToEdgesPinsToTheViewEdges) {
    engine::Object* button = tw->CreateObject("Button", camera);
    button->SetLocalPosition({0.5f, 0.5f, 10});
    auto* bind = button->AddComponent<game::BindToEdges>();
    bind->right = true;
    bind->top = true;
    // The expected positions are local to the camera, so its own place at x = 30 does not enter
    // into them.
    camera->SetPosition({30, 0, -10});
    tw.Frames(1);
    // Half the view is 8 x 5 units.
    EXPECT_EQ(button->localPosition(), (Vec3{7, 4, 10}));
    // Opposite flags are now set together: right beats left, and bottom beats top, moving y from 4
    // to -4.
    bind->left = true;  // right wins
    bind->bottom = true;
    tw.Frames(1);
    EXPECT_EQ(button->localPosition(), (Vec3{7, -4, 10}));
}

TEST_F(CameraCompanionTest, FollowedByCameraDriftsAfterTheObjectAndVetoesPanning) {
    engine::Object* pony = tw->CreateObject("Pony");
    pony->SetPosition({7, 0, 0});  // inside the right margin (viewport x > 0.8)
    pony->AddComponent<game::FollowedByCamera>();
    tw.Frames(1);
    float first = CameraXY().x;
    EXPECT_GT(first, 0);
    // At x = 7 the object starts at viewport (7 + 8) / 16 = 0.94. It reaches 0.8 once the camera
    // is at about x = 2.2.
    tw.Frames(120);
    // The camera settles where the object sits on the margin line (viewport x = 0.8).
    EXPECT_NEAR(cam->WorldToViewportPoint(pony->position()).x, 0.8f, 0.01f);
    EXPECT_NEAR(CameraXY().y, 0, 1e-5);
    EXPECT_FALSE(pan->cameraPanEnabled);
}

}  // namespace
