/*
 * Sets the volumes of the menu, day and night tracks according to one state. Update rewrites them
 * each frame in INIT (silence) and GAME (day and night mix) but leaves them alone in MAIN_MENU and
 * CUSTOM, where tweens set them. SetState stores the new state, then HandleStateChanged starts its
 * entry fades. A custom piece switches to CUSTOM and, once its closing tween completes, returns
 * through SetState so that those fades run again.
 */
#include "game/world/BackgroundMusicManager.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

using engine::AudioSource;
using engine::Ref;
using engine::Tween;

void BackgroundMusicManager::SetVolume(Ref<AudioSource>& source, float volume) {
    if (auto* s = source.get()) s->volume = volume;
}

float BackgroundMusicManager::VolumeOf(const Ref<AudioSource>& source) {
    auto* s = source.get();
    return s ? s->volume : 0;
}

void BackgroundMusicManager::OnCreate() {
    CurrentState = initialState;
    // The state was written directly, so its entry fades have to be started here; INIT has none,
    // as Update keeps it silent.
    if (CurrentState != State::INIT) HandleStateChanged();
}

void BackgroundMusicManager::OnStart() {
    world().DontDestroyOnLoad(&object());
}

void BackgroundMusicManager::Update() {
    if (CurrentState == State::INIT)
        MixMusicInInitState();
    else if (CurrentState == State::GAME)
        MixMusicBasedOnPhaseOfDay();
}

void BackgroundMusicManager::MixMusicInInitState() {
    SetVolume(mainMenuMusic, 0);
    SetVolume(dayMusic, 0);
    SetVolume(nightMusic, 0);
}

void BackgroundMusicManager::MixMusicBasedOnPhaseOfDay() {
    WorldTimePhaseOfDay::TransitionPhase phase;
    // Looked up again whenever the handle is empty, since this object is kept across scene loads
    // and the phase model may not be.
    if (!phaseModel_) phaseModel_ = FindService<WorldTimePhaseOfDay>(world());
    if (auto* model = phaseModel_.get()) phase = model->currentTransitionPhase;
    auto at = [](const std::array<float, kPhaseOfDayCount>& table, PhaseOfDay p) {
        return table[static_cast<size_t>(p)];
    };
    float v = std::clamp(phase.transitionValue, 0.0f, 1.0f);
    // Linear blend between two phases: with day levels 0.3 to 0, night levels 0 to 0.3 and v =
    // 0.25, day is 0.225 and night 0.075.
    float dayFrom = at(volumeLevelDayMusic, phase.transitioningFrom);
    float nightFrom = at(volumeLevelNightMusic, phase.transitioningFrom);
    float day = dayFrom + (at(volumeLevelDayMusic, phase.transitioningTo) - dayFrom) * v;
    float night = nightFrom + (at(volumeLevelNightMusic, phase.transitioningTo) - nightFrom) * v;
    SetVolume(mainMenuMusic, 0);
    SetVolume(dayMusic, day * gameMusicVolumeMultiplier);
    SetVolume(nightMusic, night * gameMusicVolumeMultiplier);
}

void BackgroundMusicManager::SetState(State state) {
    State previous = CurrentState;
    CurrentState = state;
    if (state != previous) HandleStateChanged();
}

void BackgroundMusicManager::HandleStateChanged() {
    // Tween callbacks hold a handle: the manager may go before its tweens do.
    Ref<BackgroundMusicManager> self(this);
    switch (CurrentState) {
        case State::GAME: {
            Tween::Value(object(), VolumeOf(mainMenuMusic), 0, kStateFadeSeconds).OnUpdate([self](float v) {
                if (auto* m = self.get()) SetVolume(m->mainMenuMusic, v);
            });
            // Fades the multiplier rather than the tracks: Update sets the day and night volumes
            // every frame in GAME and would overwrite a direct fade.
            Tween::Value(object(), 0, 1, kStateFadeSeconds).OnUpdate([self](float v) {
                if (auto* m = self.get()) m->gameMusicVolumeMultiplier = v;
            });
            break;
        }
        case State::MAIN_MENU: {
            SetVolume(mainMenuMusic, 0);
            if (auto* menu = mainMenuMusic.get()) menu->Play();
            // Start levels are read once, so both tracks fall in step from wherever they stood: d
            // = 0.2 at x = 0.15 gives k = 0.5 and volume 0.1.
            float d = VolumeOf(dayMusic), n = VolumeOf(nightMusic);
            Tween::Value(object(), 0, MaximumMusicVolume, kStateFadeSeconds).OnUpdate([self, d, n](float x) {
                auto* m = self.get();
                if (!m) return;
                float k = x / MaximumMusicVolume;
                SetVolume(m->mainMenuMusic, x);
                SetVolume(m->dayMusic, d - d * k);
                SetVolume(m->nightMusic, n - n * k);
            });
            break;
        }
        case State::INIT:
        case State::CUSTOM:
            break;
    }
}

void BackgroundMusicManager::PlayCustomMusic(AudioSource* source, float duration) {
    // A second piece during the first must not make CUSTOM the state to return to, or the
    // background would stay silent for the rest of the run.
    if (CurrentState != State::CUSTOM) stateBeforeCustom_ = CurrentState;
    SetState(State::CUSTOM);
    const uint64_t pieceId = ++customPiece_;
    Ref<BackgroundMusicManager> self(this);
    Ref<AudioSource> piece(source);
    if (source) {
        source->volume = 0;
        source->Play();
    }
    // The background falls silent within 0.5 s; a quieter track keeps its volume.
    Tween::Value(object(), 0.5f, 0, 0.5f).OnUpdate([self](float y) {
        auto* m = self.get();
        if (!m) return;
        // Taking the smaller value means this fade can only lower a track: one at 0.3 holds until
        // y drops below 0.3.
        SetVolume(m->mainMenuMusic, std::min(y, VolumeOf(m->mainMenuMusic)));
        SetVolume(m->dayMusic, std::min(y, VolumeOf(m->dayMusic)));
        SetVolume(m->nightMusic, std::min(y, VolumeOf(m->nightMusic)));
    });
    // The piece fades up from 0.5 s and down over its last 0.5 s; a piece shorter than 1 s
    // splits its length between the two so the fades never overlap.
    const float upDelay = duration >= 1 ? 0.5f : 0.0f;
    // A 3 s piece rises from 0.5 s to 1 s and falls from 2.5 s; a 0.6 s piece rises for 0.3 s,
    // then falls for 0.3 s. A negative duration gives a fade of 0.
    const float fade = duration >= 1 ? 0.5f : std::max(0.0f, duration) / 2;
    Tween::Value(object(), 0, MaximumMusicVolume, fade).SetDelay(upDelay).OnUpdate([piece](float v) {
        if (auto* s = piece.get()) s->volume = v;
    });
    Tween::Value(object(), MaximumMusicVolume, 0, fade)
        .SetDelay(std::max(0.0f, duration - fade))
        .OnUpdate([piece](float v) {
            if (auto* s = piece.get()) s->volume = v;
        })
        .OnComplete([self, piece, pieceId] {
            if (auto* s = piece.get()) s->Stop();
            auto* m = self.get();
            // If a second piece has started, the counter is at 2 when piece 1 ends, so piece 1
            // stops its source but leaves the state to piece 2.
            if (m && m->customPiece_ == pieceId) m->SetState(m->stateBeforeCustom_);
        });
    customMusicSource = piece;
}

}  // namespace game
