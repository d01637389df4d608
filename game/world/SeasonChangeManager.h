// Plays a season change as a six-second transition: input off, a tinted overlay, the season
// music, the world clock racing through about a day, and progress told to every ISeasonChangeable.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/world/ISeasonChangeable.h"
#include "game/world/WorldSeason.h"

namespace engine {
class AudioSource;
}

namespace game {

class WorldTime;

class SeasonChangeManager : public engine::Component {
public:
    static constexpr float kTransitionDuration = 6.0f;
    static constexpr float kOverlayFadeSeconds = 0.5f;
    // One world day over the transition's length.
    static constexpr float kTopClockSpeed = 172800.0f / kTransitionDuration;

    // Scene data.
    engine::Template overlayTemplate;
    engine::Ref<engine::AudioSource> seasonChangeMusic;

    // Made from the template at creation (or on first use), so a transition can begin even
    // before this manager has started.
    engine::Ref<engine::Object> overlay;

    void OnCreate() override;
    void OnStart() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSeasonChanged(Season fromSeason, Season toSeason, std::function<void()> completion);
    bool isTransitioning() const { return speedRamps_ > 0 || inputHeld_ > 0; }

    // speed(u) of the ramps: an ease-in-out from `from` to `to`, held outside 0..1.
    static float RampSpeed(float from, float to, float u);

private:
    // Makes the overlay if it can; a transition asking for it reports a missing template once.
    void EnsureOverlay(bool report);
    void PlaceOverlay();
    void FadeOverlay(float alpha, std::function<void()> completion);
    void ReleaseHeld();

    engine::Routine SpeedRamps(engine::Ref<WorldTime> worldTime, std::function<void()> completion);
    engine::Routine ClockSpeedChangeAnimated(engine::Ref<WorldTime> worldTime, bool up, float duration);
    engine::Routine NotifyObserversOnProgress(Season from, Season to,
                                              std::vector<engine::Ref<ISeasonChangeable>> observers,
                                              float totalDuration);

    bool overlayReported_ = false;
    // What this manager holds of shared switches, handed back if it goes mid-transition.
    int speedRamps_ = 0;
    int inputHeld_ = 0;
    engine::Ref<WorldTime> rampedClock_;
};

}  // namespace game
