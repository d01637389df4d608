/*
 * Runs two paths side by side: a polled goal test that ends the scene, and trigger events that
 * tell the pony which food zone it has entered. OnStart binds the child triggers, whose events
 * come in through OnDelegateTriggerEnter2D.
 */
#include "game/activities/PonyGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/characters/PonyBehavior.h"
#include "game/input/DelegateTrigger.h"
#include "game/util/ColliderUtil.h"

namespace game {

void PonyGame::OnStart() {
    ActivitySceneWorld::SetFastClock(*this);
    DelegateTrigger::BindToAllChildTriggers(*this);
}

void PonyGame::Update() {
    frameCount += 1;
    CheckCompleteCondition();
}

void PonyGame::CheckCompleteCondition() {
    // Frames 3, 6, 9 and so on pass the modulo; completionTriggered then shuts the test, so a pony
    // that stays in the goal is reported once.
    if (frameCount % kCheckEveryFrames != 0 || completionTriggered) return;
    const engine::Collider* goal = goalCollider.get();
    const engine::Collider* pony = ponyCollider.get();
    if (!goal || !pony || !ColliderUtil::ColliderContainsCollider(*goal, *pony)) return;
    completionTriggered = true;
    ActivitySceneWorld::ReportCompletion(*this, IconType::SUMMER_ACTIVITY_SCENE);
    if (auto* sound = completedSound.get()) sound->Play();
}

void PonyGame::OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) {
    if (!other.object().CompareTag(kPonyTag)) return;
    const bool carrots = trigger.object().CompareTag(kCarrotsTag);
    const bool raspberries = trigger.object().CompareTag(kRaspberriesTag);
    if (!carrots && !raspberries) return;
    // The tagged collider may sit on a child of the pony, so the behaviour is looked up through
    // the parents.
    auto* pony = other.object().GetComponentInParent<PonyBehavior>();
    world().log().Debug(carrots ? "PONY ENTERED CARROT ZONE" : "PONY ENTERED RASPBERRY ZONE");
    if (!pony) return;
    if (carrots)
        pony->OnEnteredCarrotZone();
    else
        pony->OnEnteredRaspberryZone();
}

}  // namespace game
