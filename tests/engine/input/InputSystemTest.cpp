// Pointer events become per-frame touch state; a finger changes phase at most once a frame so
// quick taps are never lost.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/InputSystem.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct InputSystemTest : ::testing::Test {
    TestWorld tw{{.registerGame = false}};
    InputSystem& in() { return tw->input(); }
    // Runs the frames one at a time and notes the finger's phase after each. A frame in which the
    // finger is not listed adds nothing, so a result shorter than the frame count shows that the
    // finger was gone.
    std::vector<TouchPhase> PhasesOf(int finger, int frames) {
        std::vector<TouchPhase> out;
        for (int i = 0; i < frames; ++i) {
            tw.Frames(1);
            for (auto& t : in().touches())
                if (t.fingerId == finger) out.push_back(t.phase);
        }
        return out;
    }
};

TEST_F(InputSystemTest, ADownAndUpInOneFrameAreSeenInTwoFrames) {
    in().TouchDown(0, {10, 10});
    in().TouchUp(0, {10, 10});
    // The third frame adds no entry: an ended touch leaves the list on the next frame.
    EXPECT_EQ(PhasesOf(0, 3), (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::ENDED}));
}

TEST_F(InputSystemTest, TwoQuickTapsOfOneFingerInOneFrameEachReachTheGame) {
    in().TouchDown(0, {10, 10});
    in().TouchUp(0, {10, 10});
    in().TouchDown(0, {50, 50});
    in().TouchUp(0, {50, 50});
    // Four queued events take four frames, one phase change each, and the fifth frame finds the
    // finger gone.
    EXPECT_EQ(PhasesOf(0, 5), (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::ENDED, TouchPhase::BEGAN,
                                                        TouchPhase::ENDED}));
}

TEST_F(InputSystemTest, MovesMergeAndHeldFingersStandStill) {
    in().TouchDown(1, {0, 0});
    tw.Frames(1);
    in().TouchMove(1, {5, 0});
    in().TouchMove(1, {9, 2});
    tw.Frames(1);
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::MOVED);
    EXPECT_EQ(in().touches()[0].position, (Vec2{9, 2}));
    // The delta runs from the position of the previous frame, (0, 0), to the last move. It is not
    // the last step alone, which would be (4, 2).
    EXPECT_EQ(in().touches()[0].deltaPosition, (Vec2{9, 2}));
    // With no event queued, a held finger stays in the list but its phase and delta are worked out
    // afresh.
    tw.Frames(1);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::STATIONARY);
    EXPECT_EQ(in().touches()[0].deltaPosition, (Vec2{0, 0}));
}

TEST_F(InputSystemTest, MouseClicksWithinAFrameAreNotLost) {
    in().SetMousePresent(true);
    in().MouseButton(true, {3, 4});
    in().MouseButton(false, {3, 4});
    tw.Frames(1);
    // Press and release came in together, so the release is held back and seen one frame later.
    EXPECT_TRUE(in().GetMouseButtonDown());
    EXPECT_FALSE(in().GetMouseButtonUp());
    tw.Frames(1);
    EXPECT_TRUE(in().GetMouseButtonUp());
    EXPECT_FALSE(in().GetMouseButton());
}

TEST_F(InputSystemTest, FreeFingerIdsAreSmallAndReused) {
    int a = in().FreeFingerId();
    in().TouchDown(a, {0, 0});
    // No frame has run yet, so the queued down alone must be enough to take id 0.
    int b = in().FreeFingerId();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    in().TouchUp(a, {0, 0});
    // One frame for the down, one for the up, and one in which the finger is no longer listed.
    tw.Frames(3);
    EXPECT_EQ(in().FreeFingerId(), 0);
}

TEST_F(InputSystemTest, FreeFingerIdCountsQueuedEventsAndFingersStillDown) {
    // Ids no screen gives (negative, very large) take part too, and never hide a small free id.
    in().TouchDown(-3, {0, 0});
    in().TouchDown(9000000, {0, 0});
    for (int id = 0; id < 3; ++id) in().TouchDown(id, {0, 0});
    EXPECT_EQ(in().FreeFingerId(), 3);  // 0..2 only queued yet
    tw.Frames(1);
    EXPECT_EQ(in().FreeFingerId(), 3);  // now down
    in().TouchUp(1, {0, 0});
    EXPECT_EQ(in().FreeFingerId(), 3);  // the up is still queued
    tw.Frames(1);
    EXPECT_EQ(in().FreeFingerId(), 1);  // lifted this frame: free again
    in().TouchDown(1, {0, 0});
    // The queued down takes 1 again while 0 and 2 are still held, so 3 is the smallest id left.
    EXPECT_EQ(in().FreeFingerId(), 3);
    in().TouchUp(0, {0, 0});
    in().TouchUp(2, {0, 0});
    tw.Frames(2);
    EXPECT_EQ(in().FreeFingerId(), 0);
    int down = 0;
    // Fingers that ended may still be listed, so they are left out; each comparison adds 0 or 1.
    for (const Touch& t : in().touches()) down += t.phase != TouchPhase::ENDED;
    EXPECT_EQ(down, 3);  // 1, -3 and 9000000
}

}  // namespace
