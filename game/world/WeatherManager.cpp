#include "game/world/WeatherManager.h"

#include "engine/core/Ref.h"
#include "engine/world/World.h"

namespace game {

void WeatherManager::SetWeather(Weather weather, float intensity, float animationDuration) {
    (void)animationDuration;
    currentWeather = weather;
    weatherIntensity = intensity;
    // Found anew on every call; an observer may destroy another while being told.
    std::vector<engine::Ref<IWeatherObserver>> observers;
    for (auto* o : world().FindObjectsOfType<IWeatherObserver>()) observers.emplace_back(o);
    for (auto& o : observers)
        if (auto* p = o.get()) p->OnWeatherChanged(weather);
}

}  // namespace game
