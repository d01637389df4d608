/*
 * Reads the current blend between two phases of day after the normal updates, turns it into a
 * night share from 0 to 1 and writes the matching colour to the object and, if asked, to its
 * descendants. Without a phase model the share stays 0, which gives the day colour.
 */
#include "game/world/PhaseOfDayTint.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

namespace {
float Share(PhaseOfDay phase) {
    switch (phase) {
        case PhaseOfDay::NIGHT: return 1.0f;
        case PhaseOfDay::DAY: return 0.0f;
        default: return 0.3f;  // dawn and dusk
    }
}

// The whole colour is replaced, alpha included, so a colour set elsewhere on these renderers lasts
// only until the next LateUpdate.
void Tint(engine::Object& o, const engine::Color& c, bool children) {
    if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) sprite->color = c;
    if (auto* anim = o.GetComponent<engine::SkeletonAnimation>()) anim->color = c;
    if (!children) return;
    for (engine::Object* child : o.children()) Tint(*child, c, true);
}
}  // namespace

// Halfway from sunset to night is 0.3 + (1 - 0.3) * 0.5 = 0.65.
float PhaseOfDayTint::NightShare(PhaseOfDay from, PhaseOfDay to, float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    return Share(from) + (Share(to) - Share(from)) * v;
}

void PhaseOfDayTint::LateUpdate() {
    // The search repeats each frame until it succeeds, so a model created later is still picked
    // up.
    if (!phaseModel_) phaseModel_ = FindService<WorldTimePhaseOfDay>(world());
    float share = 0;
    if (auto* model = phaseModel_.get()) {
        const auto& p = model->currentTransitionPhase;
        share = NightShare(p.transitioningFrom, p.transitioningTo, p.transitionValue);
    }
    Apply(share);
}

void PhaseOfDayTint::Apply(float nightShare) {
    Tint(object(), engine::Color::Lerp(dayColor, nightColor, std::clamp(nightShare, 0.0f, 1.0f)), includeChildren);
}

}  // namespace game
