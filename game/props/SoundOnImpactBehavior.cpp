/*
 * Gives the object a child with its own audio source, loaded with the clip for its material, and
 * plays it when something tagged as ground is hit. The material is looked up once in OnCreate, so
 * changing it later does not change the clip.
 */
#include "game/props/SoundOnImpactBehavior.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/world/World.h"

namespace game {

void SoundOnImpactBehavior::OnCreate() {
    engine::Object* holder = world().CreateObject("ImpactSound", &object());
    holder->SetLocalPosition({0, 0, 0});
    auto* source = holder->AddComponent<engine::AudioSource>();
    auto it = materialTypeToImpactSound.find(materialType);
    if (it != materialTypeToImpactSound.end())
        source->clip = it->second;
    else
        world().log().Error("SoundOnImpactBehavior on \"" + object().path() + "\": no impact sound for material " +
                            std::to_string(static_cast<int>(materialType)));
    source->playOnAwake = false;
    audioSource = source;
}

void SoundOnImpactBehavior::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.object || !collision.object->CompareTag(GROUND_TAG)) return;
    engine::AudioSource* source = audioSource.get();
    // Contacts during a sound are dropped, so a bouncing object does not keep restarting it.
    if (!source || source->IsPlaying()) return;
    const float speed = collision.relativeVelocity.Length();
    char line[64];
    std::snprintf(line, sizeof line, "Impact relative speed: %.2f", speed);
    world().log().Debug(line);
    // Volume grows linearly with speed: 25 gives 0.5, and 50 or more gives 1.
    source->volume = engine::math::Clamp(speed / FULL_VOLUME_SPEED, 0, 1);
    source->Play();
}

}  // namespace game
