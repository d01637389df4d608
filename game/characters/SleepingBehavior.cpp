/*
 * Polls the phase of day on every update but acts only when the answer flips. Evaluate works out
 * whether the character should sleep, compares that with isSleeping, and on a change updates the
 * mood bubble and then tells the delegate. OnStart resolves the delegate and the clock first,
 * because it runs Evaluate itself.
 */
#include "game/characters/SleepingBehavior.h"

#include "engine/world/World.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/util/FindService.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

void SleepingBehavior::OnStart() {
    if (!behaviorDelegate) behaviorDelegate = engine::Ref<ISleepingBehaviorDelegate>(GetComponent<ISleepingBehaviorDelegate>());
    phaseOfDayManager.Reset(FindService<WorldTimePhaseOfDay>(world()));
    Evaluate();
}

void SleepingBehavior::Update() { Evaluate(); }

void SleepingBehavior::Evaluate() {
    auto* phases = phaseOfDayManager.get();
    if (!phases) return;  // no world clock in this scene: the character stays as it is
    PhaseOfDay major = phases->GetCurrentTransitionPhase().GetMajorPhase(kMajorPhaseThreshold);
    bool sleeping = sleepingDayPhase == SleepingDayPhase::NIGHT ? major == PhaseOfDay::NIGHT
                                                                : major != PhaseOfDay::NIGHT;
    // isSleeping starts false, so a character that begins awake gets neither the waking icon nor
    // OnWakeUp.
    if (sleeping == isSleeping) return;
    // Stored before the delegate is called, so a delegate that asks IsSleeping() gets the new
    // state.
    isSleeping = sleeping;
    auto* bubble = moodIndicator.get();
    if (!bubble && !reportedNoBubble_) {
        reportedNoBubble_ = true;
        world().log().Error("SleepingBehavior on \"" + object().path() + "\" has no mood bubble; no icon shows");
    }
    if (sleeping) {
        if (bubble) bubble->SetSprite(Mood::SpriteType::SLEEPING, -1);
        if (auto* d = behaviorDelegate.get()) d->OnSleep();
    } else {
        if (bubble) bubble->SetSprite(Mood::SpriteType::NOTICE, kWakeIconSeconds);
        if (auto* d = behaviorDelegate.get()) d->OnWakeUp();
    }
}

}  // namespace game
