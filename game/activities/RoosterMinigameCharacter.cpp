/*
 * Turns taps and swipes into the rooster's actions and passes each crow on to the listeners in the
 * world. A crow has two stages: sound and animation come at once, and the listeners react in a
 * delayed callback. Trigger contacts are only logged.
 */
#include "game/activities/RoosterMinigameCharacter.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/util/TimeUtil.h"

namespace game {

void RoosterMinigameCharacter::OnStart() {
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(0, "running", true);
}

void RoosterMinigameCharacter::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    const float now = static_cast<float>(world().time().time());
    // A crow at 10 s blocks taps until 13 s; a blocked tap leaves lastCallTime alone, so it
    // doesn't lengthen the wait.
    if (now - lastCallTime < CALL_COOLDOWN_SECONDS) return;
    lastCallTime = now;
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(1, "reaction_tap", false);
    if (auto* crow = GetComponent<engine::AudioSource>()) crow->Play();
    // Only the creatures here at the crow hear it; one gone by then is skipped.
    std::vector<engine::Ref<IListener>> heard;
    for (IListener* l : world().FindObjectsOfType<IListener>()) heard.emplace_back(l);
    // The callback holds its own copy of the list, as the local one is gone by the time it runs.
    TimeUtil::AfterSeconds(*this, CALL_DELAY_SECONDS, [this, heard] {
        for (const auto& ref : heard)
            if (auto* l = ref.get()) l->OnRoosterCall(*this);
    });
}

void RoosterMinigameCharacter::OnSwipe(engine::Vec2, engine::Vec2 direction) {
    // An upward part of exactly 0.5 is still too little; beyond it, each jump gets the same speed
    // whatever the swipe's length.
    if (direction.y <= 0.5f) return;
    if (auto* sound = jumpingSound.get()) sound->Play();
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, JUMP_SPEED});
}

void RoosterMinigameCharacter::OnTriggerEnter(engine::Collider& other) {
    world().log().Debug("Enter: " + other.object().tag());
}

void RoosterMinigameCharacter::OnTriggerExit(engine::Collider& other) {
    world().log().Debug("Exit: " + other.object().tag());
}

}  // namespace game
