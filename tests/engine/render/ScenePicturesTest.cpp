// The pictures a scene file shows, found ahead of building it: in the scene, its templates and
// their skeletons.
#include "engine/render/ScenePictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestUtil.h"
#include "engine/data/DataNode.h"

namespace engine {
namespace {

// Writes templates and a skeleton to a temporary folder, parses a scene that refers to them, and
// compares what ScenePictures::Find collects with the full expected list. The references lead from
// scene to template, and from there to further templates and a skeleton.
TEST(ScenePicturesTest, FindsTheSpritesOfTheSceneItsTemplatesAndSkeletonsOnce) {
    test::TempFolder resources;
    // Icon names Bubble as a template and Bubble names Icon back, so the search has to end on a
    // cycle. The reference to Bubble sits under bubbleTemplate, not under a plain template key.
    resources.File("Prefabs/Icon.json", R"({"name": "Icon", "components": [
        {"type": "SpriteRenderer", "sprite": "Icons/Frame"},
        {"type": "SkeletonAnimation", "skeleton": "Skeletons/Fox"},
        {"type": "Spawner", "bubbleTemplate": "Prefabs/Bubble"}]})");
    resources.File("Prefabs/Bubble.json", R"({"name": "Bubble", "components": [
        {"type": "SpriteRenderer", "sprite": "Icons/Bubble"},
        {"type": "Loop", "template": "Prefabs/Icon"}]})");
    resources.File("Skeletons/Fox.json", R"({"parts": [{"name": "tail", "picture": "Fox/Tail"},
        {"name": "body", "picture": "Fox/Body"}]})");
    // Unparsable on purpose: the scene refers to it, and the other pictures must still be found.
    resources.File("Prefabs/Broken.json", "{ nope");
    std::string error;
    auto scene = JsonDocument::Parse(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "orthographicSize": 15}]},
        {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "Sky/Background"},
                                       {"type": "Star", "starSprite": "Icons/Frame"},
                                       {"type": "Seasonal", "sprite": "Sky/Summer", "fallSprite": "Sky/Fall",
                                        "winterSprite": "Sky/Winter"}],
         "children": [{"name": "Icon", "template": "Prefabs/Icon"},
                      {"name": "Bad", "template": "Prefabs/Broken"},
                      {"name": "Away", "template": "../outside/Secret"},
                      {"name": "Empty", "sprite": ""}]}]})",
                                     "scene", &error);
    // Stops the test here on a parse failure, because the next line dereferences scene.
    ASSERT_TRUE(scene) << error;
    ScenePictures found = ScenePictures::Find(*scene, resources.path());
    EXPECT_EQ(found.cameraSize, 15);
    std::vector<std::string> paths = found.spritePaths;
    // Sorting leaves the order of discovery open, while comparing whole vectors still catches a
    // duplicate: Icons/Frame is named by both the Star component and the Icon template, yet may
    // appear once.
    std::sort(paths.begin(), paths.end());
    // Of a component's several pictures only the one it starts with: it shows one at a time.
    EXPECT_EQ(paths, (std::vector<std::string>{"Fox/Body", "Fox/Tail", "Icons/Bubble", "Icons/Frame", "Sky/Background",
                                               "Sky/Summer"}));
}

}  // namespace
}  // namespace engine
