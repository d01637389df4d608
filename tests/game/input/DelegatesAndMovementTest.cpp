// Delegate touchables and triggers, the tappable object, the dragging manager and movement
// dragging (the parts that need no physics).
#include <gtest/gtest.h>

#include "InputTestRig.h"
#include "game/input/DelegateTouchable.h"
#include "game/input/DelegateTrigger.h"
#include "game/input/DraggableMovementBehavior.h"
#include "game/input/IDelegateTouchable.h"
#include "game/input/IDelegateTrigger.h"
#include "game/input/IDraggableBehavior.h"
#include "game/input/IDraggableMovementBehaviorDelegate.h"
#include "game/input/TappableObject.h"

using namespace input_test;
using game::DraggableMovementBehavior;

namespace {

// Calls touchables, triggers, a tappable object and drag-to-move behaviour in a test world, with
// small components that write down what they are told so that the tests can compare it. The
// delegate and tap tests call the touch interface directly. The movement tests send raw touches
// through in() and must run a frame before the effect of a touch can be checked. Their fixture
// builds manager, finger holder, mover and behaviour first, then the input rig, then lets one
// frame pass.
class TouchHandler : public engine::Component, public game::IDelegateTouchable {
public:
    Journal journal;
    void OnTouchCancelled(game::DelegateTouchable& t) override { Note(t, "cancelled"); }
    void OnTouchDown(game::DelegateTouchable& t) override { Note(t, "down"); }
    void OnTouchStationary(game::DelegateTouchable& t) override { Note(t, "stationary"); }
    void OnTouchUp(game::DelegateTouchable& t, bool tap) override { Note(t, tap ? "up(tap)" : "up(press)"); }

private:
    // Writes the name of the touchable that made the call, not the handler's own, so a line such
    // as A:down proves which object forwarded the touch.
    void Note(game::DelegateTouchable& t, const char* what) { journal.Add(t.object().name() + ":" + what); }
};

// Adds nothing of its own: the binding test needs just a component that implements the trigger
// interface.
class TriggerWatcher : public engine::Component, public game::IDelegateTrigger {};

class DelegateTest : public InputTest {};

TEST_F(DelegateTest, DelegateTouchableForwardsEveryCallNamingItself) {
    auto* handler = tw->CreateObject("Controller")->AddComponent<TouchHandler>();
    auto* a = tw->CreateObject("A")->AddComponent<game::DelegateTouchable>();
    a->delegateTouchable = handler;
    // The touch methods are called through this reference, so the test needs no input rig,
    // collider or frame.
    game::ITouchable& t = *a;
    t.OnTouchDown();
    t.OnTouchStationary();
    t.OnTouchUp(true);
    t.OnTouchCancelled();
    EXPECT_EQ(handler->journal.lines,
              (std::vector<std::string>{"A:down", "A:stationary", "A:up(tap)", "A:cancelled"}));
}

TEST_F(DelegateTest, DelegateTouchableWithoutADelegateLogsAndIgnoresTheTouch) {
    engine::Object* parent = tw->CreateObject("Bed");
    auto* a = tw->CreateObject("Plant", parent)->AddComponent<game::DelegateTouchable>();
    game::ITouchable& t = *a;
    t.OnTouchDown();
    t.OnTouchStationary();
    t.OnTouchUp(true);
    // Three touch calls without a delegate must leave one error between them, not one each.
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    // The parent has to be in the message too, as Plant alone would not tell which bed it stands
    // in.
    EXPECT_NE(tw.ErrorLines()[0].find("Bed/Plant"), std::string::npos);
    // A delegate that is destroyed later reads as missing too.
    auto* handler = tw->CreateObject("Controller")->AddComponent<TouchHandler>();
    a->delegateTouchable = handler;
    tw->Destroy(&handler->object());
    // A frame passes before the next touch, so the check covers a handler that is gone, not one
    // destroyed within the same frame.
    tw.Frames(1);
    t.OnTouchDown();
    EXPECT_EQ(tw.ErrorLines().size(), 2u);
}

TEST_F(DelegateTest, BindToAllChildTriggersReachesActiveDescendantsOnly) {
    engine::Object* root = tw->CreateObject("Game");
    auto* watcher = root->AddComponent<TriggerWatcher>();
    // The root has a trigger of its own: the binding covers the watcher's own object as well as
    // the objects below it.
    auto* own = root->AddComponent<game::DelegateTrigger>();
    auto* child = tw->CreateObject("Area", root)->AddComponent<game::DelegateTrigger>();
    engine::Object* hidden = tw->CreateObject("Hidden", root);
    auto* inactive = hidden->AddComponent<game::DelegateTrigger>();
    // Only the object is switched off, the trigger on it is left alone, and that is enough for the
    // binding to pass it by.
    hidden->SetActive(false);
    game::DelegateTrigger::BindToAllChildTriggers(*watcher);
    EXPECT_EQ(own->delegateTrigger.get(), watcher);
    EXPECT_EQ(child->delegateTrigger.get(), watcher);
    EXPECT_EQ(inactive->delegateTrigger.get(), nullptr);

    // This component does not implement the trigger interface. The call must then log an error and
    // leave the trigger below it unbound.
    auto* notAWatcher = tw->CreateObject("Other")->AddComponent<RecordingRawListener>();
    auto* other =
        tw->CreateObject("OtherArea", &notAWatcher->object())->AddComponent<game::DelegateTrigger>();
    game::DelegateTrigger::BindToAllChildTriggers(*notAWatcher);
    EXPECT_EQ(other->delegateTrigger.get(), nullptr);
    EXPECT_TRUE(tw.HasLine("ERROR: Cannot bind DelegateTriggers to behavior that is not IDelegateTrigger."));
}

class TappableObjectTest : public InputTest {};

TEST_F(TappableObjectTest, ATapSquashesFiresItsActionsAndRestsForASecond) {
    engine::Object* o = tw->CreateObject("Mushroom");
    // The scale starts at 2, so the later check shows that the wobble returns to the object's own
    // size and not to 1.
    o->SetLocalScale({2, 2, 1});
    auto* tappable = o->AddComponent<game::TappableObject>();
    int fired = 0;
    tappable->onTapped.AddListener([&] { ++fired; });
    game::ITouchable& t = *tappable;

    t.OnTouchUp(false);  // a press is no tap
    EXPECT_EQ(fired, 0);
    t.OnTouchUp(true);
    EXPECT_EQ(fired, 1);
    // About three frames into the squash, the scale must have dropped below 1.9, which is 95
    // percent of its 2.
    tw.Seconds(0.05f);
    EXPECT_LT(o->localScale().x, 1.9f);  // squashing
    tw.Seconds(0.45f);
    t.OnTouchUp(true);  // 0.5 s later: still resting
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(o->localScale().x, 2, 1e-4);  // the squash wobbled back
    // This makes 0.05 + 0.45 + 0.55 = 1.05 s since the first tap that counted. The refused tap at
    // 0.5 s must not have restarted the rest, or it would last until 1.5 s and the next tap would
    // be refused too.
    tw.Seconds(0.55f);
    t.OnTouchUp(true);
    EXPECT_EQ(fired, 2);

    tappable->tapsEnabled = false;
    // The rest after the second tap is waited out first, so that a refusal here can come only from
    // tapsEnabled.
    tw.Seconds(1.1f);
    t.OnTouchUp(true);
    EXPECT_EQ(fired, 2);
}

// Taps its target from its own Update on chosen frames: the same step of the frame as the input's,
// before the routines that end a cool-down.
class FrameTapper : public engine::Component {
public:
    game::ITouchable* target = nullptr;
    // These numbers count this component's own Update calls from 0, not the frames of the world.
    std::vector<int> frames;
    void Update() override {
        // The increment sits inside the search, so frame_ goes up on every call whether or not the
        // number is listed. The target must be set before the first listed frame comes.
        if (std::find(frames.begin(), frames.end(), frame_++) != frames.end()) target->OnTouchUp(true);
    }

private:
    int frame_ = 0;
};

// Of the listed taps, those on frames 0, 60 and 120 count. Frames 59 and 61 fall inside a
// one-second rest, and so does 119, which is 59 frames after the tap on 60.
TEST_F(TappableObjectTest, ATapAtTheEndOfTheCoolDownCountsAndStartsAWholeNewOne) {
    auto* tappable = tw->CreateObject("Bell")->AddComponent<game::TappableObject>();
    std::vector<int> firedAt;
    auto* tapper = tw->CreateObject("Finger")->AddComponent<FrameTapper>();
    // Rounding turns the clock into whole frame numbers, so float error cannot shift a tap by one:
    // 1.9999 s times 60 is 119.994 and gives 120.
    tappable->onTapped.AddListener([&] { firedAt.push_back(static_cast<int>(std::lround(tw.now() * 60))); });
    tapper->target = tappable;
    // 60 frames are one second: the first tap's timer must not end the second tap's cool-down.
    tapper->frames = {0, 59, 60, 61, 119, 120};
    const int start = static_cast<int>(std::lround(tw.now() * 60));
    tw.Frames(125);
    ASSERT_EQ(firedAt.size(), 3u);
    EXPECT_EQ(firedAt[1] - firedAt[0], 60);
    EXPECT_EQ(firedAt[2] - firedAt[1], 60);
    // One frame of slack is allowed, as the clock may already have moved on a step when the tapper
    // gets its first Update.
    EXPECT_LE(firedAt[0] - start, 1);
}

// Records the deltas it is handed.
class Mover : public engine::Component, public game::IDraggableMovementBehaviorDelegate {
public:
    // One entry per call in order of arrival, so the repeated deltas of a finger held still can be
    // counted.
    std::vector<Vec2> deltas;
    int ended = 0;
    void OnDraggableMovement(DraggableMovementBehavior&, Vec2 delta) override { deltas.push_back(delta); }
    void OnDraggableMovementEnded(DraggableMovementBehavior&) override { ++ended; }
};

// Reserves one finger, as a dragged physics object does.
class FingerHolder : public engine::Component, public game::IDraggableBehavior {
public:
    // No touch in these tests has the id -1, so nothing is reserved until a test sets a finger.
    int finger = -1;
    bool IsFingerReserved(int id) const override { return id == finger; }
};

class MovementTest : public InputTest {
protected:
    void SetUp() override {
        manager = tw->CreateObject("Dragging")->AddComponent<game::DraggingManager>();
        holder = tw->CreateObject("Holder")->AddComponent<FingerHolder>();
        manager->AddDraggableBehavior(holder);
        // Adding the same holder again must not list it twice; the first movement test counts the
        // entries.
        manager->AddDraggableBehavior(holder);
        mover = tw->CreateObject("Truck")->AddComponent<Mover>();
        behavior = mover->object().AddComponent<DraggableMovementBehavior>();
        behavior->behaviorDelegate = mover;
        // The rig comes last, because a raw listener made after it hears nothing until
        // UpdateListeners is called.
        MakeRig(false);
        // The behaviour joins the manager when it starts, so a frame has to pass before the first
        // touch.
        tw.Frames(1);
    }
    game::DraggingManager* manager = nullptr;
    FingerHolder* holder = nullptr;
    Mover* mover = nullptr;
    DraggableMovementBehavior* behavior = nullptr;
};

TEST_F(MovementTest, DeltasAreMeasuredFromWhereTheTouchBeganInTheChosenUnits) {
    EXPECT_EQ(manager->draggableBehaviors().size(), 2u);  // the holder once, the behaviour at its start
    struct Case {
        DraggableMovementBehavior::BasedOnCoordinate units;
        Vec2 expected;  // for a move of 160 pixels right and 80 up
    };
    // At 80 pixels a unit, 160 by 80 pixels are 2 by 1 world units. As a share of a 1280 by 800
    // screen they are 160 / 1280 = 0.125 and 80 / 800 = 0.1.
    const Case cases[] = {
        {DraggableMovementBehavior::BasedOnCoordinate::SCREEN_POSITION, {160, 80}},
        {DraggableMovementBehavior::BasedOnCoordinate::WORLD_POSITION, {2, 1}},
        {DraggableMovementBehavior::BasedOnCoordinate::VIEWPORT_POSITION, {0.125f, 0.1f}},
    };
    // A fresh finger id for each case keeps the touch of one case apart from that of the next.
    int id = 0;
    for (const Case& c : cases) {
        behavior->coordinateSystem = c.units;
        mover->deltas.clear();
        in().TouchDown(id, {400, 400});
        tw.Frames(1);
        in().TouchMove(id, {480, 440});
        tw.Frames(1);
        // This goes a further 80 by 40 pixels. Measured from the previous position the delta would
        // stay at 80 by 40; measured from the start of the touch it is 160 by 80.
        in().TouchMove(id, {560, 480});
        tw.Frames(1);
        tw.Frames(1);  // held still: the same delta again
        in().TouchUp(id, {560, 480});
        tw.Frames(1);
        // Two moves and the still frame make three reports; the down and the release add none.
        ASSERT_EQ(mover->deltas.size(), 3u);
        EXPECT_NEAR(mover->deltas[1].x, c.expected.x, 1e-4);
        EXPECT_NEAR(mover->deltas[1].y, c.expected.y, 1e-4);
        EXPECT_EQ(mover->deltas[2], mover->deltas[1]);
        ++id;
    }
    EXPECT_EQ(mover->ended, 3);
}

TEST_F(MovementTest, AReservedFingerMovesNothingButTheNewestOtherFingerDoes) {
    behavior->coordinateSystem = DraggableMovementBehavior::BasedOnCoordinate::SCREEN_POSITION;
    holder->finger = 0;
    in().TouchDown(0, {400, 400});
    tw.Frames(1);
    in().TouchMove(0, {500, 400});
    tw.Frames(1);
    EXPECT_TRUE(mover->deltas.empty());
    // Finger 0 is still down, so the new finger must be taken up while a reserved one rests on the
    // screen.
    in().TouchDown(1, {100, 100});
    tw.Frames(1);
    in().TouchMove(1, {110, 100});
    tw.Frames(1);
    ASSERT_FALSE(mover->deltas.empty());
    // Ten pixels from finger 1's own start at (100, 100); the 100 pixels that finger 0 travelled
    // do not mix in.
    EXPECT_EQ(mover->deltas.back(), (Vec2{10, 0}));
    // A system-cancelled touch ends the movement.
    in().TouchCancel(1, {110, 100});
    tw.Frames(1);
    EXPECT_EQ(mover->ended, 1);
    // The value -1 means that no finger is being tracked.
    EXPECT_EQ(behavior->trackingTouchId, -1);
}

TEST_F(MovementTest, SwitchedOffItReportsNothing) {
    // Switched off before the touch begins, so neither the down nor the 100 pixels of travel may
    // lead to a report.
    behavior->IsDraggingEnabled = false;
    in().TouchDown(0, {400, 400});
    tw.Frames(1);
    in().TouchMove(0, {500, 400});
    tw.Frames(1);
    EXPECT_TRUE(mover->deltas.empty());
}

}  // namespace
