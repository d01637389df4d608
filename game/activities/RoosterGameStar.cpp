/*
 * Plays out a tapped star's end: the note, swell, shrink and burst fall within its last two
 * seconds, while the listener is told at once. The note comes from a counter all stars share, so
 * the tune follows the order of taps, not of stars.
 */
#include "game/activities/RoosterGameStar.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/activities/IRoosterGameStarListener.h"
#include "game/characters/LinearMovement.h"
#include "game/util/TimeUtil.h"

namespace game {

int RoosterGameStar::numberOfTaps = 0;

void RoosterGameStar::OnCreate() {
    initialScale = object().localScale();
    if (auto* effect = disappearEffect.get()) effect->playOnAwake = false;
}

void RoosterGameStar::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || IsTapped) return;
    IsTapped = true;
    auto* sound = GetComponent<engine::AudioSource>();
    if (sound && !tapAudioClips.empty()) {
        const int n = static_cast<int>(tapAudioClips.size());
        // The double remainder keeps the index within 0 to n - 1 even for a negative counter: with
        // n = 3, -1 gives -1, then 2, then 2.
        sound->clip = tapAudioClips[static_cast<size_t>(((numberOfTaps % n) + n) % n)];
        sound->Play();
    }
    engine::Ref<engine::Object> self(&object());
    engine::Tween::Scale(object(), initialScale * 1.2f, 0.2f).SetEase(engine::Ease::IN_OUT_BACK).OnComplete([self] {
        if (engine::Object* o = self.get()) engine::Tween::Scale(*o, engine::Vec2{0, 0}, 0.2f);
    });
    ++numberOfTaps;
    if (auto* effect = disappearEffect.get()) effect->Play();
    world().Destroy(&object(), 2);
    if (auto* l = listener.get()) l->OnTapped(*this);
}

void RoosterGameStar::OnRoosterCall(RoosterMinigameCharacter&) {
    auto* move = GetComponent<LinearMovement>();
    if (!move) return;
    // Crows of one rooster are at least 3 s apart, so the 2 s here run out before its next one
    // could save 18 as the old speed.
    const float before = move->speedX;
    move->speedX = CALL_SPEED_X;
    TimeUtil::AfterSeconds(*this, 2, [this, before] {
        if (auto* m = GetComponent<LinearMovement>()) m->speedX = before;
    });
}

}  // namespace game
