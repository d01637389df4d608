/*
 * Plays the sound when a tagged object in lasting contact spins faster than MIN_SPIN in either
 * direction, then ignores contacts until a timer clears the flag.
 */
#include "game/props/IceBlockScript.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/util/TimeUtil.h"

namespace game {

void IceBlockScript::OnCollisionStay(const engine::Collision& collision) {
    if (audioCooldown || !collision.object || !collision.object->CompareTag(SNOWBALL_TAG)) return;
    if (!collision.rigidbody || std::fabs(collision.rigidbody->angularVelocity()) <= MIN_SPIN) return;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    // Contact callbacks repeat while the two touch; without the flag each one would start the
    // sound again.
    audioCooldown = true;
    TimeUtil::AfterSeconds(*this, COOLDOWN_SECONDS, [this] { audioCooldown = false; });
}

}  // namespace game
