#include "game/world/WeatherEffectScript.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/input/CameraContainingSceneSetup.h"
#include "game/input/SceneBounds.h"
#include "game/world/EffectLink.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldServices.h"

namespace game {

void WeatherEffectScript::OnCreate() {
    EnableSnowEffect(false);
}

void WeatherEffectScript::OnStart() {
    if (auto* weather = FindWeatherManager(world())) currentWeather = weather->GetWeather();
    if (progressReceived_) return;
    auto* season = FindWorldSeason(world());
    OnSeasonTransitioningProgress(Season::SPRING, season ? season->GetSeason() : Season::SUMMER, 1);
}

void WeatherEffectScript::EnableSnowEffect(bool enable) {
    if (auto* snow = snowEmitter.get()) {
        EffectLink::SetEmissionRate(*snow, enable ? kSnowRate : 0);
        EffectLink::SetEmissionEnabled(*snow, enable);
    }
}

void WeatherEffectScript::OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) {
    (void)fromSeason;
    progressReceived_ = true;
    const bool late = progress > kShowAbove;
    EnableSnowEffect(late && toSeason == Season::WINTER);
    auto* leavesObject = leavesEmitter.get();
    if (!leavesObject) return;
    if (late && toSeason == Season::FALL) {
        leavesObject->SetActive(false);
        leavesObject->SetActive(true);
        EffectLink::SetEmissionEnabled(*leavesObject, true);
    } else {
        EffectLink::SetEmissionEnabled(*leavesObject, false);
    }
}

void WeatherEffectScript::Update() {
    auto* leavesObject = leavesEmitter.get();
    if (!leavesObject) return;
    float halfWidth = 0;
    const auto* config = CameraContainingSceneSetup::FindConfig(world());
    if (config && config->sceneBounds) {
        halfWidth = config->sceneBounds->GetBounds().size.x * 0.5f;
    } else if (auto* cam = engine::Camera::main(world())) {
        // Scenes without a setup: the view's half width.
        halfWidth = cam->halfWidth();
    }
    engine::Vec3 p = leavesObject->localPosition();
    leavesObject->SetLocalPosition({-halfWidth, 4, p.z});
}

bool WeatherEffectScript::isSnowing() const {
    auto* snow = snowEmitter.get();
    return snow && EffectLink::IsEmissionEnabled(*snow) && EffectLink::EmissionRate(*snow) > 0;
}

bool WeatherEffectScript::areLeavesFalling() const {
    auto* leaves = leavesEmitter.get();
    return leaves && leaves->activeInHierarchy() && EffectLink::IsEmissionEnabled(*leaves);
}

}  // namespace game
