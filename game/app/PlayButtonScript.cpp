/*
 * Answers a tap with a two-step bounce, the sound and the event. The event is raised at once,
 * without waiting for the bounce to finish.
 */
#include "game/app/PlayButtonScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace game {

void PlayButtonScript::OnCreate() {
    initialScale = object().localScale().x;
}

void PlayButtonScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    engine::Object& o = object();
    engine::Ref<engine::Object> self(&o);
    const float back = initialScale;
    // Scales from the stored size, not the current one, so a tap in mid-bounce cannot grow the
    // button: 0.5 goes to 0.6 and back to 0.5.
    engine::Tween::Scale(o, engine::Vec2{kBounceScale * initialScale, kBounceScale * initialScale},
                         kBounceUpSeconds)
        .SetEase(engine::Ease::SPRING)
        .OnComplete([self, back] {
            // The object may be gone by the time the first tween completes.
            if (self)
                engine::Tween::Scale(*self, engine::Vec2{back, back}, kBounceBackSeconds)
                    .SetEase(engine::Ease::SPRING);
        });
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    onPlayButtonTapped.Invoke();
}

}  // namespace game
