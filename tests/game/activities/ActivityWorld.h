// The activity scenes' tests start from a world made as the start scene makes it (the world
// services on one surviving object, the music on "GameMusic", the home scene's memory, Global
// filled) and open the shipped scenes in it, at once or through the animated scene change.
// Header-only: the random-input tests use it too.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/world/World.h"
#include "game/app/Global.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/app/SceneCompletionManager.h"
#include "game/autoplay/ScenePlayer.h"
#include "game/home/HomeSceneMemory.h"
#include "game/input/InputController.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {
// Seasons read by name in failure messages.
inline void PrintTo(Season s, std::ostream* os) {
    static const char* names[] = {"SPRING", "SUMMER", "FALL", "WINTER"};
    int i = static_cast<int>(s);
    *os << (i >= 0 && i < 4 ? names[i] : "?");
}
}  // namespace game

namespace activities_test {

class ActivityWorld : public ::testing::Test {
protected:
    ActivityWorld();
    ~ActivityWorld() override;

    // Replaces the scene now, as the activation of a scene change does, and runs its first frame.
    void Open(const std::string& scene);
    // Frames of 1/60 s; background scene reads finish in real time first, so they count as instant.
    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A tap (down this frame, up the next) at a world point, through the main camera.
    void TapWorld(engine::Vec2 world);
    engine::Vec2 ScreenOf(engine::Vec2 world);
    engine::Camera* camera();
    game::SceneCompletionManager* completion();
    // Root objects now named so (created overlays, for instance).
    int CountRoots(const std::string& name);
    // When GROVE_RENDER_DUMP names a folder, draws one frame offscreen and keeps it there as
    // name.png, for a person to look at; false when it could not be saved.
    bool SaveFrame(const std::string& name);
    // Plays the open scene with its player, by touch only, until the completion overlay shows or
    // the player's time limit passes (false then, or when the scene has no player).
    bool PlayByTouch(game::IconType type);

    testing_support::TestWorld tw;
    game::WorldTime* worldTime = nullptr;
    game::WorldTimePhaseOfDay* phaseOfDay = nullptr;
    game::WorldSeason* season = nullptr;
    game::BackgroundMusicManager* music = nullptr;
    game::SceneChangeManager* sceneChange = nullptr;
    game::SavedGameState* saved = nullptr;
};

// --- definitions (header-only: the random-input tests share it) ---------------------------
// The twelve activity scenes, in IconType order.
inline const std::vector<std::string>& ActivityScenes() {
    static const std::vector<std::string> scenes = {
        "ForestScene",         "TreeFriendScene",   "RoosterActivityScene",       "ShyFlyScene",
        "WinterActivityScene", "FallActivityScene", "SpringActivityScene",        "SummerActivityScene",
        "NightActivityScene",  "WormActivityScene", "ForestHarvestActivityScene", "WaterActivityScene"};
    return scenes;
}

inline ActivityWorld::ActivityWorld() {
    game::InputController::ResetForTests();

    engine::Object* w = tw->CreateObject("World");
    w->AddComponent<game::Global>();
    worldTime = w->AddComponent<game::WorldTime>();
    phaseOfDay = w->AddComponent<game::WorldTimePhaseOfDay>();
    w->AddComponent<game::WeatherManager>();
    season = w->AddComponent<game::WorldSeason>();
    sceneChange = w->AddComponent<game::SceneChangeManager>();
    sceneChange->transitionCanvasTemplate = tw->resources().LoadTemplate("Transitions/TransitionCanvas");
    saved = w->AddComponent<game::SavedGameState>();

    engine::Object* m = tw->CreateObject("GameMusic");
    auto track = [&](const char* name, const char* clip) {
        auto* source = tw->CreateObject(name, m)->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->volume = 0;
        return source;
    };
    auto* menu = track("MenuMusic", "Music/MenuTheme");
    auto* day = track("DayMusic", "Music/DayTheme");
    auto* night = track("NightMusic", "Music/NightTheme");
    music = m->AddComponent<game::BackgroundMusicManager>();
    music->mainMenuMusic = menu;
    music->dayMusic = day;
    music->nightMusic = night;

    // The home scene's memory of shown icons, kept for the whole run.
    engine::Object* memory = tw->CreateObject("HomeSceneMemory");
    memory->SetTag("HomeSceneMemory");
    memory->AddComponent<game::HomeSceneMemory>();

    tw.Frames(1);  // the start steps: Global's references, survival across scene loads
    season->SetInitialSeason(game::Season::SUMMER);
    worldTime->SetTime(game::Clock(12, 0, 0, 0.0, 0));
}

inline ActivityWorld::~ActivityWorld() {
    game::InputController::ResetForTests();
}

inline void ActivityWorld::Open(const std::string& scene) {
    ASSERT_TRUE(tw->scenes().LoadScene(scene)) << scene;
    tw.Frames(1);
}

inline void ActivityWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        for (const auto& op : sceneChange->loadOperations()) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (op && op->progress() < 0.9f && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        tw.Frames(1);
    }
}

inline engine::Camera* ActivityWorld::camera() {
    return engine::Camera::main(tw.world());
}

inline engine::Vec2 ActivityWorld::ScreenOf(engine::Vec2 world) {
    engine::Camera* cam = camera();
    return cam ? cam->WorldToScreenPoint({world, 0}).xy() : engine::Vec2{};
}

inline void ActivityWorld::TapWorld(engine::Vec2 world) {
    engine::Vec2 p = ScreenOf(world);
    tw->input().TouchDown(1, p);
    Frames(1);
    tw->input().TouchUp(1, p);
    Frames(1);
}

inline game::SceneCompletionManager* ActivityWorld::completion() {
    return game::CameraContainingSceneSetup::GetSceneCompletionManager<game::SceneCompletionManager>(
        tw.world());
}

inline int ActivityWorld::CountRoots(const std::string& name) {
    int n = 0;
    for (engine::Object* o : tw->RootObjects())
        if (o->name() == name && !o->isDestroying()) ++n;
    return n;
}

inline bool ActivityWorld::SaveFrame(const std::string& name) {
    const char* dir = std::getenv("GROVE_RENDER_DUMP");
    if (!dir) return true;
    engine::OffscreenDevice device(1280, 800, tw->log());
    tw->SetScreenSize(1280, 800);
    tw->renderer().SetDevice(&device);
    Frames(1);
    std::filesystem::create_directories(dir);
    const bool saved = device.SavePng((std::filesystem::path(dir) / (name + ".png")).string(), tw->log());
    tw->renderer().SetDevice(nullptr);
    return saved;
}

inline bool ActivityWorld::PlayByTouch(game::IconType type) {
    const game::ScenePlayer player = game::ScenePlayerFor(type);
    if (!game::ScenePlaying::Start(tw.world(), type)) return false;
    const int frames = static_cast<int>(player.timeLimitSeconds * 60);
    for (int f = 0; f < frames; ++f) {
        game::SceneCompletionManager* manager = completion();
        if (manager && manager->completionOverlay) return true;
        Frames(1);
    }
    return false;
}

}  // namespace activities_test
