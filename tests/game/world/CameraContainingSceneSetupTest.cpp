// The scene setup and its lookups: the scene's config gathered from the camera and the wander
// areas, the clock's observers reloaded, and empty lookups where a scene has no config.
#include <gtest/gtest.h>

#include "engine/world/World.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/world/ITimeObserver.h"
#include "game/world/WorldTime.h"
#include "tests/game/input/InputTestRig.h"

using game::CameraContainingSceneSetup;
using namespace input_test;

namespace {

// Counts deliveries and ignores the time that came with them, so a test can tell one update from
// none or from two.
class TimeWatcher : public engine::Component, public game::ITimeObserver {
public:
    int calls = 0;
    void OnTimeUpdated(game::Clock) override { ++calls; }
};

// Stands in for the completion manager in the lookup's seam.
class FakeCompletionManager : public engine::Component {};

class SceneSetupTest : public InputTest {};

TEST_F(SceneSetupTest, GathersTheConfigAndReloadsTheClocksObservers) {
    MakeRig();
    auto* clock = tw->CreateObject("World")->AddComponent<game::WorldTime>();
    // The watcher is created only after this frame, so the clock can't have met it on its own
    // start.
    tw.Frames(1);  // the clock starts with an empty scene
    auto* watcher = tw->CreateObject("Sky")->AddComponent<TimeWatcher>();
    engine::Object* fly = tw->CreateObject("FlyWanderArea");
    // Both wander areas have to exist before the setup component is added, because it gathers them
    // during AddComponent. The next test leaves them out and gets its errors with no frame run.
    engine::Object* walk = tw->CreateObject("WalkWanderArea");

    engine::Object* configObject = tw->CreateObject("SceneConfig");
    configObject->SetTag("SceneConfig");
    // Sits on the same object as the setup, which is where GetSceneCompletionManager is expected
    // to find it.
    auto* manager = configObject->AddComponent<FakeCompletionManager>();
    auto* setup = configObject->AddComponent<CameraContainingSceneSetup>();
    EXPECT_TRUE(tw.ErrorLines().empty());
    // The test never calls for a reload itself, so a count of one shows that adding the setup made
    // the clock look for its observers again.
    EXPECT_EQ(clock->observers().size(), 1u);
    tw.Frames(1);
    EXPECT_EQ(watcher->calls, 1);

    const game::CameraContainingSceneConfig* config = CameraContainingSceneSetup::FindConfig(tw.world());
    // Asserted rather than expected, since the lines below dereference config and a failed lookup
    // returns null.
    ASSERT_EQ(config, &setup->GetConfig());
    EXPECT_EQ(config->sceneBounds.get(), bounds);
    EXPECT_EQ(config->defaultFlyingArea.get(), fly);
    EXPECT_EQ(config->defaultWalkingArea.get(), walk);
    // A clone is a new config that still refers to the same scene objects.
    game::CameraContainingSceneConfig copy = config->Clone();
    EXPECT_EQ(copy.sceneBounds.get(), bounds);
    EXPECT_EQ(CameraContainingSceneSetup::GetSceneCompletionManager<FakeCompletionManager>(tw.world()),
              manager);
}

TEST_F(SceneSetupTest, MissingWanderAreasAreErrorsAndSetupGoesOn) {
    MakeRig();
    engine::Object* configObject = tw->CreateObject("SceneConfig");
    configObject->SetTag("SceneConfig");
    auto* setup = configObject->AddComponent<CameraContainingSceneSetup>();
    // The whole list is compared, so the order counts too: flying before walking, and no third
    // error.
    EXPECT_EQ(tw.ErrorLines(), (std::vector<std::string>{"ERROR: Default flying area not specified!",
                                                         "ERROR: Default walking area not specified!"}));
    // The bounds are filled in although both areas are missing, so one failed lookup doesn't cut
    // the gathering short.
    EXPECT_EQ(setup->config.sceneBounds.get(), bounds);
    // Here the config object exists but carries no completion manager. The test below covers the
    // other way to null, where there is no config object at all.
    EXPECT_EQ(CameraContainingSceneSetup::GetSceneCompletionManager<FakeCompletionManager>(tw.world()),
              nullptr);
}

TEST_F(SceneSetupTest, LookupsWithoutASceneConfigAreEmpty) {
    EXPECT_EQ(CameraContainingSceneSetup::FindConfig(tw.world()), nullptr);
    EXPECT_EQ(CameraContainingSceneSetup::GetSceneCompletionManager<FakeCompletionManager>(tw.world()),
              nullptr);
}

}  // namespace
