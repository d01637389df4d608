/*
 * Builds the row of stars for a round and reports when the round is over. Starting a round checks
 * its number, then instantiates the stars and registers this object as their listener. A tap comes
 * back through that listener and rechecks the whole list, so no count of taps is kept.
 */
#include "game/activities/RoosterStarGame.h"

#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/activities/IRoosterStarGameListener.h"
#include "game/activities/RoosterGameStar.h"
#include "game/activities/RoosterRound.h"
#include "game/characters/AppearEffectScript.h"
#include "game/characters/SineMovement.h"

namespace game {

void RoosterStarGame::StartRoundNumber(int round) {
    currentRoundNumber = round;
    // Emptied before the checks, so a rejected round leaves no references to the previous stars;
    // the objects themselves are not destroyed here.
    roosterGameStars.clear();
    auto* area = spawnArea.get();
    if (round < 0 || round >= MaxRounds() || !area) {
        world().log().Error("RoosterStarGame on \"" + object().path() + "\": no round " + std::to_string(round) +
                            (area ? "" : " (no spawnArea)"));
        return;
    }
    const int n = starCountPerRound[static_cast<size_t>(round)];
    const engine::Bounds b = area->bounds();
    const float y = b.center.y;
    const float c = b.size.x / static_cast<float>(n + 1);
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world().Instantiate(starTemplate, starContainer.get());
        auto* star = o ? o->GetComponent<RoosterGameStar>() : nullptr;
        if (!star) {
            world().log().Error("RoosterStarGame on \"" + object().path() +
                                "\": the star template has no RoosterGameStar");
            return;
        }
        const float fi = static_cast<float>(i);
        o->SetPosition({b.min().x + c * fi + c / 2, y, o->position().z});
        // With n = 4 the phases are 0, 0.25, 0.5 and 0.75, and the delays below are 2, 1.5, 1 and
        // 0.5 seconds.
        if (auto* sine = o->GetComponent<SineMovement>()) sine->initialPhase = fi / static_cast<float>(n);
        // The last star shows first, the first last.
        if (auto* appear = o->GetComponent<AppearEffectScript>())
            appear->appearDelay = static_cast<float>(n - i) * APPEAR_STEP_SECONDS;
        star->listener = this;
        roosterGameStars.emplace_back(star);
    }
}

void RoosterStarGame::CheckForWinCondition() {
    // An empty list counts as over too, since all_of is true for no elements.
    if (RoosterRound::IsOver(roosterGameStars))
        if (auto* l = listener.get()) l->OnCompleted(*this, currentRoundNumber);
}

}  // namespace game
