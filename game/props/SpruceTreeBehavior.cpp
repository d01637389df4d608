/*
 * Loops the sway on animation track 1 and plays the shake once on track 2, so a tap does not
 * replace the sway.
 */
#include "game/props/SpruceTreeBehavior.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"

namespace game {

void SpruceTreeBehavior::OnStart() {
    if (auto* anim = GetComponent<engine::SkeletonAnimation>()) anim->SetAnimation(1, "bounce_vertical", true);
}

void SpruceTreeBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (auto* anim = GetComponent<engine::SkeletonAnimation>()) anim->SetAnimation(2, "shake", false);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
