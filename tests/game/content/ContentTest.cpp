// Every shipped scene and template loads, and runs for a while, with no "ERROR: " line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "TestWorld.h"
#include "engine/data/DataNode.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/ApplicationSetupScript.h"
#include "game/input/InputController.h"
#include "game/props/GroundBehavior.h"
#include "game/world/SeasonDress.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldSeason.h"

namespace {

using testing_support::TestWorld;

struct ContentTest : ::testing::Test {
    void SetUp() override { game::InputController::ResetForTests(); }
    void TearDown() override { game::InputController::ResetForTests(); }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// Scenes that bring their own world services (the start scene, developer scenes) stand alone;
// every other scene is reached after the start scene, as in the app.
bool StandsAlone(TestWorld& tw, const std::string& scene) {
    std::string error;
    auto doc = engine::JsonDocument::Load(tw->resources().ScenePath(scene), &error);
    return doc && engine::DataNode::Root(*doc).Dump().find("\"Global\"") != std::string::npos;
}

TEST_F(ContentTest, EverySceneOfTheBuildLoadsAndRunsWithoutErrors) {
    TestWorld probe;
    auto scenes = probe->resources().project().scenes;
    ASSERT_FALSE(scenes.empty());
    for (const auto& name : scenes) {
        SCOPED_TRACE(name);
        game::InputController::ResetForTests();
        TestWorld tw;
        if (!StandsAlone(tw, name)) {
            ASSERT_TRUE(tw->scenes().LoadScene(scenes.front()));
            tw.Frames(1);
        }
        ASSERT_TRUE(tw->scenes().LoadScene(name));
        tw.Seconds(2);
        EXPECT_TRUE(tw.ErrorLines().empty()) << Joined(tw.ErrorLines());
    }
}

// The scenes that keep the world's season are dressed for each one: every dressed picture of the
// season is a picture that exists, none shows its summer picture in winter, and the ground takes
// the season's tint.
TEST_F(ContentTest, EveryScenesSeasonShowsItsOwnPicturesAndGroundTint) {
    const char* scenes[] = {"TreeFriendScene",  "SummerActivityScene",        "WormActivityScene",
                            "WaterActivityScene", "ForestHarvestActivityScene", "ShyFlyScene",
                            "RoosterActivityScene", "NightActivityScene",     "ForestScene"};
    using game::Season;
    for (const char* name : scenes) {
        for (Season season : {Season::SPRING, Season::SUMMER, Season::FALL, Season::WINTER}) {
            SCOPED_TRACE(std::string(name) + " in season " + std::to_string(static_cast<int>(season)));
            game::InputController::ResetForTests();
            game::ApplicationSetupScript::firstSeason = season;
            TestWorld tw;
            ASSERT_TRUE(tw->scenes().LoadScene(tw->resources().project().scenes.front()));
            tw.Frames(1);
            ASSERT_TRUE(tw->scenes().LoadScene(name));
            tw.Seconds(7);  // past the transition a scene plays when it changes the season
            auto* worldSeason = tw->FindObjectOfType<game::WorldSeason>();
            ASSERT_TRUE(worldSeason);
            const Season now = worldSeason->GetSeason();  // the worm's and the pond's winter is spring
            int dressed = 0;
            for (auto* dress : tw->FindObjectsOfType<game::SeasonDress>()) {
                auto* sprite = dress->GetComponent<engine::SpriteRenderer>();
                if (!sprite) continue;
                ++dressed;
                EXPECT_EQ(dress->dressedSeason(), now) << dress->object().path();
                EXPECT_FALSE(tw->resources().Find(sprite->sprite, {".svg", ".json"}).empty())
                    << dress->object().path() << ": " << sprite->sprite;
                if (now == Season::WINTER && dress->object().name() != "Pond") {
                    EXPECT_NE(sprite->sprite.find("Winter"), std::string::npos)
                        << dress->object().path() << " shows " << sprite->sprite << " in winter";
                }
            }
            EXPECT_GE(dressed, name == std::string("ForestScene") ? 1 : 3);
            EXPECT_NE(tw->FindObjectOfType<game::GroundBehavior>(), nullptr);
            EXPECT_TRUE(tw.ErrorLines().empty()) << Joined(tw.ErrorLines());
        }
    }
    game::ApplicationSetupScript::firstSeason = Season::SUMMER;
}

// The moon of the activity scenes' sky stands in the view all night, above the trees and below
// the top edge (the view is 30 units high about y = 0), and is hidden below the hills by day.
TEST_F(ContentTest, TheMoonStaysInViewAllNightAndHidesByDay) {
    for (const char* name : {"ForestScene", "TreeFriendScene", "NightActivityScene"}) {
        SCOPED_TRACE(name);
        game::InputController::ResetForTests();
        TestWorld tw;
        ASSERT_TRUE(tw->scenes().LoadScene(tw->resources().project().scenes.front()));
        tw.Frames(1);
        ASSERT_TRUE(tw->scenes().LoadScene(name));
        tw.Frames(2);
        auto* clock = tw->FindObjectOfType<game::WorldTime>();
        engine::Object* moon = tw->Find("Sky/MoonOrbit/Moon");
        ASSERT_TRUE(clock && moon);
        clock->SetClockSpeed(0);
        const float radius = 1.9f;  // the moon's face
        for (int hour : {21, 22, 23, 0, 1, 2, 3}) {  // it sets from 04:00
            clock->SetTime(game::Clock(hour, 0, 0, 0.0, hour < 12 ? 1 : 0));
            tw.Frames(2);
            const float y = moon->position().y;
            EXPECT_LE(y + radius, 15.0f) << hour << ":00, cut by the top edge";
            EXPECT_GE(y, 5.0f) << hour << ":00, low behind the trees";
            EXPECT_LE(std::abs(moon->position().x), 22.0f) << hour << ":00, out at the side";
        }
        clock->SetTime(game::Clock(12, 0, 0, 0.0, 1));
        tw.Frames(2);
        EXPECT_LT(moon->position().y, -4.0f) << "the moon by day";
    }
}

// A template is a JSON object describing an object: it has components or children.
bool LooksLikeTemplate(const std::filesystem::path& file) {
    std::string error;
    auto doc = engine::JsonDocument::Load(file, &error);
    if (!doc) return false;
    engine::DataNode root = engine::DataNode::Root(*doc);
    return root.IsObject() && (root.Has("components") || root.Has("children")) && !root.Has("objects");
}

TEST_F(ContentTest, EveryTemplateInstantiatesWithoutErrors) {
    TestWorld tw;
    auto resources = tw->resources().contentDir() / "resources";
    int count = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".json" || !LooksLikeTemplate(entry.path())) continue;
        auto rel = std::filesystem::relative(entry.path(), resources).replace_extension("").generic_string();
        SCOPED_TRACE(rel);
        tw.ClearLines();
        engine::Template t = tw->resources().LoadTemplate(rel);
        engine::Object* o = tw->Instantiate(t);
        EXPECT_TRUE(o);
        EXPECT_TRUE(tw.ErrorLines().empty()) << Joined(tw.ErrorLines());
        if (o) tw->Destroy(o);
        tw.Frames(1);
        ++count;
    }
    EXPECT_GT(count, 0);
}

}  // namespace
