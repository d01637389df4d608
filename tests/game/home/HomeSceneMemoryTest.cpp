// The memory of shown icons on its own: candidates, the restart of a full cycle, and a request
// for more icons than there are scenes.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/data/SceneManager.h"
#include "engine/world/World.h"
#include "game/home/HomeSceneMemory.h"

using game::HomeSceneMemory;
using game::IconType;

namespace {

// Each test works on one memory component placed by hand in an otherwise bare world: it stores
// screens with SetLatestShuffle and reads back what GetIconsNotYetShuffled still offers. The frame
// in the constructor lets the component start before it is used, and the tag is what the scene
// load test finds it by.
struct HomeSceneMemoryTest : ::testing::Test {
    testing_support::TestWorld tw;
    HomeSceneMemory* memory = nullptr;
    HomeSceneMemoryTest() {
        engine::Object* o = tw->CreateObject("HomeSceneMemory");
        o->SetTag(HomeSceneMemory::kTag);
        memory = o->AddComponent<HomeSceneMemory>();
        tw.Frames(1);
    }
    // Turns plain numbers into icon types. Results are compared as vectors, so the order counts as
    // well as the content.
    static std::vector<IconType> Types(std::initializer_list<int> values) {
        std::vector<IconType> out;
        for (int v : values) out.push_back(static_cast<IconType>(v));
        return out;
    }
};

TEST_F(HomeSceneMemoryTest, CandidatesAreTheActivitiesNotShownInOrder) {
    // The argument is the number of icons needed, not a limit: asking for 3 gives all twelve
    // candidates.
    EXPECT_EQ(memory->GetIconsNotYetShuffled(3).size(), 12u);
    memory->SetLatestShuffle(Types({4, 0, 9}));
    EXPECT_EQ(memory->GetIconsNotYetShuffled(3), Types({1, 2, 3, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(memory->ShuffledItems(), Types({4, 0, 9}));
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(HomeSceneMemoryTest, AScreenThatCompletesTheCycleRestartsItHoldingOnlyThatScreen) {
    memory->SetLatestShuffle(Types({0, 1, 2}));
    memory->SetLatestShuffle(Types({3, 4, 5}));
    memory->SetLatestShuffle(Types({6, 7, 8}));
    // Three candidates are left and three are asked for, which is just enough, so nothing restarts
    // yet.
    EXPECT_EQ(memory->GetIconsNotYetShuffled(3), Types({9, 10, 11}));
    memory->SetLatestShuffle(Types({11, 9, 10}));
    EXPECT_TRUE(tw.HasLine("HOME SCENE: Restarting shuffle. All items shuffled."));
    EXPECT_EQ(memory->ShuffledItems(), Types({11, 9, 10}));
    EXPECT_EQ(memory->GetIconsNotYetShuffled(3), Types({0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(HomeSceneMemoryTest, TooFewCandidatesRestartTheMemoryWithAnError) {
    memory->totalNumberOfScenes = 100;  // no restart when a screen is stored
    memory->SetLatestShuffle(Types({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Ten shown icons leave two candidates, fewer than the three needed, so this call empties the
    // memory and offers all twelve again. Asking can therefore change what is stored.
    EXPECT_EQ(memory->GetIconsNotYetShuffled(3).size(), 12u);
    EXPECT_TRUE(tw.HasLine("ERROR: Ran out of shufflable icon types. Clearing all."));
    EXPECT_TRUE(memory->ShuffledItems().empty());
}

TEST_F(HomeSceneMemoryTest, AskingForMoreThanTwelveGivesAllTwelveInsteadOfLoopingForEver) {
    // Even an empty memory cannot offer 13, so one restart with one error has to be enough, and a
    // caller may get fewer than it asked for.
    EXPECT_EQ(memory->GetIconsNotYetShuffled(13).size(), 12u);
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
}

TEST_F(HomeSceneMemoryTest, ItSurvivesSceneLoads) {
    memory->SetLatestShuffle(Types({5}));
    tw->scenes().LoadScene("MainMenu");
    tw.Frames(1);
    // The object is searched by tag after the load instead of through the old pointer, so the test
    // also shows that it can still be found.
    engine::Object* o = tw->FindWithTag(HomeSceneMemory::kTag);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<HomeSceneMemory>()->ShuffledItems(), Types({5}));
}

}  // namespace
