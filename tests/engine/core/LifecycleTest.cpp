// The lifecycle and frame order of components, and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/RoutineRunner.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Components are made by the world and cannot be handed the fixture's log, so they reach it
// through this pointer. It is null outside a running test, and notes are then dropped.
std::vector<std::string>* journal = nullptr;

// Writes one "tag:hook" line for each hook called, so a test can compare the whole sequence,
// including hooks that should not have run.
class Recorder : public Component {
public:
    std::string tag;
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void FixedUpdate() override { Note("fixed"); }
    void Note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
};

// Waits before its first note, so starting it writes nothing. It never ends by itself and holds a
// plain pointer, so it relies on being stopped before the component goes.
Routine NoteEachFrame(Recorder* r) {
    for (;;) {
        co_await NextFrame();
        r->Note("routine");
    }
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // The world is destroyed with the fixture, after this, so hooks run by that clean-up are not
    // recorded.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    TestWorld tw{{.registerGame = false}};
};

TEST_F(LifecycleTest, CreateRunsInsideAddAndStartWaitsForTheFrame) {
    Object* o = tw->CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->tag = "a";
    // The creation step ran inside AddComponent (before the tag was set), start has not.
    EXPECT_EQ(log, (std::vector<std::string>{":create", ":enable"}));
    log.clear();
    tw.Frames(1);
    // Only the first entry is checked: start comes before any other hook of the frame.
    EXPECT_EQ(log.front(), "a:start");
}

TEST_F(LifecycleTest, FrameOrderIsStartsFixedUpdateRoutinesLateUpdate) {
    Object* o = tw->CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->tag = "a";
    r->StartRoutine(NoteEachFrame(r));
    // Drops the create and enable notes, which came before the frame.
    log.clear();
    // 0.02 s of fixed step per frame exactly: one fixed step each frame.
    tw->Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:routine", "a:late"}));
}

TEST_F(LifecycleTest, FixedStepsAccumulateAndAreCapped) {
    Object* o = tw->CreateObject("A");
    o->AddComponent<Recorder>()->tag = "a";
    tw->Step(0.02f);  // one step, nothing left over
    // Reads the log anew at each call, so clearing it between steps gives the count of one step
    // alone.
    auto fixedCount = [&] { return std::count(log.begin(), log.end(), "a:fixed"); };
    log.clear();
    tw->Step(0.05f);  // two and a half steps: two now, the half waits
    EXPECT_EQ(fixedCount(), 2);
    log.clear();
    tw->Step(0.01f);  // 0.01 + 0.01 left over: one
    EXPECT_EQ(fixedCount(), 1);
    log.clear();
    // One second holds 50 steps of 0.02 s, but only five are run.
    tw->Step(1.0f);  // a long frame cannot spiral
    EXPECT_EQ(fixedCount(), 5);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesEmpty) {
    Object* parent = tw->CreateObject("P");
    Object* child = tw->CreateObject("C", parent);
    auto* r = child->AddComponent<Recorder>();
    r->tag = "c";
    // The handles are taken before the destroy and turn false once their target is gone, where
    // plain pointers would dangle.
    Ref<Object> refParent(parent), refChild(child);
    Ref<Recorder> refComp(r);
    tw.Frames(1);
    log.clear();
    tw->Destroy(parent);
    EXPECT_TRUE(refChild);  // still there until the end of the frame
    tw.Frames(1);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    // Destroying the parent takes the child and its component along. No "c:update" appears, so the
    // component gets no further update after the call, though its handle still holds until the
    // frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
    Object* o = tw->CreateObject("A");
    Ref<Object> ref(o);
    tw->Destroy(o, 0.5f);
    tw.Seconds(0.45f);
    // 0.45 s is short of the delay and 0.55 s past it, which leaves room for the length of a frame
    // on either side.
    EXPECT_TRUE(ref);
    tw.Seconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivationDisablesAndStopsRoutinesForGood) {
    Object* o = tw->CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->tag = "a";
    tw.Frames(1);
    r->StartRoutine(NoteEachFrame(r));
    EXPECT_EQ(tw->routines().count(), 1u);
    o->SetActive(false);
    // The routine is gone as soon as SetActive returns, without a frame in between.
    EXPECT_EQ(tw->routines().count(), 0u);
    log.clear();
    tw.Frames(2);
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    tw.Frames(2);
    // Updates come back, the routine does not.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:routine"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:update"), 2);
}

TEST_F(LifecycleTest, ComponentsOnInactiveObjectsAreCreatedWhenFirstActivated) {
    Object* o = tw->CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->tag = "a";
    EXPECT_TRUE(log.empty());
    tw.Frames(1);
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    // Both hooks run inside SetActive. The tag was set by then, so the notes carry it, unlike
    // those made inside AddComponent on an active object.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
}

class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number tells how often the hook was called.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto* t = tw->CreateObject("T")->AddComponent<Thrower>();
    auto* r = tw->CreateObject("A")->AddComponent<Recorder>();
    r->tag = "a";
    tw.Frames(2);
    // Throwing once does not disable the component: it is called again in the second frame. The
    // recorder was added after it and still gets both its updates.
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:update"), 2);
    ASSERT_FALSE(tw.ErrorLines().empty());
    EXPECT_NE(tw.ErrorLines()[0].find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, SearchesSeeActiveEnabledComponentsInCreationOrder) {
    auto* a = tw->CreateObject("A")->AddComponent<Recorder>();
    auto* b = tw->CreateObject("B")->AddComponent<Recorder>();
    auto* c = tw->CreateObject("C")->AddComponent<Recorder>();
    // Two ways of being left out: one through its inactive object, the other by its own switch.
    // Passing true to the search brings both back, still in creation order.
    b->object().SetActive(false);
    c->SetEnabled(false);
    EXPECT_EQ(tw->FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a}));
    EXPECT_EQ(tw->FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, b, c}));
    EXPECT_EQ(tw->Find("A"), &a->object());
    EXPECT_EQ(tw->Find("B"), nullptr);
}

TEST(TransformTest, WorldAndLocalRoundTripThroughParents) {
    TestWorld tw{{.registerGame = false}};
    Object* p = tw->CreateObject("P");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2, 1});
    Object* c = tw->CreateObject("C", p);
    c->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves to (10, 2).
    Vec3 w = c->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Takes a world position, so the local one has to be worked back through the parent: (0, 5)
    // doubles to (0, 10), turns to (-10, 0) and moves by 10 to the origin.
    c->SetPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-5);
    EXPECT_NEAR(c->position().y, 0, 1e-5);
    // Re-parenting keeps the world pose.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->position().x, 0, 1e-5);
    // The child had no scale or rotation of its own; after leaving the parent it must hold the
    // parent's to look the same.
    EXPECT_NEAR(c->lossyScale().x, 2, 1e-5);
    EXPECT_NEAR(c->rotation(), 90, 1e-4);
}

}  // namespace

namespace {
TEST(DestroyTest, AnObjectFreedByASceneChangeBeforeItsDestroyIsSafe) {
    TestWorld tw{{.registerGame = false}};
    Object* o = tw->CreateObject("Doomed");
    tw->Destroy(o);
    // Frees the object while its destroy is still waiting, so the pointer must not be used from
    // here on. The next frame has to pass over the waiting entry without touching the freed
    // object.
    tw->DestroySceneObjects();  // what activating a new scene does, before the frame's destroys
    tw.Frames(1);
    EXPECT_EQ(tw->objectCount(), 0u);
}
}  // namespace
