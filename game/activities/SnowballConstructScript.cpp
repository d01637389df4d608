/*
 * Reacts to the snowball entering the stack's trigger by pushing each rigid body under the object
 * up and to the right, playing a sound and removing the trigger collider.
 */
#include "game/activities/SnowballConstructScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/activities/SnowballScript.h"

namespace game {

void SnowballConstructScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag(SnowballScript::TAG)) return;
    engine::Random& random = world().random();
    // Each block draws its own impulse, 10 to 100 sideways and 1 to 10 upwards, so the blocks part
    // instead of moving as one.
    for (engine::Rigidbody2D* body : object().GetComponentsInChildren<engine::Rigidbody2D>()) {
        const float a = random.Range(10.0f, 100.0f);
        const float b = random.Range(1.0f, 10.0f);
        body->AddForce({a, b}, engine::ForceMode2D::IMPULSE);
    }
    if (auto* sound = object().GetComponentInChildren<engine::AudioSource>()) sound->Play();
    // The stack breaks only once.
    for (engine::Collider* c : object().GetComponents<engine::Collider>())
        if (c->isTrigger) {
            world().Destroy(c);
            break;
        }
}

}  // namespace game
