// The forest harvest in its shipped scene: the phases and what moves them on, the finale's
// clock, the truck thrown out of the pit, driving by drag, and the logs and house parts answering taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ActivityWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/activities/ForestHarvestGameScript.h"
#include "game/activities/TruckScript.h"
#include "engine/anim/TweenManager.h"
#include "game/input/FingerGuide.h"

namespace {

using activities_test::ActivityWorld;
using State = game::ForestHarvestGameScript::GameState;

// The tests push the game through its phases by setting bodies into its regions: enough trees in
// the pit, the truck back at the start, enough parts at the building region, after which the
// finale runs by time. The counts needed are read from the game itself, so they follow the scene's
// settings.
class ForestHarvestTest : public ActivityWorld {
protected:
    void SetUp() override {
        Open("ForestHarvestActivityScene");
        game = tw->FindObjectOfType<game::ForestHarvestGameScript>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use game without
        // checking it.
        ASSERT_NE(game, nullptr);
        Seconds(5);  // past the first run of the driving guide
    }
    std::vector<engine::Object*> Tagged(const char* tag) { return tw->FindAllWithTag(tag); }
    // Puts objects into a region as if they had been pushed there, one a frame.
    void DropInto(const char* region, const std::vector<engine::Object*>& things, float dx = 1.2f) {
        engine::Vec3 at = tw->Find(region)->position();
        // The row starts half its length left of the middle: three things 0.6 apart stand at -0.9,
        // -0.3 and +0.3 from it, and a single one at the default step stands at -0.6.
        float x = at.x - dx * static_cast<float>(things.size()) / 2;
        for (engine::Object* o : things) {
            o->SetPosition({x, at.y, 0});
            x += dx;
            // Two frames for each object, so the entry of one is dealt with before the next comes
            // in.
            Frames(2);
        }
    }
    // The whole truck, moved as one by (dx, dy).
    void MoveTruckBy(float dx, float dy) {
        // Hull and wheels are separate bodies; moving them by the same amount keeps their places
        // to one another, where moving the hull alone would leave the wheels behind.
        for (const char* part : {"Truck/Hull", "Truck/BackWheel", "Truck/FrontWheel"}) {
            engine::Object* o = tw->Find(part);
            engine::Vec3 p = o->position();
            o->SetPosition({p.x + dx, p.y + dy, p.z});
        }
        Frames(3);
    }
    // Lifted out of the start region and put back as it was: it comes in again.
    void LeaveAndReenterStart() {
        std::vector<std::pair<engine::Object*, engine::Vec3>> poses;
        for (const char* part : {"Truck/Hull", "Truck/BackWheel", "Truck/FrontWheel"}) {
            engine::Object* o = tw->Find(part);
            poses.emplace_back(o, o->position());
        }
        MoveTruckBy(0, 10);
        for (auto& [o, at] : poses) {
            // The truck falls a little during the frames in the air, so the saved places are set
            // again instead of moving it down by 10.
            o->SetPosition(at);
            // Speed picked up in the fall would otherwise carry the truck off its old pose.
            o->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
        }
        Frames(3);
    }
    void ToMoveHouseParts() {
        std::vector<engine::Object*> trees = Tagged("ForestHarvestableTree");
        trees.resize(static_cast<size_t>(game->harvestableRubbleCount));
        DropInto("ForestHarvestGame/Pit", trees, 0.6f);
        ASSERT_EQ(game->gameState, State::RETURN_TO_START_1);
        LeaveAndReenterStart();
        ASSERT_EQ(game->gameState, State::MOVE_HOUSE_PARTS);
        // Time for the pile of house parts to come, which the callers look up by tag straight
        // afterwards.
        Seconds(1.5f);
    }
    // Counts over the whole log so far, so a caller interested in new lines has to note the count
    // beforehand.
    int Lines(const std::string& part) {
        return static_cast<int>(std::count_if(tw.lines().begin(), tw.lines().end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    // The member has the namespace's name. Before :: the language looks up just namespaces and
    // types, so game::FingerGuide in the tests still means the namespace.
    game::ForestHarvestGameScript* game = nullptr;
};

TEST_F(ForestHarvestTest, EachPhaseMovesOnOnlyByItsOwnEvent) {
    EXPECT_EQ(game->gameState, State::HARVEST_RUBBLE);
    EXPECT_TRUE(tw.HasLine("Delegate triggers to hook: 3"));
    engine::Object* arrow = tw->Find("ForestHarvestGame/PitArrow");
    EXPECT_NEAR(arrow->localScale().x, 2, 1e-3) << "the arrow shows the way to the pit";
    auto* guide = tw->Find("Main Camera/ReturnGuide/Finger")->GetComponent<game::FingerGuide>();
    EXPECT_EQ(guide->object().localScale().x, 0) << "the way back is not shown at start";

    // Back at the start too early: nothing.
    LeaveAndReenterStart();
    EXPECT_EQ(game->gameState, State::HARVEST_RUBBLE);
    // The log shows that the truck's entry did arrive, so the phase stayed because it was too
    // early and not because the trigger was missed.
    EXPECT_TRUE(tw.HasLine("Initial position trigger: ForestHarvestTruckHull"));

    std::vector<engine::Object*> trees = Tagged("ForestHarvestableTree");
    ASSERT_EQ(trees.size(), 5u);
    const size_t needed = static_cast<size_t>(game->harvestableRubbleCount);
    DropInto("ForestHarvestGame/Pit", {trees.begin(), trees.begin() + static_cast<long>(needed) - 1}, 0.6f);
    EXPECT_EQ(game->gameState, State::HARVEST_RUBBLE);
    DropInto("ForestHarvestGame/Pit", {trees[needed - 1]});
    EXPECT_EQ(game->gameState, State::RETURN_TO_START_1);
    EXPECT_TRUE(game::InputController::IsInputEnabled()) << "the way back is shown without blocking input";
    Seconds(2);
    EXPECT_EQ(arrow->localScale().x, 0);
    EXPECT_GT(guide->object().localScale().x, 0) << "the finger shows the way back";
    Seconds(1);
    EXPECT_EQ(Tagged("ForestHarvestableTree").size(), 5u - needed) << "trees in the pit are gone a moment later";

    // A tree that falls in now is still counted, and changes nothing.
    DropInto("ForestHarvestGame/Pit", {trees[needed]});
    // The trees before trees[needed] have been destroyed and their pointers must not be used
    // again; this one had not been dropped before, so it was still there to fall in.
    EXPECT_EQ(game->harvestedTrees, game->harvestableRubbleCount + 1);
    EXPECT_EQ(game->gameState, State::RETURN_TO_START_1);

    LeaveAndReenterStart();
    EXPECT_EQ(game->gameState, State::MOVE_HOUSE_PARTS);
    EXPECT_FALSE(guide->repeat) << "the way back ends after its run";
    // With repeat off the finger finishes the run it is in, so its scale is checked after that.
    Seconds(6);
    EXPECT_EQ(guide->object().localScale().x, 0);
    EXPECT_EQ(Tagged("ForestHarvestHousePart").size(), 6u) << "the pile of house parts has come";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(ForestHarvestTest, TheFinaleRunsOnTheClockAndCompletesTheScene) {
    ToMoveHouseParts();
    std::vector<engine::Object*> parts = Tagged("ForestHarvestHousePart");
    const size_t needed = static_cast<size_t>(game->collectableHouseParts);
    ASSERT_GE(parts.size(), needed);
    parts.resize(needed - 1);
    DropInto("ForestHarvestGame/BuildingRegion", parts);
    ASSERT_EQ(game->gameState, State::MOVE_HOUSE_PARTS);
    engine::Object* last = nullptr;
    // Finds a part that is not in the row already dropped, to be the one that completes the count.
    for (engine::Object* p : Tagged("ForestHarvestHousePart"))
        if (std::find(parts.begin(), parts.end(), p) == parts.end()) last = p;
    ASSERT_NE(last, nullptr);
    engine::Vec3 at = tw->Find("ForestHarvestGame/BuildingRegion")->position();
    // Set by hand 3 units right of the middle, clear of the row: with five parts there, the last
    // stands at +1.8.
    last->SetPosition({at.x + 3, at.y, 0});
    double start = -1;
    // DropInto would run two frames unseen. Stepping one at a time catches the frame in which the
    // phase changes, and the finale's times are measured from it.
    for (int i = 0; i < 10 && start < 0; ++i) {
        Frames(1);
        if (game->gameState == State::SHOW_COMPLETED_HOUSE) start = tw.now();
    }
    ASSERT_GT(start, 0);
    auto* truck = tw->FindObjectOfType<game::TruckScript>();
    EXPECT_FALSE(truck->ControlsEnabled()) << "the truck rolls back by itself";
    EXPECT_EQ(truck->constantAngularVelocity, 360);

    double partsGone = -1, houseShown = -1, completed = -1, controlsBack = -1;
    std::vector<double> sounds;
    int heard = Lines("PLAY CONSTRUCTION SOUND");
    // Two seconds past the last event expected, at 11 s. The four times set to -1 are each taken
    // once, on the first frame where the change shows.
    while (tw.now() - start < 13) {
        Frames(1);
        const double t = tw.now() - start;
        if (partsGone < 0 && !tw->Find("HouseParts")) partsGone = t;
        if (houseShown < 0 && tw->Find("CompletedHouse")) houseShown = t;
        if (completed < 0 && completion()->completionOverlay) completed = t;
        if (controlsBack < 0 && truck->ControlsEnabled()) controlsBack = t;
        // Each new line since the last frame gets its own entry, so two sounds in one frame would
        // count as two.
        for (int n = Lines("PLAY CONSTRUCTION SOUND"); heard < n; ++heard) sounds.push_back(t);
    }
    constexpr double kFrameSlack = 2.0 / 60;
    EXPECT_NEAR(controlsBack, 1.5, kFrameSlack);
    EXPECT_NEAR(partsGone, 2, kFrameSlack);
    ASSERT_EQ(sounds.size(), 8u);
    // The sounds come every 0.6 s, from 0.6 s to the eighth at 4.8 s, just before the house shows
    // at 5 s.
    for (size_t i = 0; i < sounds.size(); ++i) EXPECT_NEAR(sounds[i], 0.6 * static_cast<double>(i + 1), kFrameSlack) << i;
    EXPECT_NEAR(houseShown, 5, kFrameSlack);
    EXPECT_NEAR(completed, 11, kFrameSlack);
    EXPECT_EQ(game->gameState, State::FINISHED);
    EXPECT_EQ(CountRoots(completion()->completionOverlay->name()), 1);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(ForestHarvestTest, ATruckInThePitIsThrownUpAndThenToTheLeft) {
    auto* hull = tw->Find("Truck/Hull")->GetComponent<engine::Rigidbody2D>();
    engine::Vec3 pit = tw->Find("ForestHarvestGame/Pit")->position();
    MoveTruckBy(pit.x - hull->position().x, 0);  // its own weight takes it down into the pit
    double thrown = -1;
    // Waits up to 120 frames, 2 s, for the fall; stopping in the frame of the throw lets the speed
    // be read before it changes.
    for (int i = 0; i < 120 && thrown < 0; ++i) {
        Frames(1);
        if (tw.HasLine("TRUCK FELL INTO THE PIT")) thrown = tw.now();
    }
    ASSERT_GT(thrown, 0);
    // The physics step moves a body at most 2 units, so a throw of 200 a second shows as 100.
    EXPECT_GT(hull->velocity().y, 95);
    EXPECT_NEAR(hull->velocity().x, 0, 1);
    // 21 frames on, the second throw has replaced the first.
    Seconds(0.35f);
    EXPECT_LT(hull->velocity().x, -95) << "sent to the left";
    EXPECT_LT(hull->velocity().y, 20) << "no longer going up (the wheels it pulls along keep a little)";
    Seconds(5);
    EXPECT_LT(hull->position().x, pit.x - 8) << "out of the pit, on the left";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(ForestHarvestTest, DraggingSpinsTheWheelsForwardFastAndBackwardHalfAsFast) {
    auto* truck = tw->FindObjectOfType<game::TruckScript>();
    const float width = static_cast<float>(camera()->pixelWidth());
    struct Case {
        float share;  // of the screen's width, right positive
        float spin;   // degrees per second, clockwise negative
    };
    // The values fit a rate of 2880 degrees per second for a full width, so 0.1 gives 288.
    // Forward, 0.6 would give 1728 and is held at 1440; backward, 0.4 would give 1152 and is held
    // at 720, half the forward limit. The rate is the same both ways.
    for (const Case& c : {Case{0.1f, -288}, Case{0.6f, -1440}, Case{-0.1f, 288}, Case{-0.4f, 720}}) {
        SCOPED_TRACE(c.share);
        engine::Vec2 from = ScreenOf({-30, 0});
        tw->input().TouchDown(1, from);
        Frames(1);
        tw->input().TouchMove(1, from + engine::Vec2{c.share * width, 0});
        Frames(1);
        for (auto& wheel : truck->wheels) EXPECT_NEAR(wheel->angularVelocity(), c.spin, 1);
        // Lifting the finger ends the drag, so the next case measures from its own start.
        tw->input().TouchUp(1, from + engine::Vec2{c.share * width, 0});
        Frames(1);
    }
}

TEST_F(ForestHarvestTest, ATapOnTheTruckTootsItsHornAndStopsTheDrivingGuide) {
    auto* guide = tw->Find("Main Camera/DriveGuide/Finger")->GetComponent<game::FingerGuide>();
    EXPECT_TRUE(guide->repeat) << "it shows the drive until the child touches the truck";
    auto* horn = tw->Find("Truck/Hull/Horn")->GetComponent<engine::AudioSource>();
    TapWorld(tw->Find("Truck/Hull")->position().xy());
    EXPECT_TRUE(horn->IsPlaying());
    EXPECT_FALSE(guide->repeat);
}

TEST_F(ForestHarvestTest, BackingUpBeepsAndDrivingOnStopsIt) {
    auto* beeper = tw->Find("Truck/Hull/Beeper")->GetComponent<engine::AudioSource>();
    engine::Vec2 from = ScreenOf({-30, 0});
    const float width = static_cast<float>(camera()->pixelWidth());
    tw->Destroy(tw->Find("Trees"));  // a clear road
    Frames(1);
    // Makes room on the left to back into.
    MoveTruckBy(10, 0);
    EXPECT_FALSE(beeper->IsPlaying());
    tw->input().TouchDown(1, from);
    Frames(1);
    tw->input().TouchMove(1, from - engine::Vec2{0.3f * width, 0});
    Seconds(1);
    EXPECT_LT(tw->Find("Truck/Hull")->GetComponent<engine::Rigidbody2D>()->velocity().x, -1);
    EXPECT_TRUE(beeper->IsPlaying());
    // The same finger goes on without lifting, and the distance counts from where it went down:
    // the drag turns from 0.3 back to 0.3 forward. The truck has to lose its backward speed first,
    // hence the longer wait.
    tw->input().TouchMove(1, from + engine::Vec2{0.3f * width, 0});
    Seconds(1.5f);
    EXPECT_FALSE(beeper->IsPlaying());
    tw->input().TouchUp(1, from);
    Frames(1);
}

TEST_F(ForestHarvestTest, LogsAndHousePartsAnswerATapButADragOverThemOnlyDrives) {
    auto answered = [&](engine::Object* o) {
        auto* sound = o->GetComponent<engine::AudioSource>();
        return sound && sound->IsPlaying() && engine::Tween::IsTweening(*o);
    };
    engine::Object* log = Tagged("ForestHarvestableTree").front();
    TapWorld(log->position().xy());
    EXPECT_TRUE(answered(log)) << "a tap on a log wobbles it with a knock";
    EXPECT_EQ(game->gameState, State::HARVEST_RUBBLE);

    // A drag that begins on another log drives the truck and leaves that log alone.
    engine::Object* other = Tagged("ForestHarvestableTree").back();
    auto* hull = tw->Find("Truck/Hull")->GetComponent<engine::Rigidbody2D>();
    const float startX = hull->object().position().x;
    engine::Vec2 from = ScreenOf(other->position().xy());
    tw->input().TouchDown(1, from);
    Frames(1);
    tw->input().TouchMove(1, from + engine::Vec2{0.2f * static_cast<float>(camera()->pixelWidth()), 0});
    Seconds(1);
    // Lifted at the point where it went down: having moved in between is enough to make it a drag,
    // wherever it ends.
    tw->input().TouchUp(1, from);
    Frames(1);
    EXPECT_FALSE(answered(other));
    EXPECT_GT(hull->object().position().x, startX + 1) << "the drag drove the truck";

    ToMoveHouseParts();
    std::vector<engine::Object*> parts = Tagged("ForestHarvestHousePart");
    ASSERT_FALSE(parts.empty());
    TapWorld(parts.front()->position().xy());
    EXPECT_TRUE(answered(parts.front())) << "a tap on a house part bounces it with its sound";
    EXPECT_EQ(game->gameState, State::MOVE_HOUSE_PARTS);
    // Shortening keeps the front, so the tapped part is among those dropped.
    parts.resize(static_cast<size_t>(game->collectableHouseParts));
    DropInto("ForestHarvestGame/BuildingRegion", parts);
    EXPECT_EQ(game->gameState, State::SHOW_COMPLETED_HOUSE) << "tapped parts still count";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
