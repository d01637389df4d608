/*
 * Switches the snow and the leaves as season transitions progress, and keeps the leaf emitter at
 * the left edge of the scene. Snow is turned off in OnCreate; if no transition has reported by
 * OnStart, the current season is applied as a finished transition, so both ways follow the same
 * rule. The weather is only recorded here and decides neither effect.
 */
#include "game/world/WeatherEffectScript.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/SceneBounds.h"
#include "game/util/FindService.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"

namespace game {

void WeatherEffectScript::OnCreate() {
    EnableSnowEffect(false);
}

void WeatherEffectScript::OnStart() {
    if (auto* weather = FindService<WeatherManager>(world())) currentWeather = weather->GetWeather();
    if (progressReceived_) return;
    auto* season = FindService<WorldSeason>(world());
    // A progress of 1 is above the threshold, so the season shows at once. The from-season is
    // ignored, so SPRING only fills the argument; without a WorldSeason, summer is taken and
    // neither effect runs.
    OnSeasonTransitioningProgress(Season::SPRING, season ? season->GetSeason() : Season::SUMMER, 1);
}

void WeatherEffectScript::EnableSnowEffect(bool enable) {
    if (auto* snow = snowEmitter.get()) {
        if (auto* p = snow->GetComponent<engine::ParticleSystem>()) {
            p->rateOverTime = enable ? kSnowRate : 0;
            p->emissionEnabled = enable;
        }
    }
}

void WeatherEffectScript::OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) {
    (void)fromSeason;
    progressReceived_ = true;
    // Strictly above: at 0.8 both effects are off, at 0.81 the new season's may run. An early
    // report of any transition therefore also stops the old season's effect.
    const bool late = progress > kShowAbove;
    EnableSnowEffect(late && toSeason == Season::WINTER);
    auto* leavesObject = leavesEmitter.get();
    if (!leavesObject) return;
    if (late && toSeason == Season::FALL) {
        // Ends with the object active even if the scene had it switched off; areLeavesFalling
        // needs it active as well as emitting.
        leavesObject->SetActive(false);
        leavesObject->SetActive(true);
        if (auto* p = leavesObject->GetComponent<engine::ParticleSystem>()) p->emissionEnabled = true;
    } else if (auto* p = leavesObject->GetComponent<engine::ParticleSystem>()) {
        // Only the emission stops; the object itself stays active.
        p->emissionEnabled = false;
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
    // The position is relative to the parent: bounds 20 wide put the emitter at x = -10. Setting
    // it each frame follows a change in the bounds or the view, and z is kept.
    leavesObject->SetLocalPosition({-halfWidth, 4, p.z});
}

bool WeatherEffectScript::isSnowing() const {
    auto* snow = snowEmitter.get();
    auto* p = snow ? snow->GetComponent<engine::ParticleSystem>() : nullptr;
    return p && p->emissionEnabled && p->rateOverTime > 0;
}

bool WeatherEffectScript::areLeavesFalling() const {
    auto* leaves = leavesEmitter.get();
    auto* p = leaves ? leaves->GetComponent<engine::ParticleSystem>() : nullptr;
    return p && leaves->activeInHierarchy() && p->emissionEnabled;
}

}  // namespace game
