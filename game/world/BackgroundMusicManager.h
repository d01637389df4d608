// The background music: silence at start, the menu track in the main menu, and in the game a
// mix of the day and night tracks that follows the phase of day; one-off pieces fade it down.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/PhaseOfDay.h"

namespace engine {
class AudioSource;
}

namespace game {

class WorldTimePhaseOfDay;

class BackgroundMusicManager : public engine::Component {
public:
    enum class State : int32_t { INIT = 0, MAIN_MENU = 1, GAME = 2, CUSTOM = 3 };

    // The loudest any track is set.
    static constexpr float MaximumMusicVolume = 0.3f;
    static constexpr float kStateFadeSeconds = 0.8f;

    // Scene data.
    engine::Ref<engine::AudioSource> mainMenuMusic;
    engine::Ref<engine::AudioSource> dayMusic;
    engine::Ref<engine::AudioSource> nightMusic;
    State initialState = State::INIT;

    // Writing it directly does not run the state's entry fades; SetState does.
    State CurrentState = State::INIT;
    // Scales the day and night mix in GAME (faded in over 0.8 s on entering it).
    float gameMusicVolumeMultiplier = 0;
    engine::Ref<engine::AudioSource> customMusicSource;

    // Day and night track volume per phase of day.
    std::array<float, kPhaseOfDayCount> volumeLevelDayMusic = {0.5f * MaximumMusicVolume, MaximumMusicVolume,
                                                               MaximumMusicVolume, 0};
    std::array<float, kPhaseOfDayCount> volumeLevelNightMusic = {0, 0, 0, MaximumMusicVolume};

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    // Runs the entry fades when the state changes; the same state again does nothing.
    void SetState(State state);
    void ResumeNormalMusic(State newState) { SetState(newState); }
    void HandleStateChanged();
    // Fades the background down, plays source for duration seconds, then returns to the state
    // that held before the first of any overlapping pieces began (a piece started while another
    // plays takes over: only the last one's end brings the background back).
    void PlayCustomMusic(engine::AudioSource* source, float duration);

    void MixMusicInInitState();
    void MixMusicBasedOnPhaseOfDay();

private:
    State stateBeforeCustom_ = State::INIT;
    uint64_t customPiece_ = 0;  // which piece's end may bring the background back

    static void SetVolume(engine::Ref<engine::AudioSource>& source, float volume);
    static float VolumeOf(const engine::Ref<engine::AudioSource>& source);

    engine::Ref<WorldTimePhaseOfDay> phaseModel_;
};

}  // namespace game
