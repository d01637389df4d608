// Playing skeletons on tracks: poses, looping, queues, notices, time scales, skins, bad names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Plays a small three-part skeleton on numbered tracks and checks the pose, the notices and the
// queue after chosen amounts of time. Root, body and arm form a chain, so movement of the body
// shows in the arm, and each animation here keys a single property of one part, which makes
// expected values easy to work out. Position keys are offsets from the part's setup position.
// Tests either call Advance once or use Run for frame-sized steps, and a few go through the frame
// loop of a TestWorld. The file tests at the end write the same text to disk and load it by
// resource path.
constexpr const char* kSkeleton = R"({
    "parts": [
        {"name": "root"},
        {"name": "body", "parent": "root", "position": [1, 0], "size": [2, 1], "picture": "Test/Body"},
        {"name": "arm", "parent": "body", "position": [1, 0], "size": [1, 0.2], "pivot": [0, 0.5],
         "picture": "Test/Arm"}
    ],
    "skins": {"blue": {"body": "Test/BodyBlue"}},
    "animations": {
        "move": {"duration": 1, "parts": {"body": {"position": [{"time": 0, "value": [0, 0]},
                                                               {"time": 1, "value": [2, 0]}]}}},
        "lift": {"duration": 1, "parts": {"body": {"position": [{"time": 0, "value": [0, 3]}]}}},
        "spin": {"duration": 2,
                 "parts": {"arm": {"rotation": [{"time": 0, "value": 0}, {"time": 2, "value": 360}]}},
                 "events": [{"time": 0, "name": "start"}, {"time": 0.5, "name": "quarter"}]},
        "blink": {"duration": 1, "parts": {"body": {"alpha": [{"time": 0, "value": 1, "curve": "stepped"},
                                                             {"time": 0.5, "value": 0}]}}},
        "grow": {"duration": 1, "parts": {"arm": {"scale": [{"time": 0, "value": 1}, {"time": 1, "value": [3, 1]}]}}}
    }
})";

// Holds one component that has the skeleton but no animation playing, so a test begins in the
// setup pose. The fixture's listeners write completions and events into one list, which lets tests
// check the order between the two kinds.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    TestWorld tw;
    Object* object = nullptr;
    SkeletonAnimation* anim = nullptr;
    std::vector<std::string> notices;  // "complete:move" / "event:quarter", in order

    void SetUp() override {
        object = tw->CreateObject("Sun");
        anim = object->AddComponent<SkeletonAnimation>();
        anim->SetSkeletonData(SkeletonData::ParseText(kSkeleton, "Test.json", tw->log()));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the data
        // without checking it again.
        ASSERT_TRUE(anim->data());
        anim->onComplete.AddListener(
            [this](const TrackEntry& e) { notices.push_back("complete:" + e.animationName()); });
        anim->onEvent.AddListener(
            [this](const TrackEntry&, const std::string& name) { notices.push_back("event:" + name); });
    }

    // Advances in steps of at most 1/60 s (as frames would).
    void Run(float seconds) {
        // The last step is cut to what is left, so the total matches the request and tests can
        // stop between frame edges. The 1e-6 limit stops float remainders from adding one more
        // tiny step. World time and its scale play no part here.
        const float step = 1.0f / 60;
        while (seconds > 1e-6f) {
            float dt = std::min(step, seconds);
            anim->Advance(dt);
            seconds -= dt;
        }
    }
    // The part's origin in the object's space, with its parents applied: in the setup pose the arm
    // gives (1, 0) + (1, 0) = (2, 0).
    Vec2 LocalOrigin(const char* part) { return anim->PartLocalTransform(part).Apply({0, 0}); }
    int Count(const std::string& notice) const {
        return static_cast<int>(std::count(notices.begin(), notices.end(), notice));
    }
};

TEST_F(SkeletonAnimationTest, PoseInterpolatesBetweenKeysAndFollowsParents) {
    // Setup pose: body at (1, 0), arm at (1, 0) from the body.
    EXPECT_EQ(LocalOrigin("body"), (Vec2{1, 0}));
    EXPECT_EQ(LocalOrigin("arm"), (Vec2{2, 0}));

    ASSERT_TRUE(anim->SetAnimation(0, "move", false));
    // A quarter of the way from 0 to 2 is an offset of 0.5, added to the body's setup x of 1.
    anim->Advance(0.25f);
    EXPECT_NEAR(LocalOrigin("body").x, 1.5f, 1e-5);
    EXPECT_NEAR(LocalOrigin("arm").x, 2.5f, 1e-5);  // the child moves with its parent

    ASSERT_TRUE(anim->SetAnimation(1, "spin", true));
    anim->Advance(0.5f);  // spin at 0.5 s: a quarter turn
    // The body is still moving on track 0, so the arm is measured from its own origin. At 90
    // degrees its x axis points straight up, giving a difference of (0, 1).
    Vec2 tip = anim->PartLocalTransform("arm").Apply({1, 0});
    Vec2 origin = LocalOrigin("arm");
    EXPECT_NEAR(tip.x - origin.x, 0, 1e-4);
    EXPECT_NEAR(tip.y - origin.y, 1, 1e-4);

    // The object's own transform places the whole pose in the world.
    object->SetPosition({10, 5, 0});
    object->SetLocalScale({2, 2, 1});
    Vec2 world = anim->PartWorldTransform("body").Apply({0, 0});
    // Scale applies before position: "move" is at 0.75 s, the body at x = 2.5, and 10 + 2 * 2.5 =
    // 15.
    EXPECT_NEAR(world.x, 10 + 2 * LocalOrigin("body").x, 1e-4);
    EXPECT_NEAR(world.y, 5, 1e-4);
}

TEST_F(SkeletonAnimationTest, ScaleAndSteppedAlphaKeys) {
    anim->SetAnimation(0, "grow", false);
    anim->SetAnimation(1, "blink", false);
    // The x scale goes from 1 to 3 in one second, so a quarter of the way is 1.5. The arm's pivot
    // is at its left end, so the growth runs from its origin.
    anim->Advance(0.25f);
    Vec2 end = anim->PartLocalTransform("arm").Apply({1, 0});
    EXPECT_NEAR(end.x - LocalOrigin("arm").x, 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(anim->PartAlpha("body"), 1.0f);  // stepped: holds 1 until 0.5 s
    // At 0.55 s the second alpha key has been reached and the value drops to 0 in one go.
    anim->Advance(0.3f);
    EXPECT_FLOAT_EQ(anim->PartAlpha("body"), 0.0f);
    anim->color.a = 0.5f;
    // The component's colour multiplies the part's own alpha. The arm has no alpha key, so this is
    // 1 * 0.5, and it shows without another Advance.
    EXPECT_FLOAT_EQ(anim->PartAlpha("arm"), 0.5f);
}

TEST_F(SkeletonAnimationTest, OnceHoldsItsLastPoseAndCompletesOnce) {
    anim->SetAnimation(0, "move", false);
    Run(0.9f);
    EXPECT_EQ(Count("complete:move"), 0);
    Run(0.2f);
    EXPECT_EQ(Count("complete:move"), 1);
    // Three more seconds past the end, to show that holding the last pose does not complete again.
    Run(3);
    EXPECT_EQ(Count("complete:move"), 1);
    EXPECT_NEAR(LocalOrigin("body").x, 3, 1e-5);  // held at the end
    EXPECT_EQ(anim->CurrentAnimationName(0), "move");
    EXPECT_TRUE(anim->GetCurrent(0)->isComplete());
}

TEST_F(SkeletonAnimationTest, LoopWrapsAndEventsFireOncePerPassAtTheirTimes) {
    std::vector<float> quarterTimes;
    // Runs next to the fixture's listener and notes the track time, which keeps growing through
    // the loops: about 0.5, 2.5 and 4.5.
    anim->onEvent.AddListener([&](const TrackEntry& e, const std::string& name) {
        if (name == "quarter") quarterTimes.push_back(e.trackTime);
    });
    anim->SetAnimation(0, "spin", true);
    Run(0.49f);
    EXPECT_EQ(notices, (std::vector<std::string>{"event:start"}));  // an event at 0 fires on the first step
    Run(0.02f);
    EXPECT_EQ(Count("event:quarter"), 1);
    // Passing 4.51 s crosses "start" at 0, 2 and 4, "quarter" at 0.5, 2.5 and 4.5, and the loop
    // end at 2 and 4.
    Run(4.0f);  // to 4.51 s: two more loops
    EXPECT_EQ(Count("event:start"), 3);
    EXPECT_EQ(Count("event:quarter"), 3);
    EXPECT_EQ(Count("complete:spin"), 2);
    ASSERT_EQ(quarterTimes.size(), 3u);
    // An event is reported in the step that passes it, so the track time may be up to one step
    // late.
    for (size_t i = 0; i < quarterTimes.size(); ++i)
        EXPECT_NEAR(quarterTimes[i], 0.5f + 2 * i, 1.0f / 60 + 1e-4);
    // Wrapped: at 4.51 s the arm is where it was at 0.51 s.
    EXPECT_NEAR(anim->GetCurrent(0)->AnimationTime(), 0.51f, 1e-3);
}

TEST_F(SkeletonAnimationTest, OneLongStepStillReportsEveryPassInOrder) {
    anim->SetAnimation(0, "spin", true);
    // A single step crosses two loop ends. Each pass must report its own events, and the
    // completion at 2 s must come before the "start" of the next pass at the same time.
    anim->Advance(4.6f);
    EXPECT_EQ(notices,
              (std::vector<std::string>{"event:start", "event:quarter", "complete:spin", "event:start",
                                        "event:quarter", "complete:spin", "event:start", "event:quarter"}));
}

// One rule for queued delays: a positive delay counts from the start of the entry before, zero
// or less from its end.
TEST_F(SkeletonAnimationTest, QueuedDelayCountsFromThePreviousStartWhenPositiveElseFromItsEnd) {
    struct Case {
        const char* first;
        bool firstLoops;
        float delay;
        float startsAt;  // seconds after the first entry started
    } cases[] = {
        {"move", false, 0.5f, 0.5f},   // cuts the 1 s "move" half way
        {"move", false, 1.5f, 1.5f},   // holds the end pose 0.5 s, then goes on
        {"move", false, 0.0f, 1.0f},   // at its end
        {"move", false, -0.25f, 0.75f},  // a quarter second before its end
        {"spin", true, 0.7f, 0.7f},    // a looping entry is cut mid-loop
        {"spin", true, 0.0f, 2.0f},    // at the end of the 2 s loop it is in
    };
    for (const auto& c : cases) {
        // The cases share the same check lines, so the trace tells which one failed.
        SCOPED_TRACE(std::string(c.first) + " delay " + std::to_string(c.delay));
        // Drops the entry and queue of the case before. Otherwise the new delay could count from
        // an old entry.
        anim->ClearTracks();
        anim->SetAnimation(0, c.first, c.firstLoops);
        ASSERT_TRUE(anim->AddAnimation(0, "blink", false, c.delay));
        // Stops 0.05 s before the change and then goes 0.05 s past it, so "blink" must have taken
        // over with exactly that much time on it.
        Run(c.startsAt - 0.05f);
        EXPECT_EQ(anim->CurrentAnimationName(0), c.first);
        Run(0.1f);
        EXPECT_EQ(anim->CurrentAnimationName(0), "blink");
        EXPECT_NEAR(anim->GetCurrent(0)->trackTime, 0.05f, 2e-3);  // not rounded to a frame edge
    }
}

TEST_F(SkeletonAnimationTest, QueuedEntryAfterAnEndedOneRunsItsDelayAndNoticesOnce) {
    anim->SetAnimation(0, "move", false);  // 1 s
    ASSERT_TRUE(anim->AddAnimation(0, "spin", true, 0));
    // The delay counts from the entry just ahead in the queue, not from the one playing now:
    // "spin" starts at 1 s, so "blink" starts at 1.5 s. Counted from "move" it would cut in at 0.5
    // s.
    ASSERT_TRUE(anim->AddAnimation(0, "blink", false, 0.5f));  // 0.5 s after "spin" started
    Run(1.4f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "spin");
    Run(0.2f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "blink");
    EXPECT_EQ(Count("complete:move"), 1);
    EXPECT_EQ(Count("complete:spin"), 0);  // cut before its first loop ended
    EXPECT_EQ(Count("event:start"), 1);
}

TEST_F(SkeletonAnimationTest, QueueAfterALoopWaitsForTheEndOfTheLoopItIsIn) {
    anim->SetAnimation(0, "spin", true);  // 2 s loops
    // Half a second into the second loop, which ends at 4 s. Only that end counts, not the one
    // already passed at 2 s.
    Run(2.5f);
    anim->AddAnimation(0, "move", false, 0);
    Run(1.4f);  // 3.9 s
    EXPECT_EQ(anim->CurrentAnimationName(0), "spin");
    Run(0.2f);  // 4.1 s
    EXPECT_EQ(anim->CurrentAnimationName(0), "move");
    // The change falls at 4.0 s and the run stops at 4.1 s, so the time past the loop end belongs
    // to the new entry.
    EXPECT_NEAR(anim->GetCurrent(0)->trackTime, 0.1f, 1e-3);
}

TEST_F(SkeletonAnimationTest, QueueOnEmptyOrFinishedTrackCountsFromNow) {
    // There is no entry before this one to count from, so the delay runs from the call. Until then
    // the track has an empty name.
    anim->AddAnimation(2, "move", false, 0.5f);
    Run(0.4f);
    EXPECT_EQ(anim->CurrentAnimationName(2), "");
    Run(0.2f);
    EXPECT_EQ(anim->CurrentAnimationName(2), "move");

    Run(2);  // "move" has long finished and holds
    // "move" started more than two seconds ago, so a delay counted from its start would already be
    // over. The 0.3 s wait shows that it counts from the call.
    anim->AddAnimation(2, "spin", false, 0.3f);
    Run(0.2f);
    EXPECT_EQ(anim->CurrentAnimationName(2), "move");
    Run(0.2f);
    EXPECT_EQ(anim->CurrentAnimationName(2), "spin");

    // With no delay on an empty track it plays at once, as SetAnimation would.
    anim->AddAnimation(3, "blink", false);
    // Read without an Advance, since the entry has to be in place when the call returns.
    EXPECT_EQ(anim->CurrentAnimationName(3), "blink");
}

TEST_F(SkeletonAnimationTest, SetAnimationDropsTheQueue) {
    anim->SetAnimation(0, "move", false);
    anim->AddAnimation(0, "spin", true);
    anim->SetAnimation(0, "blink", false);
    // Both entries last 1 s, so a "spin" left in the queue would have shown itself well within 3
    // s.
    Run(3);
    EXPECT_EQ(anim->CurrentAnimationName(0), "blink");
}

TEST_F(SkeletonAnimationTest, HigherTracksReplaceLowerOnesForTheSameProperty) {
    anim->SetAnimation(0, "move", false);
    anim->SetAnimation(1, "lift", true);
    anim->Advance(0.5f);
    // "move" alone would put the body at x = 2 here. The higher track replaces the position as a
    // whole, x included, and does not add to it.
    EXPECT_NEAR(LocalOrigin("body").x, 1, 1e-5);  // track 1 keys the body's position: (0, 3)
    EXPECT_NEAR(LocalOrigin("body").y, 3, 1e-5);
    anim->ClearTrack(1);
    // The pose follows a cleared track at once, without another Advance.
    EXPECT_NEAR(LocalOrigin("body").x, 2, 1e-5);  // back to what track 0 says
    EXPECT_EQ(anim->CurrentAnimationName(1), "");
    anim->ClearTracks();
    EXPECT_EQ(LocalOrigin("body"), (Vec2{1, 0}));  // setup pose
}

TEST_F(SkeletonAnimationTest, EmptyAnimationBlendsOutToTheSetupPose) {
    anim->SetAnimation(1, "lift", true);
    anim->Advance(0.1f);
    anim->SetEmptyAnimation(1, 0.2f);
    // The fade starts from full strength, so the call itself does not make the pose jump.
    EXPECT_NEAR(LocalOrigin("body").y, 3, 1e-4);
    anim->Advance(0.1f);
    // Half of the 0.2 s fade is over, which leaves half of the 3 units.
    EXPECT_NEAR(LocalOrigin("body").y, 1.5f, 1e-4);
    anim->Advance(0.15f);
    EXPECT_NEAR(LocalOrigin("body").y, 0, 1e-5);
    // Once the fade is done the track names no animation, the same as a track that was never used.
    EXPECT_EQ(anim->CurrentAnimationName(1), "");
}

TEST_F(SkeletonAnimationTest, MixDurationCrossFadesFromWhatTheTrackShowed) {
    anim->SetAnimation(1, "lift", true);  // body offset (0, 3)
    anim->Advance(0.1f);
    TrackEntry* e = anim->SetAnimation(1, "move", false);  // body offset (2t, 0)
    // The mix length is set on the returned entry after it was started, and before the next
    // Advance makes use of it.
    e->mixDuration = 0.4f;
    // At half weight y is halfway from 3 to 0, so 1.5, and x is halfway from 0 to 0.4, so 0.2.
    anim->Advance(0.2f);  // half way through the mix; "move" at 0.2 s: (0.4, 0)
    EXPECT_NEAR(LocalOrigin("body").x, 1 + 0.2f, 1e-4);
    EXPECT_NEAR(LocalOrigin("body").y, 1.5f, 1e-4);
    // 0.45 s is past the 0.4 s mix, so only "move" counts, with an offset of 2 * 0.45 = 0.9.
    anim->Advance(0.25f);
    EXPECT_NEAR(LocalOrigin("body").x, 1 + 0.9f, 1e-4);
    EXPECT_NEAR(LocalOrigin("body").y, 0, 1e-5);
}

TEST_F(SkeletonAnimationTest, TimeScalesOfComponentEntryAndWorldMultiply) {
    anim->timeScale = 2;
    TrackEntry* e = anim->SetAnimation(0, "move", false);
    anim->Advance(0.1f);
    EXPECT_NEAR(e->trackTime, 0.2f, 1e-5);
    // A new scale applies to later steps only: 0.2 stays, and 0.1 * 2 * 0.5 adds 0.1.
    e->timeScale = 0.5f;
    anim->Advance(0.1f);
    EXPECT_NEAR(e->trackTime, 0.3f, 1e-5);

    // Through the frame loop the world's time scale applies too.
    anim->timeScale = 1;
    e->timeScale = 1;
    tw->time().SetTimeScale(0.5f);
    double before = e->trackTime;
    // 30 frames are half a second, halved again by the world's scale. Advance called directly, as
    // above, does not see that scale.
    tw.Frames(30);
    EXPECT_NEAR(e->trackTime - before, 0.25, 1e-3);
}

TEST_F(SkeletonAnimationTest, ListenersMayChangeTracksFromANotice) {
    anim->onComplete.AddListener([this](const TrackEntry& e) {
        // The name check matters because "spin" loops and completes too. Without it each loop end
        // would start it again from the beginning.
        if (e.animationName() == "move") anim->SetAnimation(0, "spin", true);
    });
    anim->SetAnimation(0, "move", false);
    Run(1.1f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "spin");
    Run(0.1f);
    // The entry set from inside the notice has to run its own events from time 0, neither losing
    // "start" nor reporting it twice.
    EXPECT_EQ(Count("event:start"), 1);
}

TEST_F(SkeletonAnimationTest, ANoticeMayReplaceTheSkeletonUnderTheRemainingNotices) {
    // The step below reports a completion and then an event; the first listener swaps the data.
    std::vector<std::string> seen;
    anim->onComplete.AddListener([&](const TrackEntry&) {
        // This runs while Advance is still handing out notices, so the entry passed to later
        // listeners must keep its name although its skeleton has been replaced.
        anim->SetSkeletonData(
            SkeletonData::ParseText(R"({"parts": [{"name": "x"}]})", "Other.json", tw->log()));
    });
    anim->onEvent.AddListener([&](const TrackEntry& e, const std::string& name) {
        seen.push_back(e.animationName() + "/" + name);
    });
    anim->SetAnimation(0, "spin", true);
    // 2.1 s crosses "start" at 0, "quarter" at 0.5, the loop end at 2 and "start" at 2. That last
    // event comes after the swap and is still delivered under the old name.
    anim->Advance(2.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"spin/start", "spin/quarter", "spin/start"}));
    // The new skeleton begins with empty tracks, so nothing from the old one goes on playing.
    EXPECT_EQ(anim->CurrentAnimationName(0), "");
    EXPECT_EQ(anim->data()->parts().size(), 1u);
}

TEST_F(SkeletonAnimationTest, UnknownNamesAreReportedAndIgnored) {
    anim->SetAnimation(0, "move", true);
    anim->SetSkin("blue");
    // Drops earlier log lines so that the three errors counted below belong to the three calls
    // that follow.
    tw.ClearLines();

    EXPECT_EQ(anim->SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(anim->AddAnimation(0, "dance", true, 1), nullptr);
    anim->SetSkin("green");
    auto errors = tw.ErrorLines();
    ASSERT_EQ(errors.size(), 3u);
    // The message names the object as well as the missing animation, so the line can be traced to
    // its place in a scene.
    EXPECT_NE(errors[0].find("\"Sun\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no animation \"dance\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("no skin \"green\""), std::string::npos) << errors[2];

    EXPECT_EQ(anim->CurrentAnimationName(0), "move");
    EXPECT_EQ(anim->skinName(), "blue");
    EXPECT_EQ(anim->PartPicture("body"), "Test/BodyBlue");
    // Runs well past the 1 s delay of the refused AddAnimation, so a wrongly queued entry would
    // have taken over.
    Run(2.5f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "move");  // nothing was queued
}

TEST_F(SkeletonAnimationTest, SkinsSwapPicturesOfNamedParts) {
    EXPECT_EQ(anim->PartPicture("body"), "Test/Body");
    anim->SetSkin("blue");
    EXPECT_EQ(anim->PartPicture("body"), "Test/BodyBlue");
    // The skin lists a picture for the body only, and a part it does not mention keeps its own.
    EXPECT_EQ(anim->PartPicture("arm"), "Test/Arm");
    // "default" is not among the skins in the data but is accepted, and it brings back the
    // pictures named on the parts.
    anim->SetSkin("default");
    EXPECT_EQ(anim->PartPicture("body"), "Test/Body");
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(SkeletonAnimationTest, BoundsCoverThePosedParts) {
    // Nothing plays yet, so these are the bounds of the setup pose.
    Bounds b = anim->bounds();
    // body: x 0..2 (centre 1, width 2), y -0.5..0.5; arm: x 2..3, y -0.1..0.1
    EXPECT_NEAR(b.min().x, 0, 1e-4);
    EXPECT_NEAR(b.max().x, 3, 1e-4);
    EXPECT_NEAR(b.min().y, -0.5f, 1e-4);
    EXPECT_NEAR(b.max().y, 0.5f, 1e-4);
    anim->SetAnimation(0, "lift", false);
    // "lift" has a single key, so its offset of 3 holds from the first small step: the body's top
    // edge goes from 0.5 to 3.5.
    anim->Advance(0.01f);
    EXPECT_NEAR(anim->bounds().max().y, 3.5f, 1e-4);
}

// --- loading from content ----------------------------------------------------------------------

class SkeletonFileTest : public ::testing::Test {
protected:
    // The tests here build their own TestWorld, because the content folder is given to its
    // constructor.
    std::filesystem::path content = testing_support::MakeTempDir("grove-anim-content");
    void TearDown() override { std::filesystem::remove_all(content); }
};

TEST_F(SkeletonFileTest, LoadsByResourcePathAndPlaysTheInitialAnimation) {
    testing_support::WriteFile(content / "resources/Skeletons/T.json", kSkeleton);
    TestWorld tw({.contentDir = content});
    Object* o = tw->CreateObject("T");
    auto* a = o->AddComponent<SkeletonAnimation>();
    // Set after creation, as code does: the skeleton loads on first use.
    a->skeleton = "Skeletons/T";
    ASSERT_TRUE(a->SetAnimation(1, "spin", true));
    tw.Seconds(0.5f);
    EXPECT_NEAR(a->GetCurrent(1)->trackTime, 0.5f, 1e-3);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(SkeletonFileTest, MissingOrBrokenFileIsReportedWithThePathAndPlaysNothing) {
    testing_support::WriteFile(content / "resources/Skeletons/Bad.json", "{\"parts\": [}");
    TestWorld tw({.contentDir = content});
    Object* o = tw->CreateObject("Moon");
    auto* a = o->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(a->SetSkeleton("Skeletons/Nope"));
    EXPECT_TRUE(tw.HasLine("Skeletons/Nope"));
    // The path alone would not say who asked for it, so the report also has to name the object.
    EXPECT_TRUE(tw.HasLine("\"Moon\""));
    EXPECT_FALSE(a->SetSkeleton("Skeletons/Bad"));
    EXPECT_TRUE(tw.HasLine("Bad.json: line 1"));
    // Both loads failed, so there is no skeleton to look the name up in and the call returns null.
    EXPECT_EQ(a->SetAnimation(0, "idle", true), nullptr);
    tw.Frames(3);  // nothing to play, nothing breaks
    EXPECT_EQ(a->CurrentAnimationName(0), "");
}

}  // namespace
}  // namespace engine
