// The shy fly scene's rules in the shipped scene: flies start hidden, a pressed rock lets its fly
// flee, a tap catches it, a caught fly's heart menu befriends it, and the cage counts each fly
// once and completes 3 s after the fourth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/activities/ActivityWorld.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/characters/FlyingCharacterBehavior.h"
#include "game/characters/Mood.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/characters/ShyFlyBehavior.h"
#include "game/characters/ShyFlyCharacterScript.h"
#include "game/input/SceneBounds.h"
#include "game/props/CageScript.h"

namespace {

using game::ShyFlyBehavior;

struct ShyFlySceneTest : activities_test::ActivityWorld {
    void SetUp() override {
        Open("ShyFlyScene");
        cage = tw->Find("Cage")->GetComponent<game::CageScript>();
        ASSERT_NE(cage, nullptr);
    }
    engine::Object* Fly(int n) { return tw->Find("ShyFly" + std::to_string(n)); }
    // Puts a fly's body at a point, as a finger would carry it there.
    void Carry(engine::Object* fly, engine::Vec2 to) {
        for (int f = 0; f < 4; ++f) {  // held there: a fleeing fly's flight would move it on
            fly->SetPosition({to, fly->position().z});
            Frames(1);
        }
    }
    // Presses the rock a fly hides behind: the fly comes out and flees.
    void Discover(int n) {
        const engine::Vec2 rock = Fly(n)->parent()->position().xy() + engine::Vec2{0, 1.2f};
        tw->input().TouchDown(1, ScreenOf(rock));
        Frames(1);
        tw->input().TouchUp(1, ScreenOf(rock));
        Frames(1);
    }
    engine::Vec2 CageCentre() { return cage->object().position().xy(); }
    // The fly's body is a little above its feet.
    engine::Vec2 BodyOf(engine::Object* fly) { return fly->position().xy() + engine::Vec2{0, 1.1f}; }
    // A finger picks the fly up and carries it to a point in small steps.
    void DragByTouch(engine::Object* fly, engine::Vec2 to) {
        const engine::Vec2 from = BodyOf(fly);
        tw->input().TouchDown(2, ScreenOf(from));
        Frames(1);
        for (int step = 1; step <= 30; ++step) {
            tw->input().TouchMove(2, ScreenOf(from + (to - from) * (static_cast<float>(step) / 30)));
            Frames(1);
        }
        Frames(20);
        tw->input().TouchUp(2, ScreenOf(to));
        Frames(1);
    }
    game::CageScript* cage = nullptr;
};

TEST_F(ShyFlySceneTest, FliesStartHiddenAndAPressedRockLetsItsFlyFleeUntilATapCatchesIt) {
    for (const char* rock : {"RockA", "RockB", "RockC", "RockD", "RockE", "RockF"})
        EXPECT_TRUE(tw.HasLine(std::string("HIDDEN CHARACTER: Inside ") + rock)) << rock;
    engine::Object* fly = Fly(1);
    ASSERT_EQ(fly->parent(), tw->Find("RockA"));
    auto* shy = fly->GetComponent<ShyFlyBehavior>();
    EXPECT_EQ(shy->state, ShyFlyBehavior::State::IDLE);

    const engine::Vec2 rock = tw->Find("RockA")->position().xy() + engine::Vec2{0, 1.2f};
    tw->input().TouchDown(1, ScreenOf(rock));
    Frames(1);
    EXPECT_EQ(shy->state, ShyFlyBehavior::State::RUNNING_AWAY) << "found, it flees";
    EXPECT_NE(fly->parent(), tw->Find("RockA")) << "it left its hiding place";
    tw->input().TouchUp(1, ScreenOf(rock));
    const engine::Vec2 seen = fly->position().xy();
    Seconds(1);
    EXPECT_GT((fly->position().xy() - seen).Length(), 0.3f) << "it flies along its escape path";

    TapWorld(fly->position().xy() + engine::Vec2{0, 0.55f});
    EXPECT_EQ(shy->state, ShyFlyBehavior::State::CATCHED);
    const engine::Vec2 caught = fly->position().xy();
    Seconds(4.5f);
    EXPECT_LT((fly->position().xy() - caught).Length(), 0.5f) << "it hangs still with its heart";
    Seconds(2);
    EXPECT_GT(fly->position().x, caught.x + 1) << "then it flies off to the upper right";
    EXPECT_GT(fly->position().y, caught.y + 1);
}

TEST_F(ShyFlySceneTest, ATapOnACaughtFlyOpensItsHeartMenuAndTheHeartBefriendsIt) {
    Discover(1);
    engine::Object* fly = Fly(1);
    auto* shy = fly->GetComponent<ShyFlyBehavior>();
    auto* mover = fly->GetComponent<game::FlyingCharacterBehavior>();
    auto* menu = fly->GetComponentInChildren<game::CharacterMenuScript>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->menuButtons.size(), 1u);
    Seconds(1);
    TapWorld(BodyOf(fly));
    ASSERT_EQ(shy->state, ShyFlyBehavior::State::CATCHED);
    EXPECT_TRUE(menu->IsHidden()) << "the catching tap only catches";

    // Taps on the caught fly open its menu and close it again.
    TapWorld(BodyOf(fly));
    EXPECT_FALSE(menu->IsHidden());
    Seconds(0.4f);
    TapWorld(BodyOf(fly));
    EXPECT_TRUE(menu->IsHidden());
    Seconds(0.4f);
    TapWorld(BodyOf(fly));
    ASSERT_FALSE(menu->IsHidden());
    Seconds(0.4f);
    // GROVE_RENDER_DUMP=folder keeps a picture of the open menu for a person to look at.
    EXPECT_TRUE(SaveFrame("ShyFlyScene-heart-menu"));
    engine::Object* heart = menu->menuButtons[0].get();
    ASSERT_NE(heart, nullptr);
    EXPECT_GT(heart->position().y, fly->position().y + 3) << "the heart sits above the fly";
    TapWorld(heart->position().xy());
    EXPECT_EQ(shy->state, ShyFlyBehavior::State::IDLE);
    EXPECT_TRUE(mover->isWandering);
    EXPECT_TRUE(menu->IsHidden());
    auto* bubble = fly->GetComponentInChildren<game::MoodIndicatorScript>();
    EXPECT_EQ(bubble->sprite,
              game::Mood::LoadIcon(tw.world(), game::Mood::GetAssetPathFor(game::Mood::SpriteType::LOVE)));

    // The caught fly's departure 5 s after its catch is off: it wanders on the meadow.
    Seconds(8);
    const engine::Vec3 corner = tw->Find("Main Camera")->GetComponent<game::SceneBounds>()->GetBounds().max();
    EXPECT_LT(fly->position().x, corner.x);
    EXPECT_LT(fly->position().y, corner.y);

    // A friend can still be carried into the cage, and stays there.
    DragByTouch(fly, CageCentre());
    EXPECT_EQ(cage->capturedShyFlies.size(), 1u);
    EXPECT_FALSE(mover->isWandering) << "a caged friend does not wander off";
    Seconds(5);
    EXPECT_LT((fly->position().xy() - CageCentre()).Length(), 3.0f);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(ShyFlySceneTest, TheCageCountsEachFlyOnceAndTheFourthCompletesThreeSecondsLater) {
    for (int n = 1; n <= 5; ++n) Discover(n);
    for (int n = 1; n <= 3; ++n) Carry(Fly(n), CageCentre());
    EXPECT_EQ(cage->capturedShyFlies.size(), 3u);
    EXPECT_TRUE(Fly(1)->GetComponent<game::ShyFlyCharacterScript>()->IsCaptured);

    Carry(Fly(1), CageCentre() + engine::Vec2{-12, 4});  // out again, and back
    Carry(Fly(1), CageCentre());
    EXPECT_EQ(cage->capturedShyFlies.size(), 3u) << "a fly that re-enters is not counted again";
    Seconds(4);
    EXPECT_EQ(completion()->completionOverlay, nullptr);

    Carry(Fly(4), CageCentre());
    ASSERT_EQ(cage->capturedShyFlies.size(), 4u);
    auto* allCaptured = cage->allCapturedSound.get();
    ASSERT_NE(allCaptured, nullptr);
    Seconds(1.2f);
    EXPECT_TRUE(allCaptured->IsPlaying()) << "the all-captured sound 1 s after the fourth";
    EXPECT_EQ(completion()->completionOverlay, nullptr);
    Seconds(1.6f);  // 2.85 s after the fourth
    EXPECT_EQ(completion()->completionOverlay, nullptr);
    Seconds(0.3f);
    ASSERT_NE(completion()->completionOverlay, nullptr) << "3 s after the fourth capture";
    const std::string overlay = completion()->completionOverlay->name();
    Carry(Fly(5), CageCentre());
    Seconds(4);
    EXPECT_EQ(CountRoots(overlay), 1);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    // GROVE_RENDER_DUMP=folder keeps a picture of the full cage for a person to look at.
    EXPECT_TRUE(SaveFrame("ShyFlyScene-full-cage"));
}

TEST_F(ShyFlySceneTest, ACaughtFlyStrayingFromTheMiddleIsPulledBackHard) {
    Carry(Fly(2), CageCentre());
    auto* body = Fly(2)->GetComponent<engine::Rigidbody2D>();
    const float halfWidth = cage->keepInsideCollider->bounds().size.x * 0.5f;
    // Near the middle it drifts in gently; past 80% of the inner half-width five times as fast.
    struct Case {
        float share;
        float pull;
    };
    for (const Case c : {Case{0.5f, 1}, Case{0.95f, 5}}) {
        Fly(2)->SetPosition({CageCentre() + engine::Vec2{halfWidth * c.share, 0}, 0});
        tw.Frames(2);  // the body takes the new place at the next physics step
        const engine::Vec2 d = CageCentre() - body->position();
        EXPECT_NEAR(body->velocity().x, c.pull * d.x, 0.25f * c.pull * halfWidth) << c.share;
    }
}

}  // namespace
