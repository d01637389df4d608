// Every shipped scene and template loads, and runs for a while, with no "ERROR: " line.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/data/DataNode.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/input/InputController.h"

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
