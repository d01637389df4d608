// Skeletons and particle systems set up from scene data.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::WriteFile;

// Writes small JSON templates into a temporary folder, builds a TestWorld on that folder and
// instantiates them, then looks at the components that come out. The first test follows good
// values past the fields into running behaviour: scaled track time, living particles and trigger
// reports. The second gives values that cannot be used and expects a log line naming the field or
// the path, while the object is still created with its components.
class AnimDataTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture object for each test, so the tests do not share files. The
    // TestWorld is a local of the test body and is gone before TearDown deletes the folder.
    std::filesystem::path content = testing_support::MakeTempDir("grove-anim-data");
    void TearDown() override { std::filesystem::remove_all(content); }
};

TEST_F(AnimDataTest, FieldsBindFromATemplate) {
    WriteFile(content / "resources/Skeletons/Bob.json", R"({
        "parts": [{"name": "a"}],
        "skins": {"red": {}},
        "animations": {"idle": {"duration": 1}, "wave": {"duration": 2}}
    })");
    WriteFile(content / "resources/Props/Cloud.json", R"({
        "name": "Cloud",
        "components": [{"type": "SkeletonAnimation", "skeleton": "Skeletons/Bob", "initialSkin": "red",
                        "initialAnimation": "wave", "loop": false, "timeScale": 2,
                        "sortingLayerName": "Default", "sortingOrder": 7}],
        "children": [
            {"name": "RainArea", "position": [0, -3],
             "components": [{"type": "BoxCollider2D", "size": [6, 1], "isTrigger": true}]},
            {"name": "Rain",
             "components": [{"type": "ParticleSystem", "rateOverTime": 100, "startLifetime": [1.5, 2.5],
                             "startSpeed": 3, "spread": 20, "direction": -90, "gravity": [0, -4],
                             "startColor": "#a0c8ff", "endColor": "#a0c8ff00", "shapeSize": [3, 0],
                             "simulationSpace": "WORLD", "maxParticles": 400, "seed": 12,
                             "triggerColliders": ["Cloud/RainArea"]}]}
        ]
    })");
    TestWorld tw({.contentDir = content});
    Object* cloud = tw->Instantiate(tw->resources().LoadTemplate("Props/Cloud"));
    ASSERT_TRUE(cloud);
    // The streamed message is evaluated only when the check fails, so index 0 is not read from an
    // empty list.
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];

    auto* anim = cloud->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim);
    // "wave" is the second animation in the file, so a fallback to the first one would show here.
    EXPECT_EQ(anim->CurrentAnimationName(0), "wave");
    EXPECT_FALSE(anim->GetCurrent(0)->loop);
    EXPECT_EQ(anim->skinName(), "red");
    EXPECT_EQ(anim->sortingOrder, 7);
    // Half a second at time scale 2 is 1.0 s on the track, half of the 2 s "wave", so the entry
    // has not reached its end.
    tw.Seconds(0.5f);
    EXPECT_NEAR(anim->GetCurrent(0)->trackTime, 1.0f, 0.02f);  // time scale 2

    auto* ps = cloud->Find("Rain")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 1.5f);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 2.5f);
    // A single number in the data fills both ends of the range, where a pair gives min and max.
    EXPECT_FLOAT_EQ(ps->startSpeed.min, 3);
    EXPECT_FLOAT_EQ(ps->startSpeed.max, 3);
    EXPECT_EQ(ps->simulationSpace, ParticleSystem::SimulationSpace::WORLD);
    EXPECT_EQ(ps->maxParticles, 400);
    EXPECT_FLOAT_EQ(ps->endColor.a, 0);
    ASSERT_EQ(ps->triggerColliders.size(), 1u);
    // The path in the data begins with the root's own name, while Find begins below the root. Both
    // must lead to the collider of this instance.
    EXPECT_EQ(ps->triggerColliders[0].get(), cloud->Find("RainArea")->GetComponent<BoxCollider2D>());
    // 100 a second for 0.5 s gives about 50, and none has died yet as the shortest lifetime is 1.5
    // s.
    EXPECT_GT(ps->particleCount(), 30);

    // Listening from here misses nothing. After 0.5 s the oldest particle has fallen at most about
    // 3 * 0.5 + 2 * 0.25 = 2 units, and the top edge of the area is 2.5 units down.
    int entered = 0;
    ps->onParticlesEnteredTrigger.AddListener([&](Collider&, int n) { entered += n; });
    tw.Seconds(1.5f);
    EXPECT_GT(entered, 0);
}

TEST_F(AnimDataTest, BadValuesNameTheField) {
    WriteFile(content / "resources/Props/Bad.json", R"({
        "name": "Bad",
        "components": [{"type": "ParticleSystem", "startLifetime": [1, 2, 3]},
                       {"type": "SkeletonAnimation", "skeleton": "Skeletons/None", "initialAnimation": "idle"}]
    })");
    TestWorld tw({.contentDir = content});
    Object* o = tw->Instantiate(tw->resources().LoadTemplate("Props/Bad"));
    ASSERT_TRUE(o);
    EXPECT_TRUE(tw.HasLine("ParticleSystem.startLifetime"));
    EXPECT_TRUE(tw.HasLine("Skeletons/None"));
    // Frames run with the missing skeleton in place, so the update has to cope with it as well as
    // the loading.
    tw.Frames(2);
    EXPECT_FLOAT_EQ(o->GetComponent<ParticleSystem>()->startLifetime.min, 2);  // the default stays
}

}  // namespace
}  // namespace engine
