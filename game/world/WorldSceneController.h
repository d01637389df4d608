// The developer world scene: starts the clock, season and music as set in data, and gives the
// scene's buttons their actions (jump to a time of day, change the clock speed, the next season,
// the rain hint).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/WorldSeason.h"

namespace game {

class ChangeToWeatherCloudHint;

class WorldSceneController : public engine::Component {
public:
    float startHour = 12;  // time of day at start, in hours
    Season startSeason = Season::SUMMER;
    std::vector<float> clockSpeeds{500, 3000, 0};  // the speed button goes through these in turn
    int clockSpeedIndex = 0;
    engine::Ref<ChangeToWeatherCloudHint> rainHint;

    void OnStart() override;

    void SetSunrise() { SetHour(5.5f); }
    void SetNoon() { SetHour(12); }
    void SetSunset() { SetHour(18); }
    void SetMidnight() { SetHour(0); }
    void SetHour(float hour);
    void CycleClockSpeed();
    void NextSeason();
    void ShowRainHint();

private:
    // The background grass keeps its picture by design; the developer scene swaps it while the
    // transition's overlay hides the view.
    engine::Routine RefreshGrassLater(float seconds);
};

}  // namespace game
