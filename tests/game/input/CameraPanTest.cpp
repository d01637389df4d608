// Camera panning: following the finger, the glide after a flick, the bounds and the vetoes.
#include <gtest/gtest.h>

#include <cmath>

#include "InputTestRig.h"

using game::CameraPanController;
using namespace input_test;

namespace {

// Vetoes panning in every frame it is asked to.
class PanVoter : public engine::Component {
public:
    CameraPanController* pan = nullptr;
    bool vote = false;
    void Update() override {
        if (vote && pan) pan->SetCameraPanningEnabledAll(false);
    }
};

class CameraPanTest : public InputTest {
protected:
    void SetUp() override {
        MakeRig();
        engine::Bounds wide;
        wide.size = {1000, 1000, 0};
        bounds->SetBounds(wide);
        tw.Frames(1);
    }
    // One finger: down at a screen point, then one move a frame by step pixels.
    void Drag(int id, Vec2 from, Vec2 step, int moves) {
        in().TouchDown(id, from);
        tw.Frames(1);
        Vec2 p = from;
        for (int i = 0; i < moves; ++i) {
            p += step;
            in().TouchMove(id, p);
            tw.Frames(1);
        }
        last = p;
    }
    Vec2 last;
};

TEST_F(CameraPanTest, TheContentUnderTheFingerStaysUnderTheFinger) {
    Vec2 down{400, 400};
    Vec2 grabbed = cam->ScreenToWorldPoint({down, 0}).xy();
    in().TouchDown(0, down);
    tw.Frames(1);
    const Vec2 path[] = {{450, 400}, {600, 400}, {600, 520}, {380, 300}};
    for (Vec2 p : path) {
        in().TouchMove(0, p);
        tw.Frames(1);
        Vec2 under = cam->ScreenToWorldPoint({p, 0}).xy();
        EXPECT_NEAR(under.x, grabbed.x, 1e-4);
        EXPECT_NEAR(under.y, grabbed.y, 1e-4);
    }
    // 200 pixels to the right is 2.5 world units: the camera moves left by as much.
    in().TouchMove(0, {600, 400});
    tw.Frames(1);
    EXPECT_NEAR(CameraXY().x, -2.5f, 1e-4);
    EXPECT_NEAR(CameraXY().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(camera->position().z, -10);
}

TEST_F(CameraPanTest, AxesCanBeLocked) {
    pan->allowPanY = false;
    Drag(0, {400, 400}, {10, 10}, 8);
    EXPECT_NEAR(CameraXY().x, -1.0f, 1e-4);
    EXPECT_NEAR(CameraXY().y, 0, 1e-6);
}

TEST_F(CameraPanTest, TheFingerThatTouchedLastPans) {
    in().TouchDown(0, {200, 400});
    tw.Frames(1);
    in().TouchDown(1, {800, 400});
    tw.Frames(1);
    in().TouchMove(0, {280, 400});  // the older finger: ignored
    tw.Frames(1);
    EXPECT_NEAR(CameraXY().x, 0, 1e-5);
    in().TouchMove(1, {720, 400});
    tw.Frames(1);
    EXPECT_NEAR(CameraXY().x, 1.0f, 1e-4);
}

TEST_F(CameraPanTest, AFlickGlidesAndSlowsToAStopOverOneSecond) {
    // 8 pixels a frame to the left = 0.1 units a frame = 6 units a second, camera to the right.
    Drag(0, {900, 400}, {-8, 0}, 20);
    float released = CameraXY().x;
    EXPECT_NEAR(released, 2.0f, 1e-3);
    in().TouchUp(0, last);
    tw.Frames(1);

    std::vector<float> steps;
    float prev = CameraXY().x;
    for (int i = 0; i < 70; ++i) {
        tw.Frames(1);
        steps.push_back(CameraXY().x - prev);
        prev = CameraXY().x;
    }
    // It keeps going the way it was panned, ever slower...
    EXPECT_NEAR(steps[0], 0.1f, 0.01f);
    EXPECT_NEAR(steps[29], 0.05f, 0.01f);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-6f) << i;
    // ...and has stopped one second (and a frame of slack) after the release.
    for (size_t i = 60; i < steps.size(); ++i) EXPECT_NEAR(steps[i], 0, 1e-6) << i;
    EXPECT_GT(steps[57], 0);
    // A flick at speed s glides about s * 0.5 further.
    EXPECT_NEAR(CameraXY().x - released, 3.0f, 0.2f);
}

TEST_F(CameraPanTest, AFingerHeldStillBeforeLiftingLeavesNoGlide) {
    Drag(0, {900, 400}, {-8, 0}, 20);
    tw.Frames(1);  // stationary
    float at = CameraXY().x;
    in().TouchUp(0, last);
    tw.Frames(30);
    EXPECT_FLOAT_EQ(CameraXY().x, at);
}

TEST_F(CameraPanTest, ANewTouchStopsTheGlide) {
    Drag(0, {900, 400}, {-8, 0}, 20);
    in().TouchUp(0, last);
    tw.Frames(5);
    in().TouchDown(1, {400, 400});
    tw.Frames(1);
    float at = CameraXY().x;
    tw.Frames(20);
    EXPECT_FLOAT_EQ(CameraXY().x, at);
}

TEST_F(CameraPanTest, BoundsClampTheCamera) {
    engine::Bounds b;
    b.size = {40, 20, 0};  // x in [-20, 20], y in [-10, 10]; the view is 16 x 10
    bounds->SetBounds(b);
    // Pull the view far to the left and down: it stops where its edges meet the bounds.
    Drag(0, {200, 200}, {40, 40}, 30);
    EXPECT_NEAR(CameraXY().x, -12, 1e-4);
    EXPECT_NEAR(CameraXY().y, -5, 1e-4);
    in().TouchUp(0, last);
    tw.Frames(90);  // the glide cannot leave them either
    EXPECT_NEAR(CameraXY().x, -12, 1e-4);
    EXPECT_NEAR(CameraXY().y, -5, 1e-4);

    struct Case {
        Vec3 in;
        Vec3 out;
    };
    camera->SetPosition({1, 2, -10});
    const Case cases[] = {
        {{30, 30, 5}, {12, 5, -10}},
        {{-30, -30, 0}, {-12, -5, -10}},
        {{3, -4, -1}, {3, -4, -10}},
    };
    for (const Case& c : cases) EXPECT_EQ(pan->ClampPositionToBounds(c.in), c.out);
    // A view wider (or taller) than the bounds keeps the camera's own coordinate.
    b.size = {10, 8, 0};
    bounds->SetBounds(b);
    EXPECT_EQ(pan->ClampPositionToBounds({30, 30, 0}), (Vec3{1, 2, -10}));
    // No bounds at all: size zero, the camera stays.
    bounds->SetBounds({});
    pan->MoveBy({5, 5});
    EXPECT_EQ(camera->position(), (Vec3{1, 2, -10}));
}

TEST_F(CameraPanTest, AlignToBoundsEdgeMeetsTheEdge) {
    engine::Bounds b;
    b.size = {40, 20, 0};
    bounds->SetBounds(b);
    pan->AlignToBoundsEdge(CameraPanController::Edge::LEFT);
    EXPECT_NEAR(CameraXY().x, -12, 1e-5);
    pan->AlignToBoundsEdge(CameraPanController::Edge::TOP);
    EXPECT_NEAR(CameraXY().y, 5, 1e-5);
    EXPECT_NEAR(CameraXY().x, -12, 1e-5);
    EXPECT_TRUE(tw.HasLine("Clamp to edge TOP of bounds:"));
}

TEST_F(CameraPanTest, AVetoStopsPanningForTheNextFrame) {
    auto* voter = tw->CreateObject("Overlay")->AddComponent<PanVoter>();
    voter->pan = pan;
    voter->vote = true;
    tw.Frames(1);
    voter->vote = false;  // this was the only vote

    in().TouchDown(0, {400, 400});
    tw.Frames(1);
    EXPECT_TRUE(tw.HasLine("Camera pan disabled"));
    in().TouchMove(0, {600, 400});
    tw.Frames(1);
    EXPECT_NEAR(CameraXY().x, 0, 1e-6);  // that touch never took up panning
    in().TouchUp(0, {600, 400});
    tw.Frames(1);

    // The first touch after the veto pans.
    Drag(1, {400, 400}, {100, 0}, 2);
    EXPECT_NEAR(CameraXY().x, -2.5f, 1e-4);
}

TEST_F(CameraPanTest, AVetoEndsAPanInProgress) {
    auto* voter = tw->CreateObject("Overlay")->AddComponent<PanVoter>();
    voter->pan = pan;
    Drag(0, {400, 400}, {40, 0}, 2);
    float at = CameraXY().x;
    voter->vote = true;
    tw.Frames(1);
    in().TouchMove(0, {600, 400});
    tw.Frames(1);
    voter->vote = false;
    tw.Frames(1);
    in().TouchMove(0, {700, 400});
    tw.Frames(1);
    EXPECT_FLOAT_EQ(CameraXY().x, at);
    EXPECT_EQ(pan->panningTouchId, -1);
}

TEST_F(CameraPanTest, ADisabledFingerNeitherPansNorGlides) {
    pan->SetCameraPanningEnabled(false, 0);
    pan->SetCameraPanningEnabled(false, 0);
    EXPECT_EQ(pan->disabledFingerIdsForPanning.size(), 1u);
    Drag(0, {900, 400}, {-8, 0}, 20);
    in().TouchUp(0, last);
    tw.Frames(30);
    EXPECT_NEAR(CameraXY().x, 0, 1e-6);
    // Another finger pans as usual, and the finger pans again once enabled.
    Drag(1, {400, 400}, {80, 0}, 1);
    EXPECT_NEAR(CameraXY().x, -1, 1e-4);
    in().TouchUp(1, last);
    tw.Frames(1);
    pan->SetCameraPanningEnabled(true, 0);
    EXPECT_TRUE(pan->disabledFingerIdsForPanning.empty());
}

TEST(CameraPositionSnapshotTest, VelocityIsTheAverageOverTheSnapshotsInTimeOrder) {
    using S = CameraPanController::CameraPositionSnapshot;
    EXPECT_EQ(S::Velocity({}), (Vec2{}));
    EXPECT_EQ(S::Velocity({{{1, 1}, 0.5}}), (Vec2{}));
    Vec2 v = S::Velocity({{{4, 2}, 2.0}, {{0, 0}, 1.0}, {{1, 5}, 1.5}});
    EXPECT_FLOAT_EQ(v.x, 4);
    EXPECT_FLOAT_EQ(v.y, 2);
}

}  // namespace
