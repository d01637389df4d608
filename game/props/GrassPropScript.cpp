/*
 * A release that counts as a tap plays the sound and runs the reaction once on track 1, leaving
 * track 0 alone; either component may be absent.
 */
#include "game/props/GrassPropScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"

namespace game {

void GrassPropScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (auto* anim = GetComponent<engine::SkeletonAnimation>()) anim->SetAnimation(1, "reaction_tap", false);
}

}  // namespace game
