// Touchables: who hears a touch, taps against presses, sliding off, and the mended faults of
// cancelled and re-used touch ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "InputTestRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/input/TappableRigidBody.h"

using namespace input_test;

namespace {

// Drives simulated fingers through the input system and checks which touchables hear of them, and
// with what result. AddTouchable places a box whose recorder writes into the shared journal, and
// Touch plays one whole down, move and up sequence. Tests that need an unfinished, cancelled or
// interrupted touch send the single events themselves and run frames in between, because results
// are read after a frame has handled the event. TappableRigidBodyTest reuses the same fixture and
// touches, but looks at the body's speed, the sound and the error log instead of the journal.
class TouchableTest : public InputTest {
protected:
    void SetUp() override { MakeRig(false); }

    // A static box of the given size with a recording touchable.
    RecordingTouchable* AddTouchable(const std::string& name, Vec2 at, Vec2 size,
                                     engine::Object* parent = nullptr) {
        engine::Object* o = tw->CreateObject(name, parent);
        o->SetPosition({at, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        auto* t = o->AddComponent<RecordingTouchable>();
        // Touchables made here write into the fixture's one journal and start their lines with the
        // given name, so a test can read the order of events across several objects.
        t->journal = &j;
        t->name = name;
        return t;
    }
    // Down, held for `frames` frames in all (the up lands `frames` frames after the down),
    // travelling by `travel` world units on the way.
    void Touch(int id, Vec2 from, Vec2 travel, int frames) {
        // The hold is counted from the frame that sees the down: one frame here, frames - 1 more
        // before the up is sent, and a last one to deliver it. With frames = 30 the up lands 30
        // frames, or 0.5 s, after the down.
        in().TouchDown(id, Screen(from));
        tw.Frames(1);
        // Without travel no move is sent at all, so the finger stays still for the whole touch.
        if (travel != Vec2{}) {
            in().TouchMove(id, Screen(from + travel));
        }
        tw.Frames(frames - 1);
        in().TouchUp(id, Screen(from + travel));
        tw.Frames(1);
    }
    Journal j;
};

TEST_F(TouchableTest, ShortStillTouchesAreTapsAndTheRestPresses) {
    AddTouchable("Box", {0, 0}, {8, 8});
    struct Case {
        int frames;
        float travel;
        const char* up;
    };
    // Both limits are tried from either side: 29 against 30 frames for time, 1.9 against 2.0 units
    // for travel.
    const Case cases[] = {
        {18, 0.5f, "Box:up(tap)"},  // 0.3 s, half a unit: the quick tap
        {29, 0, "Box:up(tap)"},     // just under 0.5 s
        {30, 0, "Box:up(press)"},   // 0.5 s is no tap
        {90, 0, "Box:up(press)"},    {10, 1.9f, "Box:up(tap)"},
        {10, 2.0f, "Box:up(press)"},  // 2 units is no tap
        {10, 3.0f, "Box:up(press)"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.travel << " units");
        j.Clear();
        // The finger starts at x = -1.5 and travels at most 3 units, ending at 1.5, inside a box
        // that reaches from -4 to 4. A long travel therefore ends as a press and cannot turn into
        // a cancel by sliding off.
        Touch(id++, {-1.5f, 0}, {c.travel, 0}, c.frames);
        EXPECT_EQ(j.lines, (std::vector<std::string>{"Box:down", c.up}));
    }
}

TEST_F(TouchableTest, AHeldFingerTellsItsTouchablesEveryStillFrame) {
    auto* t = AddTouchable("Box", {0, 0}, {2, 2});
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(5);
    // Of the five frames the first delivers the down, which leaves four still ones.
    EXPECT_EQ(t->stationaryCount, 4);
}

TEST_F(TouchableTest, SlidingOffCancelsOnceAndComingBackOnIsNotATap) {
    AddTouchable("Box", {0, 0}, {2, 2});
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    in().TouchMove(0, Screen(0.5f, 0));  // still on it
    tw.Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Box:down"}));
    // The box reaches from -1 to 1, so 0.5 was still on it and 3 is off. The further move to 4
    // must not cancel a second time.
    in().TouchMove(0, Screen(3, 0));  // off
    tw.Frames(1);
    in().TouchMove(0, Screen(4, 0));
    tw.Frames(1);
    in().TouchMove(0, Screen(0, 0));  // back on
    tw.Frames(1);
    in().TouchUp(0, Screen(0, 0));
    tw.Frames(1);
    // Once cancelled, the touch is lost to the box for good: neither the return nor the lift at
    // its centre adds a line.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Box:down", "Box:cancelled"}));
}

TEST_F(TouchableTest, SlidingOntoAnObjectFromEmptySpaceTellsItNothing) {
    AddTouchable("Box", {0, 0}, {2, 2});
    // What counts is where the touch begins: x = -5 is off the box, so passing over it and lifting
    // there later leaves the journal empty.
    in().TouchDown(0, Screen(-5, 0));
    tw.Frames(1);
    in().TouchMove(0, Screen(0, 0));
    tw.Frames(1);
    in().TouchUp(0, Screen(0, 0));
    tw.Frames(1);
    EXPECT_TRUE(j.lines.empty());
}

TEST_F(TouchableTest, OverlappingObjectsAllHearAndAnObjectWithTwoCollidersHearsOnce) {
    auto* a = AddTouchable("A", {0, 0}, {2, 2});
    // Both of A's colliders contain the touch point, so a hit test that reports colliders rather
    // than objects would tell A twice.
    a->object().AddComponent<engine::BoxCollider2D>()->size = {3, 3};
    AddTouchable("B", {0.5f, 0}, {2, 2});
    Touch(0, {0, 0}, {}, 5);
    // Four lines are two for A and two for B. The order between the two objects is left open, so
    // the lines are counted rather than compared as a list.
    ASSERT_EQ(j.lines.size(), 4u);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "A:down"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "A:up(tap)"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "B:down"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "B:up(tap)"), 1);
}

TEST_F(TouchableTest, AnEnabledTouchRootConfinesTouchablesButNotRawTouchesOrSwipes) {
    engine::Object* overlay = tw->CreateObject("Overlay");
    AddTouchable("Inside", {-4, 0}, {2, 2}, overlay);
    AddTouchable("Outside", {4, 0}, {2, 2});
    Journal raw;
    auto* listener = tw->CreateObject("Raw")->AddComponent<RecordingRawListener>();
    listener->journal = &raw;
    auto* swipes = tw->CreateObject("Swipes")->AddComponent<RecordingGestureListener>();
    // The listeners have to exist before this call, which makes them known to the input.
    input->UpdateListeners();
    input->enabledTouchRoot = overlay;

    Touch(0, {4, 0}, {}, 3);
    EXPECT_TRUE(j.lines.empty());
    Touch(1, {-4, 0}, {}, 3);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Inside:down", "Inside:up(tap)"}));
    Touch(2, {4, 0}, {-8, 0}, 3);  // starts outside: no touchable, but a swipe
    // One swipe in all also shows that the two still touches before it made none.
    EXPECT_EQ(swipes->swipes.size(), 1u);
    for (const char* line : {"raw:began 0", "raw:ended 0", "raw:began 2", "raw:moved 2", "raw:ended 2"})
        EXPECT_NE(std::find(raw.lines.begin(), raw.lines.end(), line), raw.lines.end()) << line;
}

TEST_F(TouchableTest, ACancelledTouchCancelsItsTouchablesAndIsForgotten) {
    AddTouchable("Clock", {0, 0}, {2, 2});
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(2);
    in().TouchCancel(0, Screen(0, 0));
    tw.Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Clock:down", "Clock:cancelled"}));
    EXPECT_TRUE(input->touches().empty());
    // The next touch with that id is an ordinary one.
    j.Clear();
    // Reusing id 0 shows that no record of the cancelled touch is left: a leftover would bring an
    // error line or a second cancel.
    Touch(0, {0, 0}, {}, 3);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Clock:down", "Clock:up(tap)"}));
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(TouchableTest, ATouchBeginningWithATrackedIdCancelsTheStaleRecordAndIsTracked) {
    AddTouchable("Old", {-4, 0}, {2, 2});
    AddTouchable("New", {4, 0}, {2, 2});
    in().TouchDown(0, Screen(-4, 0));
    tw.Frames(1);
    // The end of that touch is never seen: it comes while input is off.
    game::InputController::SetInputEnabled(false, tw->log());
    // The up is lost while input is off, so the record for id 0 outlives its finger and is still
    // there when input comes back.
    in().TouchUp(0, Screen(-4, 0));
    tw.Frames(2);
    game::InputController::SetInputEnabled(true, tw->log());

    in().TouchDown(0, Screen(4, 0));
    tw.Frames(1);
    EXPECT_TRUE(tw.HasLine("ERROR: Already tracking touch: 0"));
    // The order matters: the old touchable gets its cancel before the new one hears its down, so
    // the two never share the id.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Old:down", "Old:cancelled", "New:down"}));
    in().TouchUp(0, Screen(4, 0));
    tw.Frames(1);
    EXPECT_EQ(j.lines.back(), "New:up(tap)");
    EXPECT_TRUE(input->touches().empty());
}

TEST_F(TouchableTest, ATouchableDestroyedMidTouchIsSkipped) {
    auto* t = AddTouchable("Bubble", {0, 0}, {2, 2});
    AddTouchable("Behind", {0, 0}, {4, 4});
    in().TouchDown(0, Screen(0, 0));
    tw.Frames(1);
    // The touch still has Bubble among its touchables when the object goes. Behind lies under the
    // same point and must get its up all the same, so one dead entry may not stop the rest.
    tw->Destroy(&t->object());
    tw.Frames(2);
    in().TouchUp(0, Screen(0, 0));
    tw.Frames(1);
    EXPECT_EQ(j.lines.back(), "Behind:up(tap)");
}

class TappableRigidBodyTest : public TouchableTest {
protected:
    game::TappableRigidBody* AddBall(const std::string& clip) {
        // Without gravity the ball stays under the finger, and whatever speed it has later comes
        // from the tap alone.
        tw->physics().SetGravity({0, 0});
        engine::Object* o = tw->CreateObject("Ball");
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        auto* t = o->AddComponent<game::TappableRigidBody>();
        t->tappedAudioClip = clip;
        return t;
    }
};

TEST_F(TappableRigidBodyTest, ATapMakesItJumpAndSpinAndPlaysItsSound) {
    auto* ball = AddBall("Sounds/Tap");
    tw.Frames(1);
    ASSERT_NE(ball->audioSource.get(), nullptr);
    EXPECT_FALSE(ball->audioSource->IsPlaying());
    Touch(0, {0, 0}, {}, 3);
    engine::Rigidbody2D& body = *ball->rigidbody.get();
    EXPECT_EQ(body.velocity(), (Vec2{0, 100}));
    // The spin may go either way, so its size is checked: at most 200, with half a unit of
    // tolerance.
    EXPECT_LE(std::fabs(body.angularVelocity()), 200.5f);
    EXPECT_TRUE(ball->audioSource->IsPlaying());
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(TappableRigidBodyTest, APressDoesNothingAndAMissingSoundIsLoggedOnceButTheTapStillWorks) {
    auto* ball = AddBall("");
    tw.Frames(1);
    EXPECT_EQ(tw.ErrorLines(),
              (std::vector<std::string>{"ERROR: No tapping audio specified for TappableRigidBody"}));
    // 40 frames are about 0.67 s, past the 0.5 s limit, so this is a press and the ball must stay
    // at rest.
    Touch(0, {0, 0}, {}, 40);
    EXPECT_EQ(ball->rigidbody->velocity(), (Vec2{0, 0}));
    Touch(1, {0, 0}, {}, 3);
    EXPECT_EQ(ball->rigidbody->velocity(), (Vec2{0, 100}));
    // Still the one error from the start: the tap that made the ball jump did not log it again.
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
}

}  // namespace
