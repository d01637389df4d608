/*
 * Keeps the idle loop on track 1 and plays reactions on track 2, so a tap does not replace the
 * idle; a season change is passed on to WorldSeason along with the caller's completion.
 */
#include "game/world/SeasonTreeBehavior.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldSeason.h"

namespace game {

void SeasonTreeBehavior::OnCreate() {
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(1, "idle_lookaround", true);
}

void SeasonTreeBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(2, "reaction_tap", false);
}

void SeasonTreeBehavior::PerformSeasonChange(std::function<void()> completion) {
    if (auto* season = FindService<WorldSeason>(world())) {
        season->SetNextSeason(std::move(completion));
    } else {
        world().log().Error("SeasonTreeBehavior on \"" + object().path() + "\": no WorldSeason");
        // Nobody else would call it in this branch, and a caller waiting for the change would
        // never continue.
        if (completion) completion();
    }
    // Timed to the end of the transition.
    if (auto* audio = seasonChangedAudio.get()) audio->PlayDelayed(kAudioDelaySeconds);
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(2, "reaction_tap", false);
}

}  // namespace game
