/*
 * Runs a hint bubble through a cycle of states, most steps pairing a state with a scale tween
 * whose completion leads on. Appear ends in VISIBLE, the one state that accepts a tap; the tap
 * asks for rain and plays a punch in ACTION, whose completion calls Disappear, which ends in
 * HIDDEN.
 */
#include "game/world/ChangeToWeatherCloudHint.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WeatherManager.h"

namespace game {

using engine::Tween;

void ChangeToWeatherCloudHint::OnStart() {
    // Zero x and y scale hides the bubble while its object stays active.
    object().SetLocalScale({0, 0, object().localScale().z});
    state = State::HIDDEN;
}

// Each step cancels the scale tween of the step before, and a completion only moves on from
// the state that started it: a late completion must not undo a newer step.
void ChangeToWeatherCloudHint::Appear() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    Tween::CancelAll(object());
    state = State::APPEARING;
    engine::Ref<ChangeToWeatherCloudHint> self(this);
    Tween::Scale(object(), engine::Vec3{2, 2, 1}, 0.8f).SetEase(engine::Ease::SPRING).OnComplete([self] {
        if (auto* h = self.get(); h && h->state == State::APPEARING) h->state = State::VISIBLE;
    });
}

void ChangeToWeatherCloudHint::Disappear() {
    Tween::CancelAll(object());
    state = State::DISAPPEARING;
    engine::Ref<ChangeToWeatherCloudHint> self(this);
    Tween::Scale(object(), engine::Vec3{0, 0, 1}, 0.4f).SetEase(engine::Ease::SPRING).OnComplete([self] {
        if (auto* h = self.get(); h && h->state == State::DISAPPEARING) h->state = State::HIDDEN;
    });
}

void ChangeToWeatherCloudHint::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || state != State::VISIBLE) return;
    if (auto* sound = tapSound.get()) sound->Play();
    if (auto* weather = FindService<WeatherManager>(world()))
        weather->SetWeather(Weather::RAINING, 0.5f, 0.5f);
    else
        world().log().Error("ChangeToWeatherCloudHint: no WeatherManager");
    // Leaving VISIBLE makes further taps do nothing while the punch plays. This happens even when
    // no WeatherManager was found, so the bubble still goes away.
    state = State::ACTION;
    engine::Ref<ChangeToWeatherCloudHint> self(this);
    Tween::Scale(object(), engine::Vec3{1.2f, 1.2f, 1}, 0.5f)
        .SetDelay(0.1f)
        .SetEase(engine::Ease::PUNCH)
        .OnComplete([self] {
            if (auto* h = self.get(); h && h->state == State::ACTION) h->Disappear();
        });
}

}  // namespace game
