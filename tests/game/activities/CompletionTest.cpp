// The three controllers that decide completion themselves: the winter goal, the worm's goal and
// the tree friend's jigsaw followed by the season change; and the shy fly scene's pairwise ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/activities/JigsawGame.h"
#include "game/activities/ShyFlyScene.h"
#include "game/activities/TreeFriendScene.h"
#include "game/app/SceneCompletionManager.h"
#include "game/input/InputController.h"
#include "game/world/SeasonChangeManager.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

using game::Season;

// In both goal scenes the object named like the scene carries the goal's box collider and its
// sound, so one name finds both. The tests place a ball in the box instead of throwing it.
class GoalTest : public ActivityWorld {
protected:
    // A body that floats (no gravity) with a round collider, tagged, well away from the goal.
    engine::Object* MakeBall(const std::string& tag) {
        engine::Object* o = tw->CreateObject("Ball " + tag);
        o->SetTag(tag);
        o->SetPosition({-30, 5, 0});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // Without gravity the ball stays where a test puts it, so it enters the goal just when the
        // test moves it there.
        rb->gravityScale = 0;
        o->AddComponent<engine::CircleCollider2D>()->radius = 1;
        return o;
    }
    // Takes the middle of the collider's bounds, not the object's position, so a box set off from
    // its object is still hit. With no such object or box it gives the origin.
    engine::Vec3 GoalCentre(const char* controller) {
        engine::Object* c = tw->Find(controller);
        auto* box = c ? c->GetComponent<engine::BoxCollider2D>() : nullptr;
        if (!box) return {};
        engine::Bounds b = box->bounds();
        return {b.center.x, b.center.y, 0};
    }
    engine::AudioSource* SoundOf(const char* controller) {
        engine::Object* c = tw->Find(controller);
        return c ? c->GetComponent<engine::AudioSource>() : nullptr;
    }
    bool Completed() {
        auto* manager = completion();
        return manager && manager->completionOverlay;
    }
};

TEST_F(GoalTest, EverySnowballEntryPlaysAndReportsButOneOverlayShows) {
    // Opened from summer, the fixture's own season, this scene would play a transition; starting
    // in winter leaves that out.
    season->SetInitialSeason(Season::WINTER);
    Open("WinterActivityScene");
    engine::AudioSource* sound = SoundOf("WinterActivityScene");
    ASSERT_NE(sound, nullptr);

    // Other bodies are ignored.
    engine::Object* stone = MakeBall("Stone");
    // The body spends two frames outside first, so that the move below is an entry and not a start
    // inside the goal.
    Frames(2);
    stone->SetPosition(GoalCentre("WinterActivityScene"));
    Frames(3);
    EXPECT_FALSE(Completed());
    EXPECT_FALSE(sound->IsPlaying());

    engine::Object* ball = MakeBall("Snowball");
    for (int entry = 0; entry < 3; ++entry) {
        // Stopped here so that the sound heard below must come from this entry and not from the
        // one before.
        sound->Stop();
        // A body that stays inside enters once; taking it out for three frames makes each pass a
        // new entry.
        ball->SetPosition({-30, 5, 0});
        Frames(3);
        ball->SetPosition(GoalCentre("WinterActivityScene"));
        Frames(3);
        EXPECT_TRUE(sound->IsPlaying()) << "entry " << entry;
        EXPECT_TRUE(Completed()) << "entry " << entry;
        // After the first entry Completed stays true, so on passes 1 and 2 this count is what
        // shows that a further report adds no second overlay.
        EXPECT_EQ(CountRoots("CompletionOverlay"), 1) << "entry " << entry;
    }
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(GoalTest, OnlyTheWormsHeadCompletesAndEveryEntryIsLogged) {
    season->SetInitialSeason(Season::SPRING);
    Open("WormActivityScene");
    engine::AudioSource* sound = SoundOf("WormActivityScene");
    ASSERT_NE(sound, nullptr);
    Frames(3);
    EXPECT_FALSE(tw.HasLine("ON TRIGGER ENTER")) << "the goal region stands clear of the ground";

    engine::Object* body = MakeBall("WormBody");
    Frames(2);
    body->SetPosition(GoalCentre("WormActivityScene"));
    Frames(3);
    EXPECT_TRUE(tw.HasLine("ON TRIGGER ENTER: WormBody"));
    EXPECT_FALSE(Completed());
    EXPECT_FALSE(sound->IsPlaying());

    engine::Object* head = MakeBall("WormHead");
    Frames(2);
    // The body ball still lies at the centre. Half a unit aside, the head overlaps it without
    // sharing its centre, where two circles have no direction to part in.
    head->SetPosition(GoalCentre("WormActivityScene") + engine::Vec3{0.5f, 0, 0});
    Frames(3);
    EXPECT_TRUE(tw.HasLine("ON TRIGGER ENTER: WormHead"));
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

class TreeFriendTest : public ActivityWorld {
protected:
    game::JigsawGame* Jigsaw() { return tw->FindObjectOfType<game::JigsawGame>(); }
};

TEST_F(TreeFriendTest, SolvedJigsawBringsTheNextSeasonThenCompletes) {
    season->SetInitialSeason(Season::WINTER);
    Open("TreeFriendScene");
    game::JigsawGame* jigsaw = Jigsaw();
    ASSERT_NE(jigsaw, nullptr);
    EXPECT_EQ(jigsaw->jigsawType, game::JigsawGame::Type::SPRING) << "the picture of the season to come";
    EXPECT_EQ(jigsaw->listener.get(), tw->FindObjectOfType<game::TreeFriendScene>());
    Seconds(1);

    const double solvedAt = tw.now();
    jigsaw->ReportCompleted();
    auto* sound = tw->Find("TreeFriendScene")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(sound->IsPlaying());

    // 114 frames, then 12 more: the two checks stand at 1.9 s and 2.1 s, on either side of the
    // wait's end.
    Seconds(1.9f);
    EXPECT_EQ(season->GetSeason(), Season::WINTER) << "the tree waits 2 s";
    Seconds(0.2f);
    EXPECT_EQ(season->GetSeason(), Season::SPRING);
    EXPECT_FALSE(game::InputController::IsInputEnabled()) << "the transition plays";

    double completedAt = -1;
    // Gives it up to 600 frames after the 2.1 s already run, so to about 12.1 s, well past the 8.5
    // s expected; -1 means not completed yet.
    for (int i = 0; i < 60 * 10 && completedAt < 0; ++i) {
        Frames(1);
        if (completion()->completionOverlay) completedAt = tw.now();
    }
    ASSERT_GT(completedAt, 0) << "the scene completes";
    // 2 s, the 6 s transition and its 0.5 s fade-out.
    EXPECT_NEAR(completedAt - solvedAt, 8.5, 0.1);
    EXPECT_EQ(season->GetSeason(), Season::SPRING);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(TreeFriendTest, WithoutAJigsawTheStartStopsWithAContentError) {
    // Open would run the first frame, and with it the scene's start, before the jigsaw could be
    // taken away.
    ASSERT_TRUE(tw->scenes().LoadScene("TreeFriendScene"));
    tw->Find("Jigsaw")->SetActive(false);
    Frames(1);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("no JigsawGame"), std::string::npos);
}

TEST_F(TreeFriendTest, WithoutTheSeasonTreeTheSceneNeverCompletes) {
    Open("TreeFriendScene");
    // Taken away after the first frame, since the tree is missed when the solved jigsaw calls for
    // it and not at the start.
    tw->Find("SeasonTree")->SetActive(false);
    Jigsaw()->ReportCompleted();
    // Longer than the 8.5 s of the whole course, so a missing overlay is not just a late one.
    Seconds(10);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("no SeasonTreeBehavior"), std::string::npos);
    EXPECT_FALSE(completion()->completionOverlay);
    EXPECT_EQ(season->GetSeason(), Season::SUMMER);
}

class ShyFlyTest : public ActivityWorld {};

TEST_F(ShyFlyTest, ShyFliesPassThroughTheFirstColliderOfEachHidingPlace) {
    ASSERT_TRUE(tw->scenes().LoadScene("ShyFlyScene"));
    // Made before the scene's first frame, as the scene's own content would be.
    auto make = [&](const std::string& name, const char* tag) {
        engine::Object* o = tw->CreateObject(name);
        o->SetTag(tag);
        o->SetPosition({0, 0, 0});
        // Braces evaluate from left to right, so the circle is added before the box. The test
        // depends on it: hide1 and hide2 are the first colliders of their objects, hide1b and
        // hide2b the second.
        return std::pair{o->AddComponent<engine::CircleCollider2D>(),
                         o->AddComponent<engine::BoxCollider2D>()};
    };
    auto [flyA1, flyA2] = make("FlyA", "ShyFly");
    auto [flyB1, flyB2] = make("FlyB", "ShyFly");
    auto [hide1, hide1b] = make("Bush", "ShyFlyHideCollider");
    auto [hide2, hide2b] = make("Log", "ShyFlyHideCollider");
    auto [other, other2] = make("Stone", "Untouched");
    (void)other2;
    Frames(1);

    engine::PhysicsWorld& physics = tw->physics();
    // The casts give the list one element type, as circle and box pointers differ. Four fly
    // colliders against two hiding places make eight ignored pairs; a fly's second collider counts
    // as well as its first.
    for (engine::Collider* fly :
         {static_cast<engine::Collider*>(flyA1), static_cast<engine::Collider*>(flyA2),
          static_cast<engine::Collider*>(flyB1), static_cast<engine::Collider*>(flyB2)}) {
        EXPECT_TRUE(physics.GetIgnoreCollision(*fly, *hide1));
        EXPECT_TRUE(physics.GetIgnoreCollision(*fly, *hide2));
        EXPECT_FALSE(physics.GetIgnoreCollision(*fly, *hide1b))
            << "only the first collider of a hiding place";
        EXPECT_FALSE(physics.GetIgnoreCollision(*fly, *hide2b));
        EXPECT_FALSE(physics.GetIgnoreCollision(*fly, *other));
    }
    // The ignore holds for a pair: the hiding place still meets other bodies.
    EXPECT_FALSE(physics.GetIgnoreCollision(*hide1, *other));
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(ShyFlyTest, AHidingPlaceWithoutAColliderIsAContentError) {
    ASSERT_TRUE(tw->scenes().LoadScene("ShyFlyScene"));
    tw->CreateObject("EmptyBush")->SetTag("ShyFlyHideCollider");
    Frames(1);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("EmptyBush"), std::string::npos);
}

}  // namespace
}  // namespace activities_test
