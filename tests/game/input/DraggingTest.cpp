// Dragging physics objects: chasing the finger, the spin clamp, the throw, and how dragging
// fingers keep out of camera panning.
#include <gtest/gtest.h>

#include <cmath>

#include "InputTestRig.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/input/DraggableMovementBehavior.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/FollowRigidBodyWhenDragged.h"
#include "game/input/IDraggableMovementBehaviorDelegate.h"
#include "game/input/IDraggableRigidBodyListener.h"

using game::DraggableRigidBody;
using namespace input_test;

namespace {

// Puts boxes without gravity into a physics world, steers them with simulated fingers and reads
// velocity, position, drag state and journals after whole frames. The boxes are made after the
// rig, so the tests call Ready to have them found before the first touch. Screen turns a world
// point into pixels, which lets the tests place fingers in world units, and a touch takes effect
// in the frame run after it. The camera is the second thing watched: a free finger pans it, a
// finger that drags a body must not.
class DragJournal : public engine::Component, public game::IDraggableRigidBodyListener {
public:
    Journal journal;
    void OnDragBegin(DraggableRigidBody& d) override { journal.Add("begin " + d.object().name()); }
    void OnDragEnd(DraggableRigidBody& d) override { journal.Add("end " + d.object().name()); }
};

class DraggingTest : public InputTest {
protected:
    void SetUp() override {
        // Without gravity, the velocity read back comes from the drag or the throw and not from
        // falling.
        tw->physics().SetGravity({0, 0});
        manager = tw->CreateObject("Dragging")->AddComponent<game::DraggingManager>();
        MakeRig();
        // The bounds are made far larger than the few units the camera travels here, so that they
        // do not cut a pan or a drift short.
        engine::Bounds wide;
        wide.size = {1000, 1000, 0};
        bounds->SetBounds(wide);
    }
    // A free box (no gravity) that can be dragged; made after the rig, so call Ready().
    DraggableRigidBody* AddBox(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
        engine::Object* o = tw->CreateObject(name);
        o->SetPosition({at, 0});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // With angular drag the spin would decay by itself and miss the exact values that the
        // clamp test expects.
        rb->angularDrag = 0;
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o->AddComponent<DraggableRigidBody>();
    }
    // Call this after the last AddBox. The input looks for its listeners again, and one frame
    // passes before the first touch.
    void Ready() {
        input->UpdateListeners();
        tw.Frames(1);
    }
    static engine::Rigidbody2D& Body(DraggableRigidBody* d) { return *d->rigidbody.get(); }

    game::DraggingManager* manager = nullptr;
};

// Moving at 8 times the gap shrinks the gap by a factor of about e^8, near 3000, in one second.
// The 60 frames below therefore end far under the one percent that the last check allows.
TEST_F(DraggingTest, TheBodyClosesTheGapToTheFingerAtEightPerSecond) {
    auto* box = AddBox("Crate", {0, 0});
    Ready();
    in().TouchDown(0, Screen(0.5f, 0));  // grabbed half a unit right of its centre
    tw.Frames(1);
    ASSERT_TRUE(box->IsDragged());
    // The offset runs from the finger to the centre: 0 - 0.5 = -0.5. Added to each later finger
    // position it gives the target, so the box keeps the grip it was taken by instead of jumping
    // to centre itself under the finger.
    EXPECT_NEAR(box->dragOffset.x, -0.5f, 1e-4);
    in().TouchMove(0, Screen(3.5f, 1));
    float firstGap = 0, lastGap = 0;
    for (int i = 0; i < 60; ++i) {
        tw.Frames(1);
        Vec2 target = Vec2{3.5f, 1} + box->dragOffset;
        Vec2 gap = target - Body(box).position();
        Vec2 v = Body(box).velocity();
        EXPECT_NEAR(v.x, gap.x * 8, 1e-3) << i;
        EXPECT_NEAR(v.y, gap.y * 8, 1e-3) << i;
        if (i == 0) firstGap = gap.Length();
        lastGap = gap.Length();
    }
    // The target is (3.5 - 0.5, 1) = (3, 1), about 3.16 units from the start. The tolerance leaves
    // room for what the body has already covered in the first frame.
    EXPECT_NEAR(firstGap, std::sqrt(9.0f + 1.0f), 0.5f);
    EXPECT_LT(lastGap, 0.01f * firstGap);  // a second later it sits under the finger
}

TEST_F(DraggingTest, SpinIsClampedWhileDragged) {
    auto* box = AddBox("Crate", {0, 0});
    Ready();
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    // Each pair is the spin that is set and the spin expected a frame later. 2000 and -5000 are
    // cut to 720 in their own direction, while 300 is within the limit and stays.
    const float spins[][2] = {{2000, 720}, {-5000, -720}, {300, 300}};
    for (auto& s : spins) {
        Body(box).SetAngularVelocity(s[0]);
        tw.Frames(1);
        EXPECT_NEAR(Body(box).angularVelocity(), s[1], 1) << s[0];
    }
    // Let go, it may spin as fast as it likes again.
    in().TouchUp(0, Screen(0, 0));
    tw.Frames(1);
    Body(box).SetAngularVelocity(2000);
    tw.Frames(1);
    // 1500 is well above 720, so a clamp still at work after the release would show.
    EXPECT_GT(Body(box).angularVelocity(), 1500);
}

TEST_F(DraggingTest, TheDraggingFingerNeverPansAndLeavesNoGlide) {
    AddBox("Crate", {0, 0});
    Ready();
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    Vec2 p = Screen(0, 0);
    // Twenty moves of 10 pixels make 200 pixels, or 2.5 units of finger travel, which would be
    // plain to see if the camera panned.
    for (int i = 0; i < 20; ++i) {
        p += Vec2{-10, 0};
        in().TouchMove(0, p);
        tw.Frames(1);
    }
    in().TouchUp(0, p);
    // Half a second after the release gives a glide time to show before the camera is compared
    // with its starting point.
    tw.Frames(30);
    EXPECT_EQ(CameraXY(), (Vec2{0, 0}));
    EXPECT_TRUE(pan->disabledFingerIdsForPanning.empty());
    // The same finger on empty space pans as usual.
    in().TouchDown(0, {100, 100});
    tw.Frames(1);
    in().TouchMove(0, {180, 100});
    tw.Frames(1);
    // 80 pixels to the right are one unit. The camera goes the other way, so that the world
    // follows the finger.
    EXPECT_NEAR(CameraXY().x, -1, 1e-4);
}

TEST_F(DraggingTest, AReleaseThrowsTheBody) {
    auto* box = AddBox("Ball", {-4, 0});
    auto* journal = box->object().AddComponent<DragJournal>();
    box->SetListener(journal);
    Ready();
    in().TouchDown(0, Screen(-4, 0));
    tw.Frames(1);
    Vec2 finger{-4, 0};
    for (int i = 0; i < 10; ++i) {
        finger += Vec2{0.3f, 0};  // 18 units a second
        in().TouchMove(0, Screen(finger));
        tw.Frames(1);
    }
    Vec2 atRelease = Body(box).velocity();
    // The body is still gaining on the finger's 18 units a second. After ten frames, 1/6 s, at a
    // rate of 8 it has reached about 74 percent of that, some 13, hence the loose bound of 10.
    EXPECT_GT(atRelease.x, 10);
    in().TouchUp(0, Screen(finger));
    tw.Frames(1);
    EXPECT_FALSE(box->IsDragged());
    EXPECT_EQ(journal->journal.lines, (std::vector<std::string>{"begin Ball", "end Ball"}));
    // Read after the release frame, so the 30 frames that follow are half a second of free flight
    // and cover half the speed: about 6.5 units at 13 units a second.
    float x = Body(box).position().x;
    tw.Frames(30);
    // No drag and no gravity: it flies on at the speed it had.
    EXPECT_NEAR(Body(box).velocity().x, atRelease.x, 0.5f);
    EXPECT_NEAR(Body(box).position().x - x, atRelease.x * 0.5f, 0.5f);
}

TEST_F(DraggingTest, ATouchJustOutsideNeverDragsEvenWhenItSlidesOver) {
    auto* box = AddBox("Crate", {0, 0});
    Ready();
    // The box is 2 units wide around 0, so its edge is at x = 1 and the finger lands 0.1 beyond
    // it. Where the touch begins decides; the slide to the centre afterwards starts nothing.
    in().TouchDown(0, Screen(1.1f, 0));
    tw.Frames(1);
    in().TouchMove(0, Screen(0, 0));
    tw.Frames(1);
    EXPECT_FALSE(box->IsDragged());
}

TEST_F(DraggingTest, OverlappingBodiesAreDraggedTogetherAndListenersAddedTwiceHearTwice) {
    auto* a = AddBox("A", {0, 0});
    auto* b = AddBox("B", {0.5f, 0});
    auto* journal = tw->CreateObject("Journal")->AddComponent<DragJournal>();
    a->SetListener(journal);
    a->SetListener(journal);
    b->SetListener(journal);
    // Null neither clears nor replaces what was set before. The three lines counted below are two
    // begins from A, whose listener was set twice, and one from B.
    a->SetListener(nullptr);
    Ready();
    // A reaches from -1 to 1 and B from -0.5 to 1.5, so a finger at 0.2 is on both.
    in().TouchDown(3, Screen(0.2f, 0));
    tw.Frames(1);
    EXPECT_TRUE(a->IsDragged());
    EXPECT_TRUE(b->IsDragged());
    EXPECT_EQ(journal->journal.lines.size(), 3u);
    EXPECT_TRUE(manager->IsFingerIdReserved(3));
    EXPECT_FALSE(manager->IsFingerIdReserved(0));
}

TEST_F(DraggingTest, SwitchedOffNoDragStartsButARunningDragGoesOn) {
    auto* box = AddBox("Crate", {0, 0});
    box->isDraggingEnabled = false;
    Ready();
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    EXPECT_FALSE(box->IsDragged());
    in().TouchUp(0, Screen(0, 0));
    tw.Frames(1);
    box->isDraggingEnabled = true;
    in().TouchDown(1, Screen(0, 0));
    tw.Frames(1);
    // The switch matters when a drag would begin. The one started a frame ago must keep chasing
    // the finger.
    box->isDraggingEnabled = false;
    in().TouchMove(1, Screen(2, 0));
    // Five frames are 1/12 s. At a rate of 8 the box covers about 49 percent of the 2 units in
    // that time, close to 1, so the bound of 0.5 is passed.
    tw.Frames(5);
    EXPECT_TRUE(box->IsDragged());
    EXPECT_GT(Body(box).position().x, 0.5f);
}

TEST_F(DraggingTest, ACancelledTouchLeavesTheBodyDragged) {
    auto* box = AddBox("Crate", {0, 0});
    Ready();
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    in().TouchCancel(0, Screen(0, 0));
    tw.Frames(1);
    // A cancel does not count as a release: the box goes on treating finger 0 as the one that
    // drags it.
    EXPECT_TRUE(box->IsDragged());
    // The new touch lands at x = 5, well off the box, yet its release ends the old drag, because
    // it carries the same finger id.
    in().TouchDown(0, Screen(5, 0));
    tw.Frames(1);
    in().TouchUp(0, Screen(5, 0));
    tw.Frames(1);
    EXPECT_FALSE(box->IsDragged());
}

TEST_F(DraggingTest, ASecondFingerTakingOverLetsTheFirstPanAgain) {
    auto* a = AddBox("A", {-1, 0});
    auto* b = AddBox("B", {0.5f, 0});  // overlaps A between x = -0.5 and 0
    Ready();
    in().TouchDown(0, Screen(-0.2f, 0));  // on both
    tw.Frames(1);
    ASSERT_TRUE(a->IsDragged() && b->IsDragged());
    in().TouchDown(1, Screen(-1.8f, 0));  // on A only
    tw.Frames(1);
    // The newest finger on a body takes over its drag. A passes from finger 0 to finger 1, while
    // B, which finger 1 does not touch, keeps finger 0.
    EXPECT_EQ(a->draggingTouch, 1);
    EXPECT_EQ(b->draggingTouch, 0);
    // B still holds finger 0, so it stays blocked.
    EXPECT_TRUE(pan->IsFingerDisabled(0));
    EXPECT_TRUE(pan->IsFingerDisabled(1));
    in().TouchUp(0, Screen(-0.2f, 0));
    tw.Frames(1);
    // Finger 0 becomes free only now, when B, the last body to hold it, has let go.
    EXPECT_FALSE(pan->IsFingerDisabled(0));

    // With one body: the finger that lost its drag is free at once.
    in().TouchUp(1, Screen(-1.8f, 0));
    tw.Frames(1);
    in().TouchDown(0, Screen(-1, 0));
    tw.Frames(1);
    // This touch and the one before it fall on A alone, so no other body keeps finger 0 blocked
    // once finger 1 takes over.
    in().TouchDown(1, Screen(-1.5f, 0));
    tw.Frames(1);
    EXPECT_EQ(a->draggingTouch, 1);
    EXPECT_FALSE(pan->IsFingerDisabled(0));
    EXPECT_TRUE(pan->IsFingerDisabled(1));
}

TEST_F(DraggingTest, DestroyedWhileDraggedFreesTheFingerWithoutADragEnd) {
    auto* box = AddBox("Crate", {0, 0});
    auto* journal = tw->CreateObject("Journal")->AddComponent<DragJournal>();
    box->SetListener(journal);
    Ready();
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    // The body goes while its finger is still down. The pan block and the reservation must go with
    // it, since the release comes too late for the body to clear them.
    tw->Destroy(&box->object());
    tw.Frames(1);
    EXPECT_FALSE(pan->IsFingerDisabled(0));
    EXPECT_FALSE(manager->IsFingerIdReserved(0));
    // The journal sits on another object and outlives the box, so an end reported during the
    // destruction would be seen here.
    EXPECT_EQ(journal->journal.lines, (std::vector<std::string>{"begin Crate"}));
    // The finger is lifted after its body has gone, and the input has to cope with a release that
    // no body is waiting for.
    in().TouchUp(0, Screen(0, 0));
    tw.Frames(1);
}

class Truck : public engine::Component, public game::IDraggableMovementBehaviorDelegate {
public:
    int moves = 0;
    void OnDraggableMovement(game::DraggableMovementBehavior&, Vec2) override { ++moves; }
    void OnDraggableMovementEnded(game::DraggableMovementBehavior&) override {}
};

TEST_F(DraggingTest, AFingerDraggingABodyDoesNotDriveTheTruck) {
    AddBox("Crate", {0, 0});
    auto* truck = tw->CreateObject("Truck")->AddComponent<Truck>();
    auto* drive = truck->object().AddComponent<game::DraggableMovementBehavior>();
    drive->behaviorDelegate = truck;
    Ready();
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    in().TouchMove(0, Screen(1, 0));
    // A free finger reports while it moves and also while it is held still, so three frames would
    // give several moves if this finger drove the truck.
    tw.Frames(3);
    EXPECT_EQ(truck->moves, 0);
    // Finger 0 is still dragging the crate. Finger 1 lands far from it, is not reserved and so may
    // drive.
    in().TouchDown(1, Screen(-5, 3));
    tw.Frames(1);
    in().TouchMove(1, Screen(-4, 3));
    tw.Frames(1);
    EXPECT_GT(truck->moves, 0);
}

TEST_F(DraggingTest, TheCameraDriftsAfterADraggedBody) {
    auto* box = AddBox("Crate", {0, 0});
    // The finger goes 3 units right and 2 up, but with followY off the camera may follow in x
    // alone.
    box->object().AddComponent<game::FollowRigidBodyWhenDragged>()->followY = false;
    Ready();
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    in().TouchMove(0, Screen(3, 2));
    tw.Frames(30);
    EXPECT_GT(CameraXY().x, 0.5f);
    EXPECT_NEAR(CameraXY().y, 0, 1e-5);
    // Each frame it closes the gap to its starting offset (zero here) at 4 per second.
    float gap = box->object().position().x - CameraXY().x;
    // Gap and camera position are both read before the frame that they predict.
    float before = CameraXY().x;
    tw.Frames(1);
    // With a gap of 1 unit and a frame of 1/60 s the step is about 0.067 units. The tolerance
    // allows for the body moving on within the same frame.
    EXPECT_NEAR(CameraXY().x - before, gap * 4 * tw->time().smoothDeltaTime(), 0.02f);
    // Let go: the camera stays where it is.
    in().TouchUp(0, Screen(3, 2));
    tw.Frames(1);
    // Read again after the release frame, so that the last step of the drift does not count
    // against the ten still frames.
    before = CameraXY().x;
    tw.Frames(10);
    EXPECT_FLOAT_EQ(CameraXY().x, before);
}

}  // namespace
