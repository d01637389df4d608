// Every activity scene's frame: it loads with its anchors and no error, pans within its bounds,
// shows the completion overlay over itself, and can be left for home by its one way home (the
// home icon, a wooden sign with one tap, or the wooden board with two).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "game/app/IconType.h"
#include "game/app/SceneCompletionManager.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/input/CameraPanController.h"
#include "game/input/FollowedByCamera.h"
#include "game/input/InputController.h"
#include "game/input/SceneBounds.h"
#include "game/props/WoodenSignBehavior.h"
#include "game/props/WoodenSignButtonScript.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

const std::map<std::string, std::string>& ControllerOf() {
    static const std::map<std::string, std::string> m = {{"ForestScene", "ForestScene"},
                                                         {"TreeFriendScene", "TreeFriendScene"},
                                                         {"RoosterActivityScene", "AnimalLifeScene"},
                                                         {"ShyFlyScene", "ShyFlyScene"},
                                                         {"WinterActivityScene", "WinterActivityScene"},
                                                         {"FallActivityScene", "FallActivityScene"},
                                                         {"SpringActivityScene", "SpringActivityScene"},
                                                         {"SummerActivityScene", "AnimalLifeScene"},
                                                         {"NightActivityScene", "NightActivityScene"},
                                                         {"WormActivityScene", "WormActivityScene"},
                                                         {"ForestHarvestActivityScene", "ForestHarvestScene"},
                                                         {"WaterActivityScene", "WaterActivityScene"}};
    return m;
}

game::IconType TypeOf(const std::string& scene) {
    for (const auto& e : game::IconTypes::Table())
        if (scene == e.sceneName) return e.type;
    return game::IconType::UNUSED;
}

class SceneFrameTest : public ActivityWorld, public ::testing::WithParamInterface<std::string> {
protected:
    // Opens the scene and waits out any season transition it starts.
    void OpenAndSettle() {
        Open(GetParam());
        Seconds(7);
    }
    engine::Object* CameraObject() { return camera() ? &camera()->object() : nullptr; }
    // The scene's way home: the home icon or the two-tap wooden board in a corner of the view, or
    // a wooden sign standing in the scene.
    struct WayHome {
        engine::Object* object = nullptr;
        int taps = 1;
        bool inCorner = true;  // kept in a corner of the view (else it stands in the scene)
        int count = 0;         // ways home found
    };
    WayHome FindWayHome() {
        WayHome way;
        for (auto* icon : tw->FindObjectsOfType<game::HomeSceneAnimatedIcon>())
            if (icon->iconType == game::IconType::HOME_SCENE && icon->changeSceneBySelf) {
                way.object = &icon->object();
                ++way.count;
            }
        for (auto* board : tw->FindObjectsOfType<game::WoodenSignButtonScript>()) {
            way.object = &board->object();
            way.taps = 2;
            ++way.count;
        }
        for (auto* sign : tw->FindObjectsOfType<game::WoodenSignBehavior>()) {
            way.object = &sign->object();
            way.inCorner = false;
            ++way.count;
        }
        return way;
    }
    // Where a finger touches it: the middle of its collider.
    engine::Vec2 TouchPoint(engine::Object& o) {
        auto* c = o.GetComponent<engine::Collider>();
        return c ? c->bounds().center.xy() : o.position().xy();
    }
    // Where the camera may stand: the bounds shrunk by half the view (or the centre line).
    struct Range {
        float minX, maxX, minY, maxY;
    };
    Range CameraRange() {
        auto* bounds = CameraObject()->GetComponent<game::SceneBounds>();
        engine::Bounds b = bounds->GetBounds();
        float h = camera()->orthographicSize, w = camera()->halfWidth();
        return {b.min().x + w, b.max().x - w, b.min().y + h, b.max().y - h};
    }
    // A drag in screen pixels, checking the camera's place after every frame.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames, const Range& range) {
        tw->input().TouchDown(1, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            tw->input().TouchMove(1,
                                  from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Frames(1);
            ExpectInside(range);
        }
        tw->input().TouchUp(1, to);
        for (int i = 0; i < 90; ++i) {  // the glide after a flick
            Frames(1);
            ExpectInside(range);
        }
    }
    void ExpectInside(const Range& r) {
        engine::Vec3 p = CameraObject()->position();
        const float eps = 1e-3f;
        if (r.minX <= r.maxX) {
            EXPECT_GE(p.x, r.minX - eps);
            EXPECT_LE(p.x, r.maxX + eps);
        }
        if (r.minY <= r.maxY) {
            EXPECT_GE(p.y, r.minY - eps);
            EXPECT_LE(p.y, r.maxY + eps);
        }
    }
};

TEST_P(SceneFrameTest, LoadsWithItsAnchorsAndNoError) {
    OpenAndSettle();
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
    EXPECT_EQ(tw->scenes().activeSceneName(), GetParam());

    engine::Object* cam = CameraObject();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->GetComponent<game::InputController>());
    EXPECT_TRUE(cam->GetComponent<game::CameraPanController>());
    EXPECT_TRUE(cam->GetComponent<game::SceneBounds>());
    EXPECT_TRUE(cam->GetComponent<engine::PostProcessing>());

    const game::CameraContainingSceneConfig* config =
        game::CameraContainingSceneSetup::FindConfig(tw.world());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->sceneBounds.get(), cam->GetComponent<game::SceneBounds>());
    EXPECT_TRUE(config->defaultFlyingArea);
    EXPECT_TRUE(config->defaultWalkingArea);
    ASSERT_NE(completion(), nullptr);
    EXPECT_TRUE(completion()->completionOverlayTemplate.valid());

    int controllers = 0;
    for (auto* c : tw->FindObjectsOfType<engine::Component>())
        if (c->typeName() == ControllerOf().at(GetParam())) ++controllers;
    EXPECT_EQ(controllers, 1) << "the scene's controller " << ControllerOf().at(GetParam());

    const WayHome home = FindWayHome();
    ASSERT_NE(home.object, nullptr) << "no way home";
    EXPECT_EQ(home.count, 1) << "one way home, not several";
    engine::Vec3 v = camera()->WorldToViewportPoint(home.object->position());
    if (home.inCorner) {
        EXPECT_TRUE(home.object->IsChildOf(cam)) << "the way home stays in the view's corner";
        // In an upper quarter of the view (the icon left, the board right), wholly inside it.
        const bool left = home.taps == 1;
        EXPECT_GT(v.x, left ? 0.03f : 0.75f);
        EXPECT_LT(v.x, left ? 0.25f : 0.97f);
        EXPECT_GT(v.y, 0.75f);
        EXPECT_LT(v.y, 0.97f);
    } else {
        // A sign stands where the child first looks.
        EXPECT_GT(v.x, 0.02f);
        EXPECT_LT(v.x, 0.98f);
        EXPECT_GT(v.y, 0.02f);
        EXPECT_LT(v.y, 0.98f);
    }

    engine::Bounds b = cam->GetComponent<game::SceneBounds>()->GetBounds();
    EXPECT_GT(b.size.x, 2 * camera()->halfWidth()) << "activity scenes are wider than the view";
    EXPECT_GE(b.size.y, 2 * camera()->orthographicSize - 1e-3f);
}

TEST_P(SceneFrameTest, PansWithinItsBounds) {
    OpenAndSettle();
    const Range range = CameraRange();
    ExpectInside(range);
    const float w = static_cast<float>(tw->screenWidth()), h = static_cast<float>(tw->screenHeight());
    const engine::Vec2 centre{w / 2, h / 2};
    // A view that follows an object (the snowball, the pony, the truck) is never panned by a finger.
    if (tw->FindObjectOfType<game::FollowedByCamera>())
        GTEST_SKIP() << "the view follows the scene's character; a finger leads the character";

    // A finger moving left pulls the view right.
    float x0 = CameraObject()->position().x;
    Drag(centre, centre - engine::Vec2{w * 0.4f, 0}, 30, range);
    EXPECT_GT(CameraObject()->position().x, x0 + 1);

    // Far past both ends, slowly and with flicks, and up and down.
    for (int i = 0; i < 4; ++i) Drag(centre, centre - engine::Vec2{w * 0.45f, 0}, 4, range);
    EXPECT_NEAR(CameraObject()->position().x, range.maxX, 1e-3f);
    for (int i = 0; i < 8; ++i) Drag(centre, centre + engine::Vec2{w * 0.45f, 0}, 4, range);
    EXPECT_NEAR(CameraObject()->position().x, range.minX, 1e-3f);
    for (int i = 0; i < 3; ++i) Drag(centre, centre + engine::Vec2{0, h * 0.45f}, 4, range);
    for (int i = 0; i < 3; ++i) Drag(centre, centre - engine::Vec2{0, h * 0.45f}, 4, range);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_P(SceneFrameTest, ShowsTheCompletionOverlayOverItself) {
    OpenAndSettle();
    completion()->OnSceneCompletion(TypeOf(GetParam()));
    Seconds(2);
    EXPECT_EQ(CountRoots("CompletionOverlay"), 1);
    engine::Object* overlay = completion()->completionOverlay.get();
    ASSERT_NE(overlay, nullptr);
    auto* again = overlay->FindChild("TrySameSceneAgain")->GetComponent<game::HomeSceneAnimatedIcon>();
    EXPECT_EQ(again->shownResource, game::IconTypes::IconResource(TypeOf(GetParam())));

    // Panning stops under the overlay.
    engine::Vec3 before = CameraObject()->position();
    const float w = static_cast<float>(tw->screenWidth()), h = static_cast<float>(tw->screenHeight());
    Drag({w * 0.5f, h * 0.9f}, {w * 0.1f, h * 0.9f}, 20, CameraRange());
    EXPECT_EQ(CameraObject()->position().x, before.x);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_P(SceneFrameTest, CanBeLeftForHome) {
    OpenAndSettle();
    const WayHome home = FindWayHome();
    ASSERT_NE(home.object, nullptr);
    if (home.taps == 2) {
        // The board: one tap only arms it, the second within 3 s goes.
        const int changes = sceneChange->transitionCount;
        TapWorld(TouchPoint(*home.object));
        Seconds(1);
        EXPECT_EQ(sceneChange->transitionCount, changes) << "one tap left the scene";
    }
    TapWorld(TouchPoint(*home.object));
    Seconds(5);
    EXPECT_EQ(tw->scenes().activeSceneName(), "HomeScene");
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_P(SceneFrameTest, ItsWayHomeIsWhollyInTheFirstViewOfATablet) {
    // A 4:3 screen sees the least of a scene's width.
    tw->SetScreenSize(1024, 768);
    OpenAndSettle();
    const WayHome home = FindWayHome();
    ASSERT_NE(home.object, nullptr);
    auto* collider = home.object->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << "the way home answers a touch";
    const engine::Rect view = camera()->visibleRect();
    const engine::Bounds b = collider->bounds();
    EXPECT_GE(b.min().x, view.x);
    EXPECT_LE(b.max().x, view.x + view.width);
    EXPECT_GE(b.min().y, view.y);
    EXPECT_LE(b.max().y, view.y + view.height);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFrameTest, ::testing::ValuesIn(ActivityScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace activities_test
