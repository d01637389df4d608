// The finger guide: its run's timing and look, the input it holds off and gives back, and the
// observers that stop it repeating.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputTestRig.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/input/DelegateTouchable.h"
#include "game/input/DragObservingFingerGuide.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/FingerGuide.h"
#include "game/input/FingerGuideWaypoint.h"
#include "game/input/TouchObservingFingerGuide.h"

using game::FingerGuide;
using game::FingerGuideWaypoint;
using game::InputController;
using Kind = game::FingerGuideWaypoint::EventType;
using namespace input_test;

namespace {

// Checks a guided finger by stepping simulated frames to chosen moments and reading its scale, its
// position and the counter behind the input switch. MakeGuide builds a route with the finger as
// its child, so destroying the route takes the finger along. Tests of a single run use At, which
// counts frames from the start of the test; tests that loop over cases step the world directly and
// clean up their objects after each pass. The switch is process-wide, so a guide's request is
// judged by how it changes the count, next to requests made by others.
constexpr float kFrame = 1.0f / 60;

class FingerGuideTest : public InputTest {
protected:
    // Without gravity a body stays where it was put, so the box of the drag test is still at (-3,
    // -2) when it is touched 8 seconds later. The rig has no panning, so dragging a finger does
    // not shift the camera either.
    void SetUp() override {
        tw->physics().SetGravity({0, 0});
        MakeRig(false);
    }
    // A route of waypoints (made in reverse, so the guide must sort them) and the finger in it.
    FingerGuide* MakeGuide(const std::vector<Kind>& kinds, bool disableInput = true, bool repeat = false) {
        route = tw->CreateObject("Route");
        // The index is signed because the loop ends when it falls below 0; an unsigned one would
        // wrap round and never stop.
        for (int i = static_cast<int>(kinds.size()) - 1; i >= 0; --i) {
            engine::Object* w = tw->CreateObject("W" + std::to_string(i), route);
            // Waypoints stand 2 units apart: three of them are at x = 0, 2 and 4, which are the
            // positions the run test expects.
            w->SetPosition({static_cast<float>(i) * 2, 1, 0});
            auto* wp = w->AddComponent<FingerGuideWaypoint>();
            wp->orderNumber = i * 10;
            wp->eventType = kinds[static_cast<size_t>(i)];
        }
        finger = tw->CreateObject("Finger", route);
        // This is the size the finger returns to after its pop-up. It is set before the guide is
        // added, because the run test reads a scale of 0 as soon as this function returns, with no
        // frame in between.
        finger->SetLocalScale({1, 1, 1});
        auto* g = finger->AddComponent<FingerGuide>();
        g->disableInputWhenGuiding = disableInput;
        g->repeat = repeat;
        return g;
    }
    float ScaleX() const { return finger->localScale().x; }
    // Runs frames until t seconds after the guide was made.
    void At(float t) {
        // The small tolerance absorbs float rounding, so that At(kFrame) runs one frame and
        // At(1.55f) stops after 93 instead of slipping into another. Time runs forward only: a t
        // already passed runs nothing.
        while (static_cast<float>(frames_) * kFrame < t - 1e-4f) {
            tw.Frames(1);
            ++frames_;
        }
    }

    engine::Object* route = nullptr;
    engine::Object* finger = nullptr;

private:
    // Counts just the frames run through At. Calling tw.Frames or tw.Seconds as well would make
    // later At calls overshoot, so a test keeps to one way or the other.
    int frames_ = 0;
};

// Checks sit just before and just after each change. The first leg lasts from 2 to 4 s: a pause
// until 2.5, travel until 3.5, then a stand. At 3.45 s the finger is therefore almost at x = 2,
// and at 3.55 s it is there. Input returns at 6 s, while the finger is still visible; the shrink
// lasts from 6.5 to 7 s.
TEST_F(FingerGuideTest, OneRunPopsUpTravelsThroughItsWaypointsAndGivesInputBack) {
    // 1 s start delay, 0.5 s pop-up, 0.5 s pause, two legs of 0.5 + 1 + 0.5 s: done at 6 s,
    // then a 0.5 s pause and a 0.5 s shrink.
    FingerGuide* g = MakeGuide({Kind::TAP, Kind::PASS_THROUGH, Kind::TAP});
    EXPECT_EQ(ScaleX(), 0) << "hidden until it begins";
    At(kFrame);
    EXPECT_FALSE(InputController::IsInputEnabled()) << "off from the start, not from the pop-up";
    EXPECT_EQ(InputController::InputDisabledCount(), 1);
    ASSERT_EQ(g->waypoints.size(), 3u);
    EXPECT_EQ(g->waypoints[0]->object().name(), "W0") << "sorted by order number";
    At(0.98f);
    EXPECT_EQ(ScaleX(), 0);
    At(1.55f);
    EXPECT_NEAR(ScaleX(), 2, 1e-3) << "popped up";
    EXPECT_NEAR(finger->position().x, 0, 1e-4);
    At(3.45f);
    EXPECT_GT(finger->position().x, 1.8f);
    EXPECT_LT(finger->position().x, 2);
    At(3.55f);
    EXPECT_NEAR(finger->position().x, 2, 1e-4);
    EXPECT_NEAR(ScaleX(), 1, 1e-3) << "the first step brings it back to its own size";
    At(5.95f);
    EXPECT_FALSE(InputController::IsInputEnabled());
    At(6.05f);
    EXPECT_TRUE(InputController::IsInputEnabled());
    EXPECT_NEAR(finger->position().x, 4, 1e-4);
    EXPECT_EQ(InputController::InputDisabledCount(), 0);
    EXPECT_FALSE(g->holdsInputDisable());
    At(6.9f);
    EXPECT_GT(ScaleX(), 0);
    At(7.1f);
    EXPECT_EQ(ScaleX(), 0);
    At(10);
    EXPECT_EQ(ScaleX(), 0) << "no repeat";
}

// The pop-up ends at 1.5 s, so completion is due at 2 s and the shrink runs from 2.5 to 3 s. With
// no leg to travel, nothing brings the scale back to 1, so it is still 2 at 1.95 s.
TEST_F(FingerGuideTest, OneWaypointCompletesHalfASecondAfterPoppingUp) {
    MakeGuide({Kind::TAP});
    At(1.95f);
    EXPECT_FALSE(InputController::IsInputEnabled());
    EXPECT_NEAR(ScaleX(), 2, 1e-3);
    At(2.05f);
    EXPECT_TRUE(InputController::IsInputEnabled());
    At(2.9f);
    EXPECT_GT(ScaleX(), 0);
    At(3.1f);
    EXPECT_EQ(ScaleX(), 0);
}

TEST_F(FingerGuideTest, HoldWaypointsPressTheFingerDown) {
    MakeGuide({Kind::TAP, Kind::HOLD}, false);
    At(2.3f);  // in the pause before travelling to the held waypoint
    EXPECT_NEAR(finger->localScale().x, 0.9f, 1e-3);
    EXPECT_NEAR(finger->localScale().y, 0.7f, 1e-3);
    At(3.9f);  // standing there, still pressed
    EXPECT_NEAR(finger->localScale().y, 0.7f, 1e-3);
    // The run completes at 4 s and shrinking starts at 4.5 s, so 4.3 s falls in the gap where the
    // finger is released but still at full size.
    At(4.3f);  // completed: let go
    EXPECT_NEAR(finger->localScale().y, 1.0f, 1e-3);
}

TEST_F(FingerGuideTest, ItOnlyEverGivesBackItsOwnRequest) {
    struct Case {
        const char* what;
        bool disableInput;
        bool destroyMidRun;
    };
    for (const Case& c : {Case{"blocking, destroyed mid-run", true, true},
                          Case{"blocking, run to its end", true, false},
                          Case{"not blocking, destroyed mid-run", false, true},
                          Case{"not blocking, run to its end", false, false}}) {
        SCOPED_TRACE(c.what);
        // The fixture resets the switch around a whole test, not between these cases, so each pass
        // starts the count at zero itself.
        InputController::ResetForTests();
        InputController::SetInputEnabled(false, tw->log());  // another part's request, held throughout
        FingerGuide* g = MakeGuide({Kind::TAP, Kind::TAP}, c.disableInput);
        tw.Frames(1);
        EXPECT_EQ(InputController::InputDisabledCount(), c.disableInput ? 2 : 1);
        if (c.destroyMidRun) {
            // With two waypoints the run completes at 4 s, so after 2 s a blocking guide still
            // holds its request and destruction has to release it.
            tw.Seconds(2);
            tw->Destroy(route);
            tw.Frames(1);
        } else {
            tw.Seconds(8);
            // The guide may be read here because its route still exists; in the other branch the
            // pointer no longer refers to a live component.
            EXPECT_FALSE(g->holdsInputDisable());
        }
        // A count of 0 would mean the guide gave back a request that was not its own, and 2 that
        // it kept the one it made.
        EXPECT_EQ(InputController::InputDisabledCount(), 1) << "the other request stands";
        EXPECT_FALSE(InputController::IsInputEnabled());
        // Destroying a guide that has already finished must not give its request back a second
        // time, which would cancel the other one.
        if (!c.destroyMidRun) {
            tw->Destroy(route);
            tw.Frames(1);
        }
        EXPECT_EQ(InputController::InputDisabledCount(), 1);
    }
}

TEST_F(FingerGuideTest, ARouteWithoutWaypointsIsAnErrorAndLeavesInputOn) {
    route = tw->CreateObject("Route");
    finger = tw->CreateObject("Finger", route);
    finger->AddComponent<FingerGuide>();
    // Long enough to outlast the 1 s start delay, so a guide that switched input off at either
    // point would be noticed.
    tw.Seconds(1.2f);
    EXPECT_TRUE(tw.HasLine("ERROR: FingerGuide on \"Route/Finger\": no waypoints"));
    EXPECT_TRUE(InputController::IsInputEnabled());
}

TEST_F(FingerGuideTest, RepeatsUntilTheObservedBodyIsDraggedAsItsTypeSays) {
    for (auto type : {game::DragObservingFingerGuide::Type::DRAG_BEGIN, game::DragObservingFingerGuide::Type::DRAG_END}) {
        const bool stopsAtBegin = type == game::DragObservingFingerGuide::Type::DRAG_BEGIN;
        SCOPED_TRACE(stopsAtBegin ? "DRAG_BEGIN" : "DRAG_END");
        engine::Object* box = tw->CreateObject("Box");
        box->SetPosition({-3, -2, 0});
        box->AddComponent<engine::Rigidbody2D>();
        box->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        auto* drag = box->AddComponent<game::DraggableRigidBody>();
        // The guide leaves input on here, since the test has to drag the box while the guide is
        // running.
        FingerGuide* g = MakeGuide({Kind::TAP, Kind::TAP}, false, true);
        auto* observer = finger->AddComponent<game::DragObservingFingerGuide>();
        observer->draggableRigidBodies.emplace_back(drag);
        observer->type = type;
        // The rig was made in SetUp, before the box existed, so the controller has to look for its
        // listeners again.
        input->UpdateListeners();
        tw.Seconds(8);  // the first run and the start of the second
        EXPECT_GT(ScaleX(), 0) << "repeating";
        in().TouchDown(1, Screen(-3, -2));
        tw.Frames(1);
        ASSERT_TRUE(drag->IsDragged());
        // One frame into the drag, DRAG_BEGIN has already ended the repeating, while DRAG_END
        // waits for the release below.
        EXPECT_EQ(g->repeat, !stopsAtBegin);
        in().TouchMove(1, Screen(-2, -2));
        tw.Seconds(1);
        in().TouchUp(1, Screen(-2, -2));
        tw.Frames(1);
        EXPECT_FALSE(g->repeat);
        // A run with two waypoints takes 5 s from start delay to the end of its shrink, so 8 s is
        // enough for the current one to finish.
        tw.Seconds(8);
        EXPECT_EQ(ScaleX(), 0) << "the run under way finished and no other began";
        tw->Destroy(route);
        tw->Destroy(box);
        tw.Frames(1);
    }
}

TEST_F(FingerGuideTest, RepeatsUntilTheObservedObjectIsTouchedOrTapped) {
    struct Case {
        bool requiresTouchUp;
        bool repeatAfterDown;
        bool repeatAfterPress;  // held too long for a tap
        bool repeatAfterTap;
    };
    // In the first row touching down stops the repeating at once. In the second, neither the touch
    // nor a 0.6 s press does so; the quick tap that follows does.
    for (const Case& c : {Case{false, false, false, false}, Case{true, true, true, false}}) {
        SCOPED_TRACE(c.requiresTouchUp ? "requires touch up" : "touch down is enough");
        engine::Object* button = tw->CreateObject("Button");
        button->SetPosition({3, -3, 0});
        button->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        auto* observed = button->AddComponent<game::DelegateTouchable>();
        // Repeat is passed as false on purpose, so the true read one frame later can only come
        // from the observer.
        FingerGuide* g = MakeGuide({Kind::TAP}, false, false);
        auto* observer = finger->AddComponent<game::TouchObservingFingerGuide>();
        observer->observedObject = observed;
        observer->requiresTouchUp = c.requiresTouchUp;
        tw.Frames(1);
        EXPECT_TRUE(g->repeat) << "set at start";
        in().TouchDown(1, Screen(3, -3));
        tw.Frames(1);
        EXPECT_EQ(g->repeat, c.repeatAfterDown);
        tw.Seconds(0.6f);
        in().TouchUp(1, Screen(3, -3));
        tw.Frames(1);
        EXPECT_EQ(g->repeat, c.repeatAfterPress);
        in().TouchDown(1, Screen(3, -3));
        tw.Frames(1);
        in().TouchUp(1, Screen(3, -3));
        tw.Frames(1);
        EXPECT_EQ(g->repeat, c.repeatAfterTap);
        tw->Destroy(route);
        tw->Destroy(button);
        tw.Frames(1);
    }
}

}  // namespace
