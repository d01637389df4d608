// Shared by the app tests: resetting the game's process-wide state, and letting background scene
// reads finish in real time so that a load counts as instant in game time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "TestWorld.h"
#include "engine/data/SceneManager.h"
#include "game/app/InitGameScene.h"
#include "game/app/SceneChangeManager.h"
#include "game/input/InputController.h"

namespace app_test {

// Resets what one World leaves behind in the process for the next test.
struct AppTest : ::testing::Test {
    AppTest() { game::InputController::ResetForTests(); }
    ~AppTest() override { game::InputController::ResetForTests(); }
};

// Blocks (in real time) until the worker has read the scene file.
inline void WaitForRead(const std::shared_ptr<engine::SceneLoadOperation>& op) {
    if (!op) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (op->progress() < 0.9f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_GE(op->progress(), 0.9f) << "scene \"" << op->sceneName() << "\" was not read within 10 s";
}

// Every load the start-up and the scene changes have under way.
inline void WaitForReads(engine::World& world) {
    for (auto* init : world.FindObjectsOfType<game::InitGameScene>()) WaitForRead(init->sceneLoadOperation);
    for (auto* manager : world.FindObjectsOfType<game::SceneChangeManager>())
        for (auto& op : manager->loadOperations()) WaitForRead(op);
}

// Frames of 1/60 s with instant loads.
inline void Frames(testing_support::TestWorld& tw, int n) {
    for (int i = 0; i < n; ++i) {
        WaitForReads(tw.world());
        tw.Frames(1);
    }
}

}  // namespace app_test
