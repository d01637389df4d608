// The rooster of the wood: a tap makes an awake rooster crow and return to idle, a sleeping one
// ignores it; waking sends it 8 units to the right and back, turning at each end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "game/characters/RoosterScript.h"
#include "game/characters/SleepingBehavior.h"
#include "tests/support/TestWorld.h"

namespace {

// The rooster's handlers are called directly, with the sleeping flag set by hand where it matters.
// The skeleton is loaded by name from the content, so the times below depend on its animations.
class RoosterScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        bird = tw->CreateObject("Rooster");
        skeleton = bird->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeleton = "Skeletons/Rooster";
        crow = tw->CreateObject("Crow", bird)->AddComponent<engine::AudioSource>();
        crow->clip = "Sounds/Rooster/Crow";
        snore = tw->CreateObject("Snore", bird)->AddComponent<engine::AudioSource>();
        snore->clip = "Sounds/Rooster/Snore";
        sleep = bird->AddComponent<game::SleepingBehavior>();
        rooster = bird->AddComponent<game::RoosterScript>();
        rooster->roosterSound = crow;
        rooster->snoringSound = snore;
        tw.Frames(1);
    }
    std::string Track0() {
        engine::TrackEntry* t = skeleton->GetCurrent(0);
        // An empty track reads as an empty string, so a missing animation fails a comparison and
        // does not dereference null.
        return t ? std::string(t->animationName()) : "";
    }
    testing_support::TestWorld tw;
    engine::Object* bird = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::AudioSource* crow = nullptr;
    engine::AudioSource* snore = nullptr;
    game::SleepingBehavior* sleep = nullptr;
    game::RoosterScript* rooster = nullptr;
};

// The tap is tried asleep, then as a touch that is no tap, then properly; the first two must leave
// the crow silent for the third to prove anything.
TEST_F(RoosterScriptTest, CrowsOnlyWhenAwakeAndIdlesHalfASecondLater) {
    sleep->isSleeping = true;
    rooster->OnTouchUp(true);
    EXPECT_FALSE(crow->IsPlaying());
    sleep->isSleeping = false;
    rooster->OnTouchUp(false);
    EXPECT_FALSE(crow->IsPlaying()) << "not a tap";
    rooster->OnTouchUp(true);
    EXPECT_TRUE(crow->IsPlaying());
    EXPECT_EQ(Track0(), "reaction_tap");
    // Just past the half second after which idle has to be back.
    tw.Seconds(0.55f);
    EXPECT_EQ(Track0(), "idle");
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(RoosterScriptTest, WakingRunsOffToTheRightTurnsAndComesBack) {
    rooster->OnSleep();
    EXPECT_TRUE(snore->IsPlaying());
    EXPECT_EQ(Track0(), "sleeping_begin");
    // The opening animation must have handed over to the loop by now.
    tw.Seconds(1.05f);
    EXPECT_EQ(Track0(), "sleeping_loop");

    rooster->OnWakeUp();
    EXPECT_FALSE(snore->IsPlaying());
    EXPECT_TRUE(crow->IsPlaying());
    EXPECT_EQ(Track0(), "running");
    // The checks fall at 2.0, 2.55, 4.25 and 4.75 s after waking, each of the last three 0.05 s
    // past the moment its message names.
    tw.Seconds(2.0f);
    EXPECT_NEAR(bird->position().x, 8, 0.15f);
    // Facing is the sign of the x scale, which must not flip before the outward run is over.
    EXPECT_GT(bird->localScale().x, 0) << "still facing its first way";
    tw.Seconds(0.55f);
    EXPECT_NEAR(bird->localScale().x, -1, 0.01f) << "turned round by 2.5 s";
    tw.Seconds(1.7f);
    EXPECT_NEAR(bird->position().x, 0, 0.15f) << "back by 4.2 s";
    tw.Seconds(0.5f);
    EXPECT_NEAR(bird->localScale().x, 1, 0.01f) << "facing its first way by 4.7 s";
    EXPECT_EQ(Track0(), "idle");
}

}  // namespace
