// A camera rig for input tests: a main camera at the origin (1280x800 screen, half-height 5,
// so 80 pixels a world unit) carrying the controller, the pan controller and scene bounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/CameraPanController.h"
#include "game/input/DraggingManager.h"
#include "game/input/IGestureListener.h"
#include "game/input/IRawInputListener.h"
#include "game/input/ITouchable.h"
#include "game/input/InputController.h"
#include "game/input/SceneBounds.h"

namespace input_test {

using engine::Vec2;
using engine::Vec3;

// Writes every call it hears as a line, so tests can compare sequences.
class Journal {
public:
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void Clear() { lines.clear(); }
};

class RecordingTouchable : public engine::Component, public game::ITouchable {
public:
    Journal* journal = nullptr;
    std::string name = "t";
    void OnTouchDown() override { Note("down"); }
    void OnTouchStationary() override { ++stationaryCount; }
    void OnTouchUp(bool countsAsTap) override { Note(countsAsTap ? "up(tap)" : "up(press)"); }
    void OnTouchCancelled() override { Note("cancelled"); }
    int stationaryCount = 0;

private:
    void Note(const std::string& what) {
        if (journal) journal->Add(name + ":" + what);
    }
};

class RecordingRawListener : public engine::Component, public game::IRawInputListener {
public:
    Journal* journal = nullptr;
    void OnRawTouchBegan(int id, Vec2) override { Note("began", id); }
    void OnRawTouchMoved(int id, Vec2) override { Note("moved", id); }
    void OnRawTouchStationary(int id, Vec2) override { Note("stationary", id); }
    void OnRawTouchEnded(int id, Vec2) override { Note("ended", id); }
    void OnRawTouchCanceled(int id) override { Note("canceled", id); }

private:
    void Note(const char* what, int id) {
        if (journal) journal->Add(std::string("raw:") + what + " " + std::to_string(id));
    }
};

class RecordingGestureListener : public engine::Component, public game::IGestureListener {
public:
    struct Swipe {
        Vec2 start, direction;
    };
    std::vector<Swipe> swipes;
    void OnSwipe(Vec2 start, Vec2 direction) override { swipes.push_back({start, direction}); }
};

// Resets the process-wide input switch around each test.
class InputTest : public ::testing::Test {
protected:
    InputTest() { game::InputController::ResetForTests(); }
    ~InputTest() override { game::InputController::ResetForTests(); }

    // Swipe and tap tests leave panning out, so the camera stays put under the finger.
    // Listeners made before the rig are found when the controller is created; for later ones
    // call input->UpdateListeners().
    void MakeRig(bool withPan = true) {
        camera = tw->CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition({0, 0, -10});
        cam = camera->AddComponent<engine::Camera>();
        cam->orthographicSize = 5;
        bounds = camera->AddComponent<game::SceneBounds>();
        if (withPan) pan = camera->AddComponent<game::CameraPanController>();
        input = camera->AddComponent<game::InputController>();
    }

    // The screen point (pixels) over a world point, with the camera where it is now.
    Vec2 Screen(Vec2 world) const { return cam->WorldToScreenPoint({world, 0}).xy(); }
    Vec2 Screen(float x, float y) const { return Screen(Vec2{x, y}); }
    Vec2 CameraXY() const { return camera->position().xy(); }

    engine::InputSystem& in() { return tw->input(); }

    testing_support::TestWorld tw;
    engine::Object* camera = nullptr;
    engine::Camera* cam = nullptr;
    game::SceneBounds* bounds = nullptr;
    game::CameraPanController* pan = nullptr;
    game::InputController* input = nullptr;
};

}  // namespace input_test
