// The input test scene and the shipped developer playground, end to end from scene data.
#include <gtest/gtest.h>

#include "InputTestRig.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/input/DraggableRigidBody.h"

using namespace input_test;

namespace {

class PlaygroundSceneTest : public ::testing::Test {
protected:
    PlaygroundSceneTest() { game::InputController::ResetForTests(); }
    ~PlaygroundSceneTest() override { game::InputController::ResetForTests(); }

    Vec2 Screen(Vec2 world) { return engine::Camera::main(tw.world())->WorldToScreenPoint({world, 0}).xy(); }
    void Tap(int id, Vec2 world) {
        Vec2 p = Screen(world);
        tw->input().TouchDown(id, p);
        tw.Frames(2);
        tw->input().TouchUp(id, p);
        tw.Frames(1);
    }

    testing_support::TestWorld tw{{.contentDir = GROVE_FIXTURES_DIR "/input"}};
};

TEST_F(PlaygroundSceneTest, BallsJumpCratesDragTheCameraPansAndStaysInBounds) {
    ASSERT_TRUE(tw->scenes().LoadScene("Playground"));
    tw.Frames(30);  // let things settle on the floor
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines().front();
    engine::Object* camera = tw->Find("Main Camera");
    engine::Object* ball = tw->Find("Ball");
    engine::Object* crate = tw->Find("Crate");
    ASSERT_TRUE(camera && ball && crate);

    // A tap makes the ball jump.
    float ballY = ball->position().y;
    Tap(0, ball->position().xy());
    EXPECT_NEAR(ball->GetComponent<engine::Rigidbody2D>()->velocity().y, 100, 5);
    tw.Frames(6);
    EXPECT_GT(ball->position().y, ballY + 3);

    // A finger pulls the crate to the right, without panning the camera.
    Vec2 grab = crate->position().xy();
    tw->input().TouchDown(1, Screen(grab));
    tw.Frames(1);
    EXPECT_TRUE(crate->GetComponent<game::DraggableRigidBody>()->IsDragged());
    tw->input().TouchMove(1, Screen(grab + Vec2{2, 1}));
    tw.Frames(60);
    EXPECT_NEAR(crate->position().x, grab.x + 2, 0.1f);
    EXPECT_EQ(camera->position().xy(), (Vec2{0, 0}));
    tw->input().TouchUp(1, Screen(grab + Vec2{2, 1}));
    tw.Frames(1);

    // Panning on empty sky stops at the backdrop's edge: 20 - 8 units right at most.
    Vec2 p{1200, 700};
    tw->input().TouchDown(2, p);
    tw.Frames(1);
    for (int i = 0; i < 20; ++i) {
        p += Vec2{-50, 0};
        tw->input().TouchMove(2, p);
        tw.Frames(1);
    }
    tw->input().TouchUp(2, p);
    tw.Frames(90);
    EXPECT_NEAR(camera->position().x, 12, 1e-3);

    // The button's action, bound in data, aligns the camera to the left edge.
    Tap(3, tw->Find("Button")->position().xy());
    EXPECT_NEAR(camera->position().x, -12, 1e-3);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST(ShippedPlaygroundTest, LoadsWithoutErrorsAndRunsAFewSeconds) {
    game::InputController::ResetForTests();
    testing_support::TestWorld tw;
    ASSERT_TRUE(tw->scenes().LoadScene("PhysicsPlayground"));
    tw.Seconds(2);
    for (const std::string& line : tw.ErrorLines()) ADD_FAILURE() << line;
    EXPECT_NE(tw->Find("Main Camera")->GetComponent<game::InputController>(), nullptr);
    game::InputController::ResetForTests();
}

}  // namespace
