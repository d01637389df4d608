/*
 * Compares the season and the phase of day with what the animal avoids on each frame, and fades
 * its whole object tree when the answer changes. A missing service counts as no reason to be away.
 */
#include "game/characters/SeasonalVisitor.h"

#include "engine/anim/TweenManager.h"
#include "engine/physics/Collider.h"
#include "game/util/FindService.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

bool SeasonalVisitor::ShouldBeAway() const {
    WorldSeason* season = FindService<WorldSeason>(world());
    if (awayInWinter && season && season->GetSeason() == Season::WINTER) return true;
    WorldTimePhaseOfDay* phase = awayAtNight ? FindService<WorldTimePhaseOfDay>(world()) : nullptr;
    return phase && phase->GetCurrentTransitionPhase().GetMajorPhase(0.5f) == PhaseOfDay::NIGHT;
}

// No fade here: the scene opens with the animal already present or gone.
void SeasonalVisitor::OnStart() { Apply(ShouldBeAway(), 0); }

void SeasonalVisitor::Update() {
    const bool away = ShouldBeAway();
    // Acting on a change alone keeps a running fade from being restarted.
    if (away != isAway) Apply(away, kFadeSeconds);
}

void SeasonalVisitor::Apply(bool away, float fadeSeconds) {
    isAway = away;
    engine::Tween::AlphaTree(object(), away ? 0.0f : 1.0f, fadeSeconds);
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(!away);
}

}  // namespace game
