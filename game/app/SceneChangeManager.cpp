/*
 * Runs a scene change as a chain of delayed steps: a panel slides in, its arrival starts the load,
 * a routine holds back the activation and then allows it, and the dissolve step turns input on and
 * slides the panel out. The panel is handed from step to step, so overlapping changes do not
 * depend on a shared current panel. OnStart() has to run first to create the panels; without one
 * the load starts directly. A change that cannot load goes straight to the dissolve step, which
 * gives input back.
 */
#include "game/app/SceneChangeManager.h"

#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/core/TweenTargets.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/InputController.h"
#include "game/util/AnimUtil.h"
#include "game/util/TimeUtil.h"

namespace game {

namespace {
constexpr float kLoadedProgress = 0.9f;

void SetPanelAlpha(engine::Object& panel, float alpha) {
    if (auto* image = panel.GetComponent<engine::IAlphaTarget>()) image->SetAlpha(alpha);
}
}  // namespace

void SceneChangeManager::OnStart() {
    transitionCanvases.clear();
    dissolvePanels.clear();
    if (!transitionCanvasTemplate.valid()) {
        world().log().Error("SceneChangeManager on \"" + object().path() +
                            "\": no transition canvas template; scene changes will not be animated");
        return;
    }
    for (int i = 0; i < kPanelCount; ++i) {
        engine::Object* canvas = world().Instantiate(transitionCanvasTemplate);
        engine::Object* panel = canvas ? canvas->FindChild("DissolvePanel") : nullptr;
        if (canvas && !panel)
            world().log().Error("transition canvas \"" + transitionCanvasTemplate.resourcePath +
                                "\" has no direct child \"DissolvePanel\"");
        if (panel) SetPanelAlpha(*panel, 0);
        // The panel has to cover the screen while one scene replaces the other, so its canvas must
        // outlive the old scene.
        if (canvas) world().DontDestroyOnLoad(canvas);
        // Both lists grow together even if the canvas or panel is missing, so an entry can be an
        // empty reference; ChangeSceneAnimated() tests for that.
        transitionCanvases.emplace_back(canvas);
        dissolvePanels.emplace_back(panel);
    }
}

void SceneChangeManager::ChangeSceneAnimated(std::string sceneName) {
    engine::Ref<engine::Object> panel;
    if (!dissolvePanels.empty())
        panel = dissolvePanels[static_cast<size_t>(transitionCount) % dissolvePanels.size()];
    ++transitionCount;
    SetInputEnabledIfControlled(false);
    if (!panel) {
        // Without a panel the change still happens, only not animated.
        StartLoad(sceneName, panel);
        return;
    }
    const auto w = static_cast<float>(world().screenWidth());
    const auto h = static_cast<float>(world().screenHeight());
    // Wholly off the right edge, covering the screen once it arrives.
    panel->SetPosition({2 * w, 0.5f * h, panel->position().z});
    if (auto* size = panel->GetComponent<engine::ISizeTarget>()) size->SetSize({w, h});
    AnimUtil::BasicPanelFade(*panel, 1, kFadeInSeconds);
    engine::Ref<SceneChangeManager> self(this);
    // On a screen 1000 wide, x runs from 2000 to 500. The fade takes 0.3 s of the 0.8 s slide, so
    // the panel is opaque before it arrives. The load waits for the arrival, and self is tested
    // because the manager may be gone by then.
    engine::Tween::MoveX(*panel, 0.5f * w, kSlideInSeconds)
        .SetEase(engine::Ease::IN_SINE)
        .OnComplete([self, sceneName, panel] {
            if (self) self->StartLoad(sceneName, panel);
        });
}

void SceneChangeManager::StartLoad(const std::string& sceneName, engine::Ref<engine::Object> panel) {
    if (!world().resources().SceneInBuild(sceneName)) {
        // Nothing to load; the panel must not stay over the screen with input off.
        world().log().Error("SceneChangeManager: scene \"" + sceneName +
                            "\" is not part of the build; staying in the current scene");
        OnTransitionMiddlePoint(panel);
        return;
    }
    std::shared_ptr<engine::SceneLoadOperation> op = world().scenes().LoadSceneAsync(sceneName);
    if (!op) {
        OnTransitionMiddlePoint(panel);
        return;
    }
    // Set before the routine first runs, so that the load cannot activate ahead of the hold.
    op->allowSceneActivation = false;
    // Finished loads are dropped here, when another one starts, so the list can still contain some
    // that are done.
    std::erase_if(loads_, [](const auto& l) { return l->isDone(); });
    loads_.push_back(op);
    engine::Ref<SceneChangeManager> self(this);
    StartRoutine(WaitForSceneLoad(op, sceneName, [self, panel] {
        if (self) self->OnTransitionMiddlePoint(panel);
    }));
}

// The parameters are taken by value because the routine goes on after StartLoad() has returned; a
// reference to its arguments could dangle after the first co_await.
engine::Routine SceneChangeManager::WaitForSceneLoad(
    std::shared_ptr<engine::SceneLoadOperation> loadOperation, std::string sceneName,
    std::function<void()> completion) {
    loadOperation->allowSceneActivation = false;
    co_await engine::Seconds(kLoadHoldSeconds);
    // Checked once a frame after the hold, so a load read in 0.2 s still waits the full 0.8 s and
    // a slower one waits for its progress.
    while (loadOperation->progress() < kLoadedProgress || (holdLoadForTests && holdLoadForTests(sceneName)))
        co_await engine::NextFrame();
    loadOperation->allowSceneActivation = true;
    if (completion) completion();
}

void SceneChangeManager::OnTransitionMiddlePoint(engine::Ref<engine::Object> dissolvePanel) {
    DissolveOut(std::move(dissolvePanel));
}

void SceneChangeManager::DissolveOut(engine::Ref<engine::Object> dissolvePanel) {
    TimeUtil::AfterSeconds(*this, kHoldBeforeDissolveSeconds, [this, dissolvePanel] {
        // The camera of the scene now shown, normally the new one.
        SetInputEnabledIfControlled(true);
        engine::Object* panel = dissolvePanel.get();
        if (!panel) return;
        const auto w = static_cast<float>(world().screenWidth());
        // The target is a full width left of the origin, past the edge. The fade lasts half a
        // second longer than this slide and ends out of view.
        engine::Tween::MoveX(*panel, -w, kSlideOutSeconds);
        AnimUtil::BasicPanelFade(*panel, 0, kFadeOutSeconds, [] {});
    });
}

// Looks the main camera up on each call, since a scene change can replace it. Without an
// InputController on that camera the input state is left as it is.
void SceneChangeManager::SetInputEnabledIfControlled(bool enabled) {
    engine::Camera* camera = engine::Camera::main(world());
    if (camera && camera->GetComponent<InputController>())
        InputController::SetInputEnabled(enabled, world().log());
}

}  // namespace game
