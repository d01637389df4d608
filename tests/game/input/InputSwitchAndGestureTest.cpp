// The process-wide input switch, raw-touch dispatch and swipe classification.
#include <gtest/gtest.h>

#include "InputTestRig.h"
#include "engine/physics/BoxCollider2D.h"

using game::InputController;
using namespace input_test;

namespace {

// Feeds touches and mouse events to the controller, usually one per frame, and compares what
// recording listeners heard with the expected sequences. The switch tests follow the process-wide
// count of disable requests, which the base fixture resets around each test. The dispatch tests
// check phases and their order, and the swipe tests check distance and direction at release.
// Listeners are mostly created before MakeRig, because the controller looks for them when it is
// created; the late-listener test shows what happens otherwise.
class InputSwitchTest : public InputTest {};

// The count goes 1, 2, 1, so one enable is not enough to undo two disables; the next brings it to
// 0 and input returns.
TEST_F(InputSwitchTest, DisableRequestsAreCountedAndSurplusEnablesForgotten) {
    MakeRig();
    InputController::SetInputEnabled(false, tw->log());
    InputController::SetInputEnabled(false, tw->log());
    InputController::SetInputEnabled(true, tw->log());
    EXPECT_FALSE(InputController::IsInputEnabled());
    EXPECT_EQ(InputController::InputDisabledCount(), 1);
    InputController::SetInputEnabled(true, tw->log());
    EXPECT_TRUE(InputController::IsInputEnabled());
    // The count has to stop at 0. Were it to fall to -1, the following disable would only bring it
    // back to 0 and input would stay on.
    InputController::SetInputEnabled(true, tw->log());
    EXPECT_EQ(InputController::InputDisabledCount(), 0);
    // The surplus enable is forgotten: one disable turns input off again.
    InputController::SetInputEnabled(false, tw->log());
    EXPECT_FALSE(InputController::IsInputEnabled());
    EXPECT_TRUE(tw.HasLine("INPUT ENABLED: False (disable requests: 2)"));
    EXPECT_TRUE(tw.HasLine("INPUT ENABLED: True (disable requests: 0)"));
}

// MakeRig is left out on purpose: the switch is static state, and the log is passed in with each
// call, so neither needs a controller in the world.
TEST_F(InputSwitchTest, WorksWithoutAnyController) {
    InputController::SetInputEnabled(false, tw->log());
    EXPECT_FALSE(InputController::IsInputEnabled());
    InputController::SetInputEnabled(true, tw->log());
    EXPECT_TRUE(InputController::IsInputEnabled());
    EXPECT_TRUE(tw.HasLine("INPUT ENABLED: True (disable requests: 0)"));
}

TEST_F(InputSwitchTest, WhileDisabledListenersHearNothingNotEvenTheEndOfAnEarlierTouch) {
    Journal j;
    auto* raw = tw->CreateObject("Raw")->AddComponent<RecordingRawListener>();
    raw->journal = &j;
    auto* swipes = tw->CreateObject("Swipes")->AddComponent<RecordingGestureListener>();
    MakeRig();

    in().TouchDown(1, Screen(-4, 0));
    tw.Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"raw:began 1"}));
    InputController::SetInputEnabled(false, tw->log());
    j.Clear();
    in().TouchMove(1, Screen(0, 0));
    tw.Frames(1);
    // From x = -4 to 4 is 8 units, just enough for a swipe, so the empty swipe list is due to the
    // switch and not to a short gesture.
    in().TouchUp(1, Screen(4, 0));
    // Extra frames give an event that was merely delayed the chance to show up.
    tw.Frames(3);
    EXPECT_TRUE(j.lines.empty());
    EXPECT_TRUE(swipes->swipes.empty());

    // The record of that touch is still there when input returns.
    InputController::SetInputEnabled(true, tw->log());
    EXPECT_EQ(input->touches().count(1), 1u);
}

class RawDispatchTest : public InputTest {};

TEST_F(RawDispatchTest, EveryPhaseReachesRawListenersInFrameOrder) {
    Journal j;
    auto* raw = tw->CreateObject("Raw")->AddComponent<RecordingRawListener>();
    raw->journal = &j;
    MakeRig();

    in().TouchDown(2, Screen(0, 0));
    tw.Frames(1);
    tw.Frames(1);  // held still
    in().TouchMove(2, Screen(1, 0));
    tw.Frames(1);
    in().TouchUp(2, Screen(1, 0));
    tw.Frames(1);
    in().TouchDown(3, Screen(0, 0));
    tw.Frames(1);
    // Cancelling is a separate end from lifting: the listener hears "canceled" and no "ended" for
    // touch 3.
    in().TouchCancel(3, Screen(0, 0));
    tw.Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"raw:began 2", "raw:stationary 2", "raw:moved 2",
                                                 "raw:ended 2", "raw:began 3", "raw:canceled 3"}));
    EXPECT_TRUE(tw.HasLine("Touch began: 2"));
    EXPECT_TRUE(tw.HasLine("Touch ended: 2"));
    // The cancelled touch is no longer tracked.
    EXPECT_TRUE(input->touches().empty());
}

TEST_F(RawDispatchTest, ListenersMadeLaterWaitForUpdateListeners) {
    MakeRig();
    Journal j;
    auto* raw = tw->CreateObject("Late")->AddComponent<RecordingRawListener>();
    raw->journal = &j;
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    EXPECT_TRUE(j.lines.empty());
    // From here the listener hears a touch that began before it was known. A raw listener can thus
    // receive an end without the matching beginning.
    input->UpdateListeners();
    in().TouchUp(0, Screen(0, 0));
    tw.Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"raw:ended 0"}));
}

// Five frames yield four lines. A still mouse counts as a stationary touch while its button is
// down, but is silent once the button is up.
TEST_F(RawDispatchTest, TheMouseIsTouchZero) {
    Journal j;
    auto* raw = tw->CreateObject("Raw")->AddComponent<RecordingRawListener>();
    raw->journal = &j;
    MakeRig();
    in().SetMousePresent(true);
    in().MouseButton(true, Screen(0, 0));
    tw.Frames(1);
    tw.Frames(1);
    in().MouseMove(Screen(1, 0));
    tw.Frames(1);
    in().MouseButton(false, Screen(1, 0));
    tw.Frames(1);
    tw.Frames(1);  // button up and no movement: nothing
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"raw:began 0", "raw:stationary 0", "raw:moved 0", "raw:ended 0"}));
}

class SwipeTest : public InputTest {};

TEST_F(SwipeTest, ReleasesFarEnoughFromTheStartSwipeAlongTheDominantAxis) {
    struct Case {
        Vec2 from, to;
        bool swipes;
        // Left empty in the rows that expect no swipe, where it is not compared.
        Vec2 direction;
    };
    // Length is measured along the straight line, not per axis: (-3, -3) to (3, 3) is about 8.49
    // units and counts, though each axis covers just 6. The larger axis then gives the direction,
    // so (4, -2) to (-4.5, 1), with -8.5 against 3, is a swipe to the left.
    const Case cases[] = {
        {{-4, 0}, {4, 0}, true, {1, 0}},         // exactly 8 units
        {{-4, 0}, {3.9f, 0}, false, {}},         // 7.9 units
        {{3, 4}, {3, -4}, true, {0, -1}},        // downwards
        {{-3, -3}, {3, 3}, true, {1, 0}},        // a tie is horizontal
        {{4, -2}, {-4.5f, 1}, true, {-1, 0}},    // mostly left
        {{-1, -4.5f}, {1, 4.5f}, true, {0, 1}},  // mostly up
    };
    auto* listener = tw->CreateObject("Swipes")->AddComponent<RecordingGestureListener>();
    MakeRig(false);
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.from.x << "," << c.from.y << ") to (" << c.to.x
                                        << "," << c.to.y << ")");
        listener->swipes.clear();
        in().TouchDown(id, Screen(c.from));
        tw.Frames(1);
        in().TouchMove(id, Screen(c.to));
        tw.Frames(1);
        in().TouchUp(id, Screen(c.to));
        tw.Frames(1);
        // A fresh id for each gesture keeps the cases apart, so no record of an earlier touch can
        // affect the next.
        ++id;
        if (!c.swipes) {
            EXPECT_TRUE(listener->swipes.empty());
            continue;
        }
        // An assertion that stops the test, because the lines below index the first swipe.
        ASSERT_EQ(listener->swipes.size(), 1u);
        // The start is reported in world units: the pixel position of the touch, converted back
        // through the camera, has to give the original point.
        EXPECT_NEAR(listener->swipes[0].start.x, c.from.x, 1e-4);
        EXPECT_NEAR(listener->swipes[0].start.y, c.from.y, 1e-4);
        EXPECT_EQ(listener->swipes[0].direction, c.direction);
    }
}

TEST_F(SwipeTest, TheSameGestureIsJudgedTheSameAnywhereOnTheScreen) {
    // 80 pixels a unit: 160 pixels are exactly 2.0 units (no tap), 640 exactly 8.0 (a swipe), and
    // 480 by 480 an exact diagonal (horizontal). A camera far from the origin makes world points
    // round differently from place to place.
    auto* listener = tw->CreateObject("Swipes")->AddComponent<RecordingGestureListener>();
    MakeRig(false);
    // Near 1234 neighbouring floats are about 0.0001 apart, so a length taken from two world
    // points could land on either side of exactly 8 units, depending on where the touch began.
    camera->SetPosition({1234.56f, -789.01f, -10});
    engine::Object* board = tw->CreateObject("Board");
    board->SetPosition({1234.56f, -789.01f, 0});
    // The board is centred under the camera and far larger than the 16 x 10 view, so each touch
    // lands on it and its up line shows whether the release was a tap or a press.
    board->AddComponent<engine::BoxCollider2D>()->size = {100, 100};
    Journal journal;
    auto* touchable = board->AddComponent<RecordingTouchable>();
    touchable->journal = &journal;
    struct Gesture {
        // In pixels, unlike the world units of the test above: 159 pixels are 1.9875 units and
        // still a tap.
        Vec2 move;
        const char* up;
        size_t swipes;
        Vec2 direction;
    };
    const Gesture gestures[] = {
        {{159, 0}, "t:up(tap)", 0, {}},           {{160, 0}, "t:up(press)", 0, {}},
        {{0, -160}, "t:up(press)", 0, {}},        {{640, 0}, "t:up(press)", 1, {1, 0}},
        {{0, 640}, "t:up(press)", 1, {0, 1}},     {{480, 480}, "t:up(press)", 1, {1, 0}},
        {{-480, 480}, "t:up(press)", 1, {-1, 0}}, {{480, -480}, "t:up(press)", 1, {1, 0}},
    };
    int id = 0;
    for (const Gesture& g : gestures) {
        // Starts in quarter pixels, so that start plus move is exact, as a device reports them.
        for (float x = 3.25f; x < 600; x += 47.75f) {
            for (float y = 1.5f; y < 150; y += 37.25f) {
                SCOPED_TRACE(testing::Message() << "move (" << g.move.x << "," << g.move.y << ") from (" << x
                                                << "," << y << ")");
                listener->swipes.clear();
                const Vec2 from{x, y}, to{x + g.move.x, y + g.move.y};
                in().TouchDown(id, from);
                tw.Frames(1);
                // The finger is released at a new place with no move event before it, so the
                // travel has to be taken from the release point itself.
                in().TouchUp(id, to);
                tw.Frames(1);
                ++id;
                ASSERT_FALSE(journal.lines.empty());
                // The journal is not cleared between gestures, so the last line is the one that
                // counts. If no release had arrived it would still be "t:down".
                ASSERT_EQ(journal.lines.back(), g.up);
                ASSERT_EQ(listener->swipes.size(), g.swipes);
                if (g.swipes) {
                    EXPECT_EQ(listener->swipes[0].direction, g.direction);
                }
            }
        }
    }
}

TEST_F(SwipeTest, DistanceIsScreenTravelEvenWhenTheCameraMoved) {
    auto* listener = tw->CreateObject("Swipes")->AddComponent<RecordingGestureListener>();
    MakeRig(false);
    // Both points are converted while the camera is at the origin, giving pixels (320, 400) and
    // (400, 400). Compared as world points after the camera's move they would lie 101 units apart
    // and pass for a swipe.
    Vec2 down = Screen(-4, 0), up = Screen(-3, 0);  // one unit of finger travel
    in().TouchDown(0, down);
    tw.Frames(1);
    camera->SetPosition({100, 0, -10});  // something else moved the camera meanwhile
    in().TouchUp(0, up);
    tw.Frames(1);
    EXPECT_TRUE(listener->swipes.empty());
}

}  // namespace
