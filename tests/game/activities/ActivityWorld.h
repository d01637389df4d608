// The activity scenes' tests start from a world made as the start scene makes it (the world
// services on one surviving object, the music on "GameMusic", Global filled) and open the shipped
// scenes in it, either at once or through the animated scene change.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/World.h"
#include "game/app/BackgroundMusicManager.h"
#include "game/world/WorldSeason.h"

namespace engine {
class Camera;
}

namespace game {
// Seasons read by name in failure messages.
inline void PrintTo(Season s, std::ostream* os) {
    static const char* names[] = {"SPRING", "SUMMER", "FALL", "WINTER"};
    int i = static_cast<int>(s);
    *os << (i >= 0 && i < 4 ? names[i] : "?");
}
class WorldTime;
class WorldTimePhaseOfDay;
class SceneChangeManager;
class SavedGameState;
class SceneCompletionManager;
}  // namespace game

namespace activities_test {

// The twelve activity scenes, in IconType order.
const std::vector<std::string>& ActivityScenes();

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
    

    testing_support::TestWorld tw;
    game::WorldTime* worldTime = nullptr;
    game::WorldTimePhaseOfDay* phaseOfDay = nullptr;
    game::WorldSeason* season = nullptr;
    game::BackgroundMusicManager* music = nullptr;
    game::SceneChangeManager* sceneChange = nullptr;
    game::SavedGameState* saved = nullptr;
};

}  // namespace activities_test
