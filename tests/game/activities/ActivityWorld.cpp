/*
 * Builds a running game world in code for tests of the activity scenes and drives it as a player
 * would. The constructor clears shared state, creates the lasting objects and runs one frame so
 * their start steps happen; Open then loads a scene into that world. Frames is the way to let time
 * pass, since it waits for scene loads in progress, and TapWorld uses it between pressing and
 * lifting. The methods that look things up ask the world anew at each call.
 */
#include "tests/game/activities/ActivityWorld.h"

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/app/Global.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/app/SceneCompletionManager.h"
#include "game/home/HomeSceneMemory.h"
#include "game/input/CameraContainingSceneSetup.h"
#include "game/input/InputController.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace activities_test {

const std::vector<std::string>& ActivityScenes() {
    static const std::vector<std::string> scenes = {
        "ForestScene",         "TreeFriendScene",     "RoosterActivityScene", "ShyFlyScene",
        "WinterActivityScene", "FallActivityScene",   "SpringActivityScene",  "SummerActivityScene",
        "NightActivityScene",  "WormActivityScene",   "ForestHarvestActivityScene", "WaterActivityScene"};
    return scenes;
}

ActivityWorld::ActivityWorld() {
    // Global and InputController keep state outside this object, so what an earlier test left
    // there has to go before the new objects are made.
    game::Global::Reset();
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
    // Set after the start steps, so that the tests begin in summer at twelve o'clock whatever
    // those steps chose.
    season->SetInitialSeason(game::Season::SUMMER);
    worldTime->SetTime(game::Clock(12, 0, 0, 0.0, 0));
}

ActivityWorld::~ActivityWorld() {
    game::Global::Reset();
    game::InputController::ResetForTests();
}

void ActivityWorld::Open(const std::string& scene) {
    ASSERT_TRUE(tw->scenes().LoadScene(scene)) << scene;
    tw.Frames(1);
}

void ActivityWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Loads advance in real time and not per frame, so without this wait the number of frames
        // a scene change takes would vary from run to run. A load counts as ready at 0.9, and
        // after 10 seconds the frame runs anyway, so a stuck load does not hold up the test
        // forever.
        for (const auto& op : sceneChange->loadOperations()) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (op && op->progress() < 0.9f && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        tw.Frames(1);
    }
}

engine::Camera* ActivityWorld::camera() { return engine::Camera::main(tw.world()); }

engine::Vec2 ActivityWorld::ScreenOf(engine::Vec2 world) {
    engine::Camera* cam = camera();
    return cam ? cam->WorldToScreenPoint({world, 0}).xy() : engine::Vec2{};
}

void ActivityWorld::TapWorld(engine::Vec2 world) {
    // Worked out once, so the finger lifts where it went down even if the camera moves in between.
    // Press and lift fall in separate frames.
    engine::Vec2 p = ScreenOf(world);
    tw->input().TouchDown(1, p);
    Frames(1);
    tw->input().TouchUp(1, p);
    Frames(1);
}

game::SceneCompletionManager* ActivityWorld::completion() {
    return game::CameraContainingSceneSetup::GetSceneCompletionManager<game::SceneCompletionManager>(tw.world());
}

int ActivityWorld::CountRoots(const std::string& name) {
    int n = 0;
    // Objects already being destroyed can still be in the list and must not count.
    for (engine::Object* o : tw->RootObjects())
        if (o->name() == name && !o->isDestroying()) ++n;
    return n;
}

}  // namespace activities_test
