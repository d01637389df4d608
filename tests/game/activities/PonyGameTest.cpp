// The summer scene's pony game in the shipped scene: the food zones and the goal see the pony that
// a finger moves (its transform, not physics), and only a pony wholly inside the goal completes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/activities/PonyGame.h"
#include "game/app/SceneCompletionManager.h"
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

}  // namespace
}  // namespace activities_test
