// Shared by the home and completion tests: a copy of the shipped content whose twelve activity
// scenes are plain stand-ins (a panning camera, a bounded background and the scene config with
// its completion manager), and a world started like the app but without the intro, so a test
// can open the home scene at once and follow the road of one tap.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "TestWorld.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/IconType.h"
#include "game/app/SavedGame.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/app/StoredKeys.h"
#include "game/input/InputController.h"
#include "game/util/FindService.h"
#include "game/util/ListExtensions.h"

namespace home_test {

// Extra templates the tests use, written into the content copy next to the shipped ones.
inline void WriteTestTemplates(const std::filesystem::path& resources) {
    using testing_support::WriteFile;
    // Five renderers given out of order (the mask among them), to see the re-numbering.
    WriteFile(resources / "TestIcons/FiveRenderers.json", R"({
      "name": "FiveRenderers",
      "children": [
        {"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "Stars/RewardStar", "sortingLayerName": "Overlay", "sortingOrder": 7}]},
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Stars/RewardStar", "sortingLayerName": "Overlay", "sortingOrder": -3}]},
        {"name": "Mask", "tag": "HomeSceneIconSpriteMask",
         "components": [{"type": "SpriteMask", "sprite": "HomeScenePrefabs/IconMaskShape", "sortingLayerName": "Overlay", "sortingOrder": 2}]},
        {"name": "D", "components": [{"type": "SpriteRenderer", "sprite": "Stars/RewardStar", "sortingLayerName": "Overlay", "sortingOrder": 40}]},
        {"name": "B", "children": [
          {"name": "B1", "components": [{"type": "SpriteRenderer", "sprite": "Stars/RewardStar", "sortingLayerName": "Overlay", "sortingOrder": 0}]}]}
      ]})");
    // A mask on a grandchild does not count: only direct children are looked at.
    WriteFile(resources / "TestIcons/NoMask.json", R"({
      "name": "NoMask",
      "children": [
        {"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "Stars/RewardStar", "sortingLayerName": "Overlay", "sortingOrder": 3}]},
        {"name": "Deep", "children": [{"name": "Mask", "tag": "HomeSceneIconSpriteMask",
          "components": [{"type": "SpriteMask", "sprite": "HomeScenePrefabs/IconMaskShape", "sortingLayerName": "Overlay"}]}]}
      ]})");
}

// A stand-in activity scene for the road tests: a camera that pans over a wide meadow with a way
// home on it, the scene config, and (but in the forest, which has no completion) a "Done" button
// whose tap completes the scene, for a stand-in player to press.
inline std::string StandInScene(game::IconType type) {
    std::string scene = R"({
      "comment": "Stand-in activity scene for the tests.",
      "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 15}, {"type": "InputController"},
                        {"type": "CameraPanController"}, {"type": "SceneBounds", "boundToObject": "Background"}],
         "children": [{"template": "HomeScenePrefabs/SceneIcon", "name": "HomeButton", "position": [-20, 11, 10],
                       "components": [{"type": "HomeSceneAnimatedIcon", "iconType": "HOME_SCENE", "changeSceneBySelf": true}]}]},
        {"name": "Background", "scale": 5,
         "components": [{"type": "SpriteRenderer", "sprite": "MainMenu/Background", "sortingLayerName": "Background"}]},
        {"name": "SceneConfig", "tag": "SceneConfig",
         "components": [{"type": "CameraContainingSceneSetup", "disableWanderAreas": true},
                        {"type": "SceneCompletionManager", "completionOverlayTemplate": "HomeScenePrefabs/CompletionOverlay"}]})";
    if (type != game::IconType::FOREST_SCENE)
        scene += R"(,
        {"name": "Done", "components": [{"type": "BoxCollider2D", "size": [6, 6]},
          {"type": "TappableObject", "onTapped": [{"target": "SceneConfig", "component": "SceneCompletionManager",
            "method": "OnSceneCompletion", "argument": ")" + game::IconTypes::Name(type) + R"("}]}]})";
    return scene + "\n      ]}";
}

// Made once per test program and removed when it ends.
class RoadContent {
public:
    static const std::filesystem::path& Dir() {
        static RoadContent content;
        return content.dir_;
    }

private:
    RoadContent() {
        dir_ = testing_support::MakeTempDir("grove-road-content");
        std::filesystem::copy(
            GROVE_CONTENT_DIR, dir_,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        nlohmann::json project;
        {
            std::ifstream in(dir_ / "project.json");
            project = nlohmann::json::parse(in, nullptr, true, true);
        }
        for (int i = 0; i < game::IconTypes::kActivitySceneCount; ++i) {
            const std::string name = game::IconTypes::SceneName(static_cast<game::IconType>(i));
            testing_support::WriteFile(dir_ / "scenes" / (name + ".json"), StandInScene(static_cast<game::IconType>(i)));
            bool listed = false;
            for (auto& s : project["scenes"]) listed = listed || s == name;
            if (!listed) project["scenes"].push_back(name);
        }
        testing_support::WriteFile(dir_ / "project.json", project.dump(2));
        WriteTestTemplates(dir_ / "resources");
    }
    ~RoadContent() { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// Blocks (in real time) until a background read is done, so that loads are instant in game time.
inline void WaitForRead(const std::shared_ptr<engine::SceneLoadOperation>& op) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (op && op->progress() < 0.9f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}
inline void WaitForReads(engine::World& world) {
    for (auto* manager : world.FindObjectsOfType<game::SceneChangeManager>())
        for (auto& op : manager->loadOperations()) WaitForRead(op);
}

// Resets what one World leaves behind in the process, and starts the game's persistent world
// object (the start scene without its intro).
class HomeTest : public ::testing::Test {
protected:
    HomeTest() : HomeTest(testing_support::TestWorldOptions{}) {}
    explicit HomeTest(testing_support::TestWorldOptions options) : tw(WithRoadContent(std::move(options))) {
        game::InputController::ResetForTests();
        game::ListExtensions::Seed(7);
        EXPECT_TRUE(tw->scenes().LoadScene("InitScene"));
        // Off before its start: the intro's held load of the menu would queue ahead of every later load.
        if (engine::Object* intro = tw->Find("Intro")) {
            intro->SetActive(false);
            tw->Destroy(intro);
        }
        tw.Frames(1);
    }
    ~HomeTest() override { game::InputController::ResetForTests(); }

    static testing_support::TestWorldOptions WithRoadContent(testing_support::TestWorldOptions o) {
        if (o.contentDir.empty()) o.contentDir = RoadContent::Dir();
        return o;
    }

    // Frames of 1/60 s with instant background loads.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            WaitForReads(tw.world());
            tw.Frames(1);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Runs frames until pred holds (at most maxSeconds); the frames it took, or -1.
    template <class Pred>
    int FramesUntil(Pred pred, float maxSeconds) {
        const int limit = static_cast<int>(maxSeconds * 60);
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (pred()) return f;
        }
        return -1;
    }

    void SetStars(int stars) {
        game::SavedGame record = game::FindService<game::SavedGameState>(tw.world())->savedGame();
        record.rewardStarCount = stars;
        game::FindService<game::SavedGameState>(tw.world())->SaveGame(record);
    }
    game::SavedGame Saved() { return game::FindService<game::SavedGameState>(tw.world())->savedGame(); }
    void SetReward(bool reward) {
        tw->settings().SetInt(game::StoredKeys::REWARD_AFTER_SCENE, reward ? 1 : 0);
    }

    engine::Camera* MainCamera() { return engine::Camera::main(tw.world()); }
    engine::Vec2 ScreenOf(engine::Vec3 world) { return MainCamera()->WorldToScreenPoint(world).xy(); }
    // A finger down in this frame and up in the next, on a world point.
    void TapWorld(engine::Vec3 world) {
        engine::Vec2 p = ScreenOf(world);
        tw->input().TouchDown(1, p);
        Frames(1);
        tw->input().TouchUp(1, p);
        Frames(1);
    }

    testing_support::TestWorld tw;
};

}  // namespace home_test
