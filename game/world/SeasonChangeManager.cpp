/*
 * Runs a season transition as two routines side by side: one ramps the world clock up and back
 * down, the other feeds rising progress to the observers. The clock ramp and the input lock are
 * counted when taken, and each routine gives its own back at its end; if the object goes inactive
 * or is destroyed first, ReleaseHeld does so instead. The overlay fades in at the start and out
 * after the ramps, and the caller's completion is attached to that last fade.
 */
#include "game/world/SeasonChangeManager.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TweenTargets.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/InputController.h"
#include "game/util/FindService.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WorldTime.h"

namespace game {

namespace {
engine::IAlphaTarget* AlphaOf(engine::Object* o) {
    return o ? o->GetComponent<engine::IAlphaTarget>() : nullptr;
}
}  // namespace

// The weight 3c² - 2c³ is flat at both ends, so the upward and downward ramps meet without a jolt.
// From 1 to 28800, u = 0.25 has weight 0.15625 and gives about 4501.
float SeasonChangeManager::RampSpeed(float from, float to, float u) {
    float c = std::clamp(u, 0.0f, 1.0f);
    return from + (to - from) * (3 * c * c - 2 * c * c * c);
}

// At creation, so that a scene setting its season while it is being built still gets a
// transition with its overlay; code that adds the manager sets the template before the start.
void SeasonChangeManager::OnCreate() {
    EnsureOverlay(false);
}
void SeasonChangeManager::OnStart() {
    EnsureOverlay(false);
}

void SeasonChangeManager::EnsureOverlay(bool report) {
    if (overlay) return;
    if (!overlayTemplate.valid()) {
        if (report && !overlayReported_)
            world().log().Error("SeasonChangeManager on \"" + object().path() + "\" has no overlay template");
        overlayReported_ = overlayReported_ || report;
        return;
    }
    engine::Object* o = world().Instantiate(overlayTemplate);
    if (!o) return;
    overlay = o;
    // The overlay may exist long before a transition, so it has to start invisible.
    if (auto* a = AlphaOf(o)) a->SetAlpha(0);
    PlaceOverlay();
}

void SeasonChangeManager::PlaceOverlay() {
    engine::Object* o = overlay.get();
    if (!o) return;
    if (auto* cam = engine::Camera::main(world())) {
        engine::Vec3 c = cam->object().position();
        o->SetPosition({c.x, c.y, 1});
    }
}

// The overlay always covers the view, wherever the camera went this frame.
void SeasonChangeManager::LateUpdate() {
    PlaceOverlay();
}

// Fading from the current alpha, not from a fixed 0 or 1, avoids a jump when an earlier fade has
// not finished.
void SeasonChangeManager::FadeOverlay(float alpha, std::function<void()> completion) {
    auto* a = AlphaOf(overlay.get());
    float from = a ? a->GetAlpha() : 0;
    // A plain value on our own object, so the timing holds with or without an overlay.
    auto& t =
        engine::Tween::Value(object(), from, alpha, kOverlayFadeSeconds).OnUpdate([ov = overlay](float v) {
            // The reference is resolved at each step because the overlay can be destroyed while
            // the fade runs.
            if (auto* target = AlphaOf(ov.get())) target->SetAlpha(v);
        });
    if (completion) t.OnComplete(std::move(completion));
}

void SeasonChangeManager::OnSeasonChanged(Season fromSeason, Season toSeason,
                                          std::function<void()> completion) {
    EnsureOverlay(true);
    InputController::SetInputEnabled(false, world().log());
    ++inputHeld_;

    if (auto* music = FindService<BackgroundMusicManager>(world())) {
        if (auto* source = seasonChangeMusic.get())
            music->PlayCustomMusic(source, kTransitionDuration);
        else
            world().log().Error("SeasonChangeManager on \"" + object().path() +
                                "\" has no season change music");
    }

    // The observers are fixed for this transition.
    std::vector<engine::Ref<ISeasonChangeable>> observers;
    // Kept as references, since an observer may be destroyed during the six seconds; the routine
    // tests each one before calling it.
    for (auto* o : world().FindObjectsOfType<ISeasonChangeable>()) observers.emplace_back(o);

    PlaceOverlay();
    FadeOverlay(1, {});

    engine::Ref<WorldTime> worldTime = FindService<WorldTime>(world());
    StartRoutine(SpeedRamps(worldTime, std::move(completion)));
    StartRoutine(NotifyObserversOnProgress(fromSeason, toSeason, std::move(observers), kTransitionDuration));
}

// Three seconds up, three down. From a base speed near 0 the curve averages half of 28800, so six
// seconds cover about 86400 world seconds, one day.
engine::Routine SeasonChangeManager::SpeedRamps(engine::Ref<WorldTime> worldTime,
                                                std::function<void()> completion) {
    if (auto* wt = worldTime.get()) {
        wt->BeginSpeedRamp();
        ++speedRamps_;
        rampedClock_ = worldTime;
    }
    co_await ClockSpeedChangeAnimated(worldTime, true, kTransitionDuration * 0.5f);
    co_await ClockSpeedChangeAnimated(worldTime, false, kTransitionDuration * 0.5f);
    // The count is zero when no WorldTime was found or once ReleaseHeld has handed the ramp back;
    // EndSpeedRamp must then not be called here.
    if (speedRamps_ > 0) {
        --speedRamps_;
        if (auto* wt = worldTime.get()) wt->EndSpeedRamp();
    }
    // The caller hears back only after this fade, about half a second after the clock has returned
    // to its base speed.
    FadeOverlay(0, std::move(completion));
}

engine::Routine SeasonChangeManager::ClockSpeedChangeAnimated(engine::Ref<WorldTime> worldTime, bool up,
                                                              float duration) {
    float u = 0;
    // The test sees u before the step, so the last pass goes beyond 1; RampSpeed clamps it and the
    // ramp lands on its end speed.
    while (u <= 1) {
        u += world().time().smoothDeltaTime() / duration;
        if (auto* wt = worldTime.get()) {
            // The base is read every frame: a speed set meanwhile is the one to return to.
            float base = wt->rampBaseSpeed();
            wt->SetRampSpeed(up ? RampSpeed(base, kTopClockSpeed, u) : RampSpeed(kTopClockSpeed, base, u));
        }
        co_await engine::NextFrame();
    }
}

engine::Routine SeasonChangeManager::NotifyObserversOnProgress(
    Season from, Season to, std::vector<engine::Ref<ISeasonChangeable>> observers, float totalDuration) {
    float p = 0;
    while (p <= 1) {
        // At 60 frames a second each step is about 0.0028. The pass that first exceeds 1 is still
        // delivered, so observers can finish on it.
        p += world().time().smoothDeltaTime() / totalDuration;
        for (auto& o : observers)
            if (auto* target = o.get()) target->OnSeasonTransitioningProgress(from, to, p);
        co_await engine::NextFrame();
    }
    // Input returns at about the time the overlay starts to fade out, not when the completion
    // runs.
    if (inputHeld_ > 0) {
        --inputHeld_;
        InputController::SetInputEnabled(true, world().log());
    }
}

// Hands back each hold as often as it was taken and leaves both counts at zero, so OnDestroy
// following OnDisable releases nothing twice.
void SeasonChangeManager::ReleaseHeld() {
    // Our routines die with the object; the clock and the input must not stay as they left them.
    for (; speedRamps_ > 0; --speedRamps_)
        if (auto* wt = rampedClock_.get()) wt->EndSpeedRamp();
    for (; inputHeld_ > 0; --inputHeld_) InputController::SetInputEnabled(true, world().log());
}

void SeasonChangeManager::OnDisable() {
    // Switching off only this component keeps the holds; they are released here when the object
    // itself is inactive.
    if (!object().activeInHierarchy()) ReleaseHeld();
}

void SeasonChangeManager::OnDestroy() {
    ReleaseHeld();
    if (auto* o = overlay.get()) world().Destroy(o);
}

}  // namespace game
