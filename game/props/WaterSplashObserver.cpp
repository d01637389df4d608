/*
 * Turns each trigger entry into a splash of fixed strength at the entering object's x position.
 * Solid collisions are only logged.
 */
#include "game/props/WaterSplashObserver.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/world/World.h"
#include "game/props/PondScript.h"

namespace game {

void WaterSplashObserver::OnStart() {
    if (!pond) pond = GetComponentInParent<PondScript>();
    // Tested again after the lookup. With no pond the component keeps running, and entries are
    // logged without a splash.
    if (!pond) world().log().Error("WaterSplashObserver on \"" + object().path() + "\" has no pond to splash");
}

void WaterSplashObserver::OnTriggerEnter(engine::Collider& other) {
    world().log().Debug("Splash observer: " + other.object().tag());
    if (PondScript* p = pond.get()) p->MakeSplash(other.object().position().x, kSplashSpeed);
}

void WaterSplashObserver::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object) world().log().Debug("Splash collision: " + collision.object->tag());
}

}  // namespace game
