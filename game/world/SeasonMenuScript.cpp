/*
 * Shows and hides the menu by scaling its object between 0 and 1 in x and y, and relays a tapped
 * item to the listener. IsVisible flips as soon as a scaling starts, so a toggle in mid-animation
 * reverses it.
 */
#include "game/world/SeasonMenuScript.h"

#include "engine/world/World.h"

namespace game {

void SeasonMenuScript::OnStart() {
    engine::Vec3 s = object().localScale();
    object().SetLocalScale({0, 0, s.z});
    for (auto* ref :
         {&seasonSelectionSpring, &seasonSelectionSummer, &seasonSelectionFall, &seasonSelectionWinter})
        if (auto* o = ref->get())
            if (auto* item = o->GetComponent<SeasonMenuItem>()) item->listener = this;
}

void SeasonMenuScript::ToggleMenu() {
    if (IsVisible)
        Disappear();
    else
        Appear();
}

void SeasonMenuScript::Appear() {
    IsVisible = true;
    // A scaling still under way must stop first, or two routines would write the scale in the same
    // frames.
    StopAllRoutines();
    StartRoutine(ScaleTo(1, kScaleSeconds));
}

void SeasonMenuScript::Disappear() {
    IsVisible = false;
    StopAllRoutines();
    StartRoutine(ScaleTo(0, kScaleSeconds));
}

void SeasonMenuScript::OnTapped(Season season) {
    auto* l = listener.get();
    // Without a listener the tap is ignored and the menu stays open.
    if (!l) return;
    Disappear();
    l->OnSeasonSelected(season);
}

// Uniform scale from the current x scale to target.
engine::Routine SeasonMenuScript::ScaleTo(float target, float duration) {
    const float from = object().localScale().x;
    float t = 0;
    while (t < duration) {
        t += world().time().deltaTime();
        // Pinned to 1 on the last step, so a long frame cannot overshoot the target.
        float k = t >= duration ? 1.0f : t / duration;
        float s = from + (target - from) * k;
        object().SetLocalScale({s, s, object().localScale().z});
        if (t >= duration) break;
        co_await engine::NextFrame();
    }
}

}  // namespace game
