// The pond's fish: swimming to and fro, jumping when free, going for a fly and eating it after
// its leap, and the numbers it shows.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSkeleton.h"
#include "TestWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/FishBehavior.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/characters/SmallFlyScript.h"
#include "game/props/PondScript.h"
#include "game/props/WaterSurface.h"
#include "game/props/WaterSurfaceRenderer.h"

using game::FishBehavior;

namespace {

// A pond with its water and one fish, started and ready to swim. Times in the tests count from
// about one frame after the fish was made.
class FishTest : public ::testing::Test {
protected:
    FishTest() {
        pond = tw->CreateObject("Pond")->AddComponent<game::PondScript>();
        engine::Object* water = tw->CreateObject("Water", &pond->object());
        water->AddComponent<engine::MeshFilter>();
        water->AddComponent<engine::MeshRenderer>();
        surface = water->AddComponent<game::WaterSurface>();
        surface->width = 20;
        surface->height = 2;
        // Twenty particles over a width of 20 make about one per unit, which lets a test find the
        // particle near a given x.
        surface->numberOfParticles = 20;
        water->AddComponent<game::WaterSurfaceRenderer>();
        pond->waterObject = water;
        engine::Object* f = tw->CreateObject("Fish", &pond->object());
        anim = testing_support::AddTestSkeleton(*f, {"idle_lookaround", "jump", "round_trip"}, 1.1f);
        fish = f->AddComponent<FishBehavior>();
        // Set before the first frame, together with the sizes above, so that everything starts
        // from a complete pond.
        fish->floatingIndicatorTemplate = tw->resources().LoadTemplate("Characters/FloatingMoodIndicator");
        tw.Frames(1);
    }
    // Hangs a fly at height 4 and runs one frame before returning it. That frame also moves the
    // fish on, so a call in the middle of a test costs it 1/60 s.
    game::SmallFlyScript* Fly(float x) {
        engine::Object* o = tw->CreateObject("Fly");
        o->SetPosition({x, 4, 0});
        auto* fly = o->AddComponent<game::SmallFlyScript>();
        tw.Frames(1);
        return fly;
    }
    int Indicators() { return static_cast<int>(tw->FindObjectsOfType<game::FloatingMoodIndicator>().size()); }

    testing_support::TestWorld tw;
    game::PondScript* pond = nullptr;
    game::WaterSurface* surface = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
    FishBehavior* fish = nullptr;
};

TEST_F(FishTest, SwimsToEachSideFacingItsWayEveryFourAndAHalfSeconds) {
    EXPECT_EQ(anim->CurrentAnimationName(1), "idle_lookaround");
    // The swim takes about 4 s and the rest about half a second. The first check falls at 4.05 s
    // and the second at 8.6 s, just after the second swim ends at 8.5 s.
    tw.Seconds(4.05f);
    EXPECT_NEAR(fish->object().position().x, 5, 0.01f);
    EXPECT_GT(fish->object().localScale().x, 0);
    tw.Seconds(0.5f);  // rests, then back the other way
    tw.Seconds(4.05f);
    EXPECT_NEAR(fish->object().position().x, -5, 0.01f);
    // The sign of the x scale is the way the fish faces: positive to the right, negative to the
    // left.
    EXPECT_LT(fish->object().localScale().x, 0);
}

TEST_F(FishTest, GoesForATappedFlyLeapsSplashesAndEatsItAfterTheLeap) {
    game::SmallFlyScript* fly = Fly(3);
    fish->OnEatTarget(*fly);
    fish->OnEatTarget(*Fly(-4));  // busy: ignored
    // The count rises when the target is accepted, long before the fly is eaten. It also shows
    // that the second fly was refused and not queued.
    EXPECT_EQ(fish->eatenCount, 1);
    EXPECT_FALSE(fish->isIdle);
    tw.Seconds(0.52f);
    EXPECT_NEAR(fish->object().position().x, 3, 0.01f) << "under the fly after half a second";
    EXPECT_TRUE(fish->IsJumping());
    EXPECT_EQ(anim->CurrentAnimationName(2), "jump");
    // About 0.64 s into the leap: the splash comes before the bite, so the water already moves
    // while the fly is still whole.
    tw.Seconds(0.62f);
    EXPECT_FALSE(fly->IsEaten);
    // The fly is at x = 3, which is 13 units from the left edge at -10, so particle 13 is the one
    // near the landing.
    EXPECT_NE(surface->particles[13].velocity, 0) << "the pond splashed where the fish came down";
    tw.Seconds(0.1f);
    EXPECT_TRUE(fly->IsEaten);
    EXPECT_TRUE(fish->isIdle);
    EXPECT_EQ(Indicators(), 1) << "its count floats up";
    // The fish is idle again, so being busy can't be what refuses this fly; its being eaten must.
    fish->OnEatTarget(*fly);  // already eaten: nothing
    EXPECT_EQ(fish->eatenCount, 1);
}

TEST_F(FishTest, JumpsOnlyWhenFreeAndATapOnAJumpingFishDoesNothing) {
    fish->OnEatTarget(*Fly(2));
    fish->Jump();
    EXPECT_FALSE(fish->IsJumping()) << "going for a fly: the pond's jump is refused";
    // Covers the half second of approach and the whole leap, after which the fish is free and the
    // same call is accepted.
    tw.Seconds(1.3f);
    fish->Jump();
    EXPECT_TRUE(fish->IsJumping());
    fish->OnTouchUp(true);
    // A tap that got through would have replaced the animation on this track with "round_trip", as
    // it does once the fish is down.
    EXPECT_EQ(anim->CurrentAnimationName(2), "jump");
    tw.Seconds(1.2f);
    EXPECT_FALSE(fish->IsJumping());
    fish->OnTouchUp(true);
    EXPECT_EQ(anim->CurrentAnimationName(2), "round_trip");
}

TEST_F(FishTest, NumbersOneToTenThenHearts) {
    for (int i = 1; i <= 11; ++i) {
        fish->OnEatTarget(*Fly(0));
        // Each meal must be over before the next fly is offered. A fish still busy would refuse
        // it, and the count would fall behind i.
        tw.Seconds(1.3f);
        EXPECT_EQ(fish->eatenCount, i);
    }
    // The eleventh meal takes the count past ten. The test checks the count and the log, not which
    // picture floats up.
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

}  // namespace
