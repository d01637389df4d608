/*
 * Moves, halts and removes one firefly through its sibling components, with SetSpeedX as the one
 * place here that writes the speed. A crow halts it for two seconds; a tap marks it, tells the
 * listener and has it destroyed later.
 */
#include "game/activities/RoosterGameFirefly.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/activities/IRoosterGameFireflyListener.h"
#include "game/characters/LinearMovement.h"
#include "game/characters/Mood.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/util/TimeUtil.h"

namespace game {

void RoosterGameFirefly::SetSpeedX(float speed) {
    if (auto* move = GetComponent<LinearMovement>()) move->speedX = speed;
}

void RoosterGameFirefly::OnStart() {
    SetSpeedX(0);
    TimeUtil::AfterSeconds(*this, 0.2f, [this] { SetSpeedX(normalSpeedX); });
}

void RoosterGameFirefly::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || IsTapped) return;
    // Set before the listener is told, because the round game counts this flag; it also shuts out
    // a second tap while the object lingers.
    IsTapped = true;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (auto* effect = disappearEffect.get()) effect->Play();
    engine::Tween::Scale(object(), engine::Vec2{0, 0}, 0.5f);
    if (auto* l = listener.get()) l->OnTapped(*this);
    world().Destroy(&object(), 2);
}

void RoosterGameFirefly::OnRoosterCall(RoosterMinigameCharacter&) {
    if (auto* bubble = moodIndicator.get()) bubble->SetSprite(Mood::SpriteType::NOTICE, 1);
    SetSpeedX(0);
    TimeUtil::AfterSeconds(*this, 2, [this] { SetSpeedX(normalSpeedX); });
}

}  // namespace game
