// Temporary: renders the scene icons to a PNG for a look.
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/world/WorldTime.h"
#include <cstdlib>
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {
class PreviewTmp : public ActivityWorld {};
// The DISABLED_ prefix keeps this out of ordinary runs; gtest runs it only when disabled tests are
// asked for.
TEST_F(PreviewTmp, DISABLED_Icons) {
    engine::OffscreenDevice device(1400, 600, tw->log());
    tw->renderer().SetDevice(&device);
    engine::Object* cam = tw->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    auto t = tw->resources().LoadTemplate("HomeScenePrefabs/SceneIcon");
    for (int i = 0; i < 13; ++i) {
        // Seven icons to a row: i = 6 lands at x = 10.4, y = 2, and i = 7 wraps round to x = -10,
        // y = -2.
        float x = -10 + (i % 7) * 3.4f, y = i < 7 ? 2 : -2;
        engine::Object* o = tw->Instantiate(t, {x, y, 0});
        auto* icon = o->GetComponent<game::HomeSceneAnimatedIcon>();
        icon->iconType = static_cast<game::IconType>(i);
        icon->orderNumber = i + 1;
    }
    Seconds(2.5f);
    device.SavePng("/tmp/shots/icons.png", tw->log());
    for (auto& l : tw.lines()) printf("%s\n", l.c_str());
}
// PREVIEW_SCENE limits the run to one scene by exact name; unset, every activity scene gets its
// own picture.
TEST_F(PreviewTmp, DISABLED_Scenes) {
    engine::OffscreenDevice device(1280, 800, tw->log());
    const char* only = getenv("PREVIEW_SCENE");
    const char* hour = getenv("PREVIEW_HOUR");
    for (const auto& scene : ActivityScenes()) {
        if (only && scene != only) continue;
        // Set before the scene opens, so it starts at that hour, and the zero speed below holds it
        // there. Unset means 12; text that is not a number becomes 0.
        worldTime->SetTime(game::Clock(hour ? atoi(hour) : 12, 0, 0, 0.0, 0));
        worldTime->SetClockSpeed(0);
        Open(scene);
        Seconds(8);
        // Attached for a single frame once the scene has settled, then detached, so the next
        // scene's eight seconds do not draw to this device.
        tw->renderer().SetDevice(&device);
        Frames(1);
        tw->renderer().SetDevice(nullptr);
        device.SavePng("/tmp/shots/w_" + scene + ".png", tw->log());
    }
    for (auto& l : tw.ErrorLines()) printf("%s\n", l.c_str());
}
}  // namespace
}  // namespace activities_test
namespace activities_test {
namespace {
class ChangeTmp : public ActivityWorld {};
TEST_F(ChangeTmp, FallThroughChange) {
    Open("ForestScene");
    Seconds(2);
    sceneChange->ChangeSceneAnimated("FallActivityScene");
    // The change plays out over frames, so the checks wait for 720 of them.
    for (int i = 0; i < 12 * 60; ++i) {
        Frames(1);
    }
    EXPECT_EQ(tw->scenes().activeSceneName(), "FallActivityScene");
    // A failure also prints the disabled count.
    EXPECT_TRUE(game::InputController::IsInputEnabled()) << game::InputController::InputDisabledCount();
    for (auto& l : tw.lines()) if (l.find("INPUT") != std::string::npos || l.find("ERROR") != std::string::npos) printf("%s\n", l.c_str());
}
}  // namespace
}  // namespace activities_test
