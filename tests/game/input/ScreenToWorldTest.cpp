// The shared screen-to-world conversion: the main camera first, else a camera on the asking
// component's own object, else the point as it came.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/render/Camera.h"
#include "game/input/ScreenToWorld.h"

namespace {

struct Asker : engine::Component {};

TEST(ScreenToWorldTest, MainCameraThenOwnCameraThenThePointItself) {
    testing_support::TestWorld tw;
    engine::World& w = tw.world();
    const engine::Vec2 centre{w.screenWidth() / 2.0f, w.screenHeight() / 2.0f};

    // No camera at all: the point is returned unchanged.
    engine::Object* holder = w.CreateObject("Asker");
    holder->SetPosition({7, -3, 0});
    Asker* asker = holder->AddComponent<Asker>();
    tw.Frames(1);
    EXPECT_EQ(game::ScreenToWorld(*asker, centre), centre);

    // An untagged camera on the asker's own object stands in for a missing main camera.
    holder->AddComponent<engine::Camera>();
    tw.Frames(1);
    EXPECT_NEAR(game::ScreenToWorld(*asker, centre).x, 7, 1e-4);
    EXPECT_NEAR(game::ScreenToWorld(*asker, centre).y, -3, 1e-4);

    // The main camera wins over the own one, and a point off centre moves by the camera's scale.
    engine::Object* main = w.CreateObject("Main Camera");
    main->SetTag("MainCamera");
    main->SetPosition({100, 50, 0});
    auto* cam = main->AddComponent<engine::Camera>();
    tw.Frames(1);
    const engine::Vec2 top = game::ScreenToWorld(*asker, {centre.x, static_cast<float>(w.screenHeight())});
    EXPECT_NEAR(top.x, 100, 1e-4);
    EXPECT_NEAR(top.y, 50 + cam->orthographicSize, 1e-3);
}

}  // namespace
