// The summer scene's pony game in the shipped scene: the food zones and the goal see the pony that
// a finger moves (its transform, not physics), only a pony wholly inside the goal completes, and
// the rain cloud's shower makes an idle pony under it happy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/activities/PonyGame.h"
#include "game/app/SceneCompletionManager.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/characters/PonyBehavior.h"
#include "game/world/WeatherCloudBehavior.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

class PonyGameTest : public ActivityWorld {
protected:
    void SetUp() override {
        Open("SummerActivityScene");
        pony = tw->Find("Pony");
        ASSERT_NE(pony, nullptr);
        game = tw->FindObjectOfType<game::PonyGame>();
        ASSERT_NE(game, nullptr);
    }
    engine::Bounds BoundsOf(const std::string& path) {
        engine::Object* o = tw->Find(path);
        auto* box = o ? o->GetComponent<engine::BoxCollider2D>() : nullptr;
        return box ? box->bounds() : engine::Bounds{};
    }
    // Puts the pony's collider centre at a point (the pony's pivot is at its feet).
    void PlacePonyAt(engine::Vec2 centre) {
        const engine::Bounds own = BoundsOf("Pony");
        const engine::Vec3 p = pony->position();
        pony->SetPosition({p.x + centre.x - own.center.x, p.y + centre.y - own.center.y, p.z});
    }
    bool Completed() {
        auto* manager = completion();
        return manager && manager->completionOverlay;
    }

    engine::Object* pony = nullptr;
    game::PonyGame* game = nullptr;
};

TEST_F(PonyGameTest, FoodZonesSeeThePonyMovedByItsTransform) {
    Frames(3);
    EXPECT_FALSE(tw.HasLine("PONY ENTERED")) << "the pony starts outside every zone";
    PlacePonyAt(BoundsOf("PonyGame/CarrotZone").center.xy());
    Frames(3);
    EXPECT_TRUE(tw.HasLine("PONY ENTERED CARROT ZONE"));
    PlacePonyAt(BoundsOf("PonyGame/RaspberryZone").center.xy());
    Frames(3);
    EXPECT_TRUE(tw.HasLine("PONY ENTERED RASPBERRY ZONE"));
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(PonyGameTest, OnlyAPonyWhollyInsideTheGoalCompletesOnce) {
    const engine::Bounds goal = BoundsOf("PonyGame/Goal");
    const engine::Bounds own = BoundsOf("Pony");
    // Half out on the left of the goal.
    PlacePonyAt({goal.min().x, goal.center.y});
    Frames(9);
    EXPECT_FALSE(Completed()) << "touching the goal partly";
    EXPECT_FALSE(game->completionTriggered);

    PlacePonyAt({goal.min().x + own.size.x * 0.5f + 0.1f, goal.center.y});
    int frames = 0;
    while (!Completed() && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(Completed());
    EXPECT_LE(frames, 4) << "the goal is looked at every third frame";
    auto* sound = tw->Find("PonyGame")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(sound->IsPlaying());

    sound->Stop();
    PlacePonyAt({goal.min().x - own.size.x, goal.center.y});
    Frames(6);
    PlacePonyAt(goal.center.xy());
    Frames(9);
    EXPECT_FALSE(sound->IsPlaying()) << "it fires once";
    Seconds(3);
    EXPECT_EQ(CountRoots(completion()->completionOverlay->name()), 1);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(PonyGameTest, ARainingCloudOverTheMeadowMakesAnIdlePonyUnderItHappy) {
    using State = game::PonyBehavior::State;
    auto* behavior = pony->GetComponent<game::PonyBehavior>();
    engine::Object* cloudObject = tw->Find("RainCloud");
    ASSERT_NE(cloudObject, nullptr);
    auto* cloud = cloudObject->GetComponent<game::WeatherCloudBehavior>();
    const engine::Bounds rain = BoundsOf("RainCloud/RainAreaTrigger");
    const auto hearts = [&] { return tw->FindObjectsOfType<game::FloatingMoodIndicator>().size(); };

    // A finger on the meadow pushed a little ahead leads the pony until it stands under the cloud.
    const engine::Vec2 finger = ScreenOf({pony->position().x, -12});
    tw->input().TouchDown(1, finger);
    Frames(1);
    tw->input().TouchMove(1, finger + engine::Vec2{camera()->pixelWidth() * 0.1f, 0});
    for (int f = 0; f < 600 && BoundsOf("Pony").center.x < rain.center.x; ++f) Frames(1);
    tw->input().TouchUp(1, finger);
    Frames(2);
    ASSERT_GE(BoundsOf("Pony").center.x, rain.center.x);
    ASSERT_LT(BoundsOf("Pony").min().x, rain.max().x) << "it stands in the rain area";
    EXPECT_EQ(behavior->CurrentState(), State::IDLE);
    Seconds(1);
    EXPECT_EQ(behavior->CurrentState(), State::IDLE) << "a dry cloud leaves it be";

    const size_t before = hearts();
    TapWorld(cloudObject->position().xy());
    ASSERT_TRUE(cloud->IsRaining());
    Frames(3);
    EXPECT_EQ(behavior->CurrentState(), State::REACTION_HAPPY_2);
    EXPECT_TRUE(pony->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(hearts(), before + 1);

    // While the shower lasts it is happy again each time its reaction has ended.
    int reactions = 1;
    State last = behavior->CurrentState();
    for (int f = 0; f < 8 * 60; ++f) {
        Frames(1);
        if (behavior->CurrentState() == State::REACTION_HAPPY_2 && last != State::REACTION_HAPPY_2)
            ++reactions;
        last = behavior->CurrentState();
    }
    EXPECT_GE(reactions, 2);

    TapWorld(cloudObject->position().xy());
    ASSERT_FALSE(cloud->IsRaining());
    Seconds(5);
    EXPECT_EQ(behavior->CurrentState(), State::IDLE) << "the shower is over";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace activities_test
