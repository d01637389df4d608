/*
 * Play walks the whole road: it opens icons on the hub that are not yet in `played`, hands each
 * scene to PlayScene and reports at the end. PlayScene waits for the scene, has RunPlayer play it
 * and then looks for a way home. FollowScript leaves the road to a script and calls RunPlayer for
 * the activity scenes that show. The routines return no value, so WaitForScene leaves its result
 * in `waitSucceeded_`, to be read before the next wait, and unfinished scenes gather in `failed`.
 */
#include "game/autoplay/AutoplayDriver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/world/World.h"
#include "game/app/PlayButtonScript.h"
#include "game/app/SceneChangeManager.h"
#include "game/app/SceneCompletionManager.h"
#include "game/autoplay/ScenePlayer.h"
#include "game/home/HomeSceneAnimated.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/home/HomeSceneReloadScenesButton.h"
#include "game/input/InputController.h"
#include "game/props/WoodenSignBehavior.h"
#include "game/props/WoodenSignButtonScript.h"
#include "game/util/FindService.h"
#include "game/world/CameraContainingSceneSetup.h"

namespace game {

namespace {
constexpr const char* kHome = "HomeScene";
// Bounds the loop in Play. Time-outs on the way home and requests for other icons use up visits
// too, not just scenes played.
constexpr int kMaxVisits = 40;

// Where a finger touches an object: the middle of its collider, else where it stands.
engine::Vec3 MiddleOf(const engine::Object& o) {
    if (auto* c = o.GetComponent<engine::Collider>()) return c->bounds().center;
    return o.position();
}

// Activity scenes are the IconType values from 0 up to kActivitySceneCount. `type` is written only
// on a match and keeps its old value otherwise.
bool IsActivityScene(const std::string& name, IconType& type) {
    for (int i = 0; i < IconTypes::kActivitySceneCount; ++i)
        if (IconTypes::SceneName(static_cast<IconType>(i)) == name) {
            type = static_cast<IconType>(i);
            return true;
        }
    return false;
}
}  // namespace

AutoplayDriver* AutoplayDriver::Create(engine::World& world, std::string screenshotDir,
                                       bool followScript) {
    engine::Object* o = world.CreateObject("Autoplay");
    world.DontDestroyOnLoad(o);
    auto* driver = o->AddComponent<AutoplayDriver>();
    // The fields are filled in after AddComponent, and OnStart chooses its routine by
    // `followScript`, so OnStart must not run before these lines.
    driver->screenshotDir = std::move(screenshotDir);
    driver->followScript = followScript;
    return driver;
}

void AutoplayDriver::OnStart() {
    // Repeats what Create did, so that a driver put on an object by other means outlives scene
    // loads as well.
    world().DontDestroyOnLoad(&object());
    if (followScript)
        StartRoutine(FollowScript());
    else
        StartRoutine(Play());
}

// The name alone is not enough: input must be enabled too, so that a caller can tap as soon as its
// wait ends.
bool AutoplayDriver::SceneIsShown(const std::string& sceneName) const {
    return world().scenes().activeSceneName() == sceneName && InputController::IsInputEnabled();
}

// Polls once a frame. The name is taken by value because the routine goes on after the caller's
// expression has ended. A time-out is logged but stops nothing; the caller decides by
// `waitSucceeded_`.
engine::Routine AutoplayDriver::WaitForScene(std::string sceneName) {
    waitSucceeded_ = false;
    const double until = world().time().time() + kSceneTimeoutSeconds;
    while (!SceneIsShown(sceneName)) {
        if (world().time().time() > until) {
            world().log().Error("AUTOPLAY: \"" + sceneName + "\" was not shown within 30 s (now in \"" +
                                world().scenes().activeSceneName() + "\")");
            co_return;
        }
        co_await engine::NextFrame();
    }
    waitSucceeded_ = true;
}

// Down and up fall in separate frames. The screen point is worked out once, so the lift lands on
// the same pixel even if the camera moves in between. Without a main camera it returns at once and
// sends no touch.
engine::Routine AutoplayDriver::Tap(engine::Vec3 worldPoint) {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) co_return;
    const engine::Vec2 p = camera->WorldToScreenPoint(worldPoint).xy();
    engine::InputSystem& input = world().input();
    const int finger = input.FreeFingerId();
    input.TouchDown(finger, p);
    co_await engine::NextFrame();
    input.TouchUp(finger, p);
    co_await engine::NextFrame();
}

void AutoplayDriver::SavePicture(engine::World& world, const std::string& name) {
    if (auto* driver = world.FindObjectOfType<AutoplayDriver>()) driver->Shot(name);
}

void AutoplayDriver::Shot(const std::string& name) {
    // Counted before the early returns, so the count is the number of steps even in a run that
    // keeps no pictures. The first picture gets the prefix "01-".
    ++shotCount;
    if (screenshotDir.empty()) return;
    // Only the offscreen surface keeps every finished frame.
    if (!dynamic_cast<engine::OffscreenDevice*>(world().renderer().device())) return;
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", shotCount);
    const std::filesystem::path file = std::filesystem::path(screenshotDir) / (number + name + ".png");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Headless runs draw only the frames they keep: this frame is drawn for the picture.
    engine::Ref<AutoplayDriver> self(this);
    // The callback holds a handle instead of `this`, as the driver may be gone by the time the
    // picture is written. Successes are logged one by one, a failure only the first time.
    world().renderer().SaveAfterDraw(file.string(), [self, file](bool saved) {
        AutoplayDriver* d = self.get();
        if (!d) return;
        if (saved) {
            d->world().log().Debug("AUTOPLAY: saved " + file.string());
        } else if (!d->reportedShotFailure_) {
            d->reportedShotFailure_ = true;
            d->world().log().Error("AUTOPLAY: could not save " + file.string());
        }
    });
}

engine::Routine AutoplayDriver::Play() {
    world().log().Info("AUTOPLAY: start");
    co_await engine::Seconds(2);
    Shot("intro");
    co_await WaitForScene("MainMenu");
    co_await engine::Seconds(2);
    Shot("main-menu");
    // A missing play button does not end the run: the loop below waits for home and, after the
    // time-out, asks for the scene change itself.
    if (auto* play = world().FindObjectOfType<PlayButtonScript>()) co_await Tap(play->object().position());

    for (int visit = 0;
         visit < kMaxVisits && static_cast<int>(played.size()) < IconTypes::kActivitySceneCount; ++visit) {
        co_await WaitForScene(kHome);
        if (!waitSucceeded_) {
            // Also the way back from a scene that PlayScene gave up on. The next visit waits for
            // home again.
            if (SceneChangeManager* m = FindService<SceneChangeManager>(world())) m->ChangeSceneAnimated(kHome);
            continue;
        }
        co_await engine::Seconds(kSecondsOnHome);
        auto* hub = world().FindObjectOfType<HomeSceneAnimated>();
        if (!hub) {
            world().log().Error("AUTOPLAY: the home scene has no hub");
            break;
        }
        // The first shown icon whose scene is not yet in `played` is taken, in the order the hub
        // gives them.
        HomeSceneAnimatedIcon* next = nullptr;
        for (HomeSceneAnimatedIcon* icon : hub->ShownIcons())
            if (std::find(played.begin(), played.end(), icon->iconType) == played.end()) {
                next = icon;
                break;
            }
        if (!next) {
            // All three played already: ask for three others.
            if (auto* button = world().FindObjectOfType<HomeSceneReloadScenesButton>()) {
                co_await Tap(button->object().position());
                co_await engine::Seconds(1.2f);
            } else {
                hub->OnReloadScenesRequest();
                co_await engine::Seconds(1.2f);
            }
            continue;
        }
        Shot("home");
        const IconType type = next->iconType;
        // Noted before the scene is played, so a scene that fails is not opened again and still
        // counts towards the end of the loop.
        played.push_back(type);
        world().log().Info("AUTOPLAY: opening " + IconTypes::SceneName(type));
        co_await Tap(next->object().position());
        co_await PlayScene(type);
    }
    co_await WaitForScene(kHome);
    co_await engine::Seconds(kSecondsOnHome);
    Shot("home-again");
    // Has to come before the loop below, which adds the scenes that were never opened to `failed`
    // and would make this test false.
    if (failed.empty() && static_cast<int>(played.size()) < IconTypes::kActivitySceneCount)
        world().log().Error(engine::Format("AUTOPLAY: only ", played.size(), " of ",
                                           IconTypes::kActivitySceneCount, " scenes could be opened"));
    for (int i = 0; i < IconTypes::kActivitySceneCount; ++i) {
        const auto type = static_cast<IconType>(i);
        // From here `failed` holds both the scenes that were tried without success and those never
        // opened.
        if (std::find(played.begin(), played.end(), type) == played.end()) failed.push_back(type);
    }
    if (failed.empty()) {
        world().log().Info(engine::Format("AUTOPLAY: every activity scene played (", played.size(),
                                          " scenes, ", static_cast<int>(world().time().time()), " s)"));
    } else {
        std::string names;
        // The first name goes in without a comma, the later ones with one: "A", then "A", "B".
        for (IconType t : failed) names += (names.empty() ? "\"" : ", \"") + IconTypes::SceneName(t) + "\"";
        world().log().Error(engine::Format("AUTOPLAY: not finished: ", names));
    }
    finished = true;
}

// Once the scene has shown, the ways home are tried in a fixed order: the overlay's home icon, a
// home icon in the scene, the wooden sign, the corner board, and last a direct scene change. This
// happens after a failed play too, so one unfinished scene does not hold up the rest.
engine::Routine AutoplayDriver::PlayScene(IconType type) {
    const std::string scene = IconTypes::SceneName(type);
    co_await WaitForScene(scene);
    if (!waitSucceeded_) {
        failed.push_back(type);
        co_return;
    }
    co_await RunPlayer(type);
    // A handle: the scene may go while the overlay is looked at.
    engine::Ref<SceneCompletionManager> manager(CameraContainingSceneSetup::GetSceneCompletionManager(world()));
    if (manager && manager->completionOverlay) {
        co_await engine::Seconds(kSecondsOnOverlay);
        Shot(scene + "-completed");
        // The manager is looked up again through its handle, since it may have gone during the
        // seconds on the overlay. With no home icon found, the ways below are tried.
        engine::Object* overlay = manager ? manager->completionOverlay.get() : nullptr;
        if (engine::Object* home = overlay ? overlay->FindChild(SceneCompletionManager::kHomeIcon) : nullptr) {
            co_await Tap(home->position());
            co_return;
        }
    }
    // Only an icon that changes the scene itself, leads home and takes taps at this moment will
    // do.
    for (HomeSceneAnimatedIcon* icon : world().FindObjectsOfType<HomeSceneAnimatedIcon>())
        if (icon->changeSceneBySelf && icon->iconType == IconType::HOME_SCENE && icon->tappingEnabled) {
            co_await Tap(icon->object().position());
            co_return;
        }
    // A scene whose way home is a wooden sign in the meadow, or the two-tap board in the corner.
    if (auto* sign = world().FindObjectOfType<WoodenSignBehavior>()) {
        co_await Tap(MiddleOf(sign->object()));
        co_return;
    }
    if (auto* button = world().FindObjectOfType<WoodenSignButtonScript>()) {
        // The first tap may take the board away or move it, so it is held by a handle and its
        // middle is worked out afresh for the second tap.
        const engine::Ref<engine::Object> board(&button->object());
        co_await Tap(MiddleOf(*board));
        co_await engine::Seconds(0.6f);
        if (board) co_await Tap(MiddleOf(*board));
        co_return;
    }
    world().log().Error("AUTOPLAY: \"" + scene + "\" has no way home; changing scene directly");
    if (SceneChangeManager* m = FindService<SceneChangeManager>(world())) m->ChangeSceneAnimated(kHome);
}

engine::Routine AutoplayDriver::RunPlayer(IconType type) {
    const std::string scene = IconTypes::SceneName(type);
    const int sceneId = world().currentSceneId();
    const ScenePlayer player = playerFor(type);
    // ScenePlaying::Start would put the scene's own player in place of a null one. Testing
    // `player.play` first keeps an empty answer from `playerFor` empty.
    engine::Ref<ScenePlaying> playing(player.play ? ScenePlaying::Start(world(), type, player.play) : nullptr);
    // Without a player the scene is still shown for a few seconds and gets its picture, but it
    // counts as failed.
    if (!playing) {
        failed.push_back(type);
        world().log().Error("AUTOPLAY: \"" + scene + "\" has no player");
        co_await engine::Seconds(kSecondsInScene);
        Shot(scene);
        co_return;
    }
    // A handle: the scene may go while the player plays.
    engine::Ref<SceneCompletionManager> manager(CameraContainingSceneSetup::GetSceneCompletionManager(world()));
    const bool isForest = type == IconType::FOREST_SCENE;
    // Other scenes are complete when their overlay exists; for the forest the end of the player's
    // routine has to serve.
    auto completed = [&] { return isForest ? playing && playing->playerEnded : manager && manager->completionOverlay; };
    world().log().Debug(engine::Format("AUTOPLAY: playing ", scene, " by touch"));
    const double start = world().time().time();
    bool shotInScene = false;
    // The wait ends when the scene changes, the time limit passes or the scene is complete. The
    // forest adds one more case: with its player gone, `completed` could never become true.
    while (world().currentSceneId() == sceneId && world().time().time() < start + player.timeLimitSeconds &&
           !completed() && !(isForest && !playing)) {
        if (!shotInScene && world().time().time() > start + kSecondsInScene) {
            Shot(scene);
            shotInScene = true;
        }
        co_await engine::NextFrame();
    }
    // Read before the player is destroyed below, because the forest's answer comes from `playing`.
    const bool finishedScene = completed();
    // A scene that ended within the first 3 s has no picture yet, so it gets one here; either way
    // it is one for each play.
    if (!shotInScene) Shot(scene);
    // PlayerHands sits on the same object, so this also lifts the fingers the player left down.
    if (playing) world().Destroy(&playing->object());
    if (!finishedScene) {
        failed.push_back(type);
        world().log().Error(engine::Format("AUTOPLAY: could not finish \"", scene, "\" within ",
                                           static_cast<int>(player.timeLimitSeconds), " s"));
    }
}

engine::Routine AutoplayDriver::FollowScript() {
    for (;;) {
        IconType type = IconType::UNUSED;
        co_await engine::WaitUntil([this, &type] {
            return IsActivityScene(world().scenes().activeSceneName(), type) &&
                   InputController::IsInputEnabled();
        });
        // Taken before the play, so that if the scene changes while RunPlayer is at work, the wait
        // below ends at once. Without that wait the same scene would be played again straight
        // away.
        const int sceneId = world().currentSceneId();
        co_await RunPlayer(type);
        co_await engine::WaitUntil([this, sceneId] { return world().currentSceneId() != sceneId; });
    }
}

}  // namespace game
