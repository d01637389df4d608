// Plays an impact sound of the object's material when it lands on the ground, louder for harder
// hits.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundOnImpactBehavior : public engine::Component {
public:
    enum class MaterialType { METALLIC = 0, METALLIC_HOLLOW = 1, DULL = 2, MYSTICAL = 3 };
    static constexpr const char* GROUND_TAG = "GroundCollider";
    // A hit at this relative speed or faster plays at full volume.
    static constexpr float FULL_VOLUME_SPEED = 50;

    MaterialType materialType = MaterialType::DULL;
    engine::Ref<engine::AudioSource> audioSource;
    std::map<MaterialType, std::string> materialTypeToImpactSound = {
        {MaterialType::METALLIC, "Impact/HitMetallic"},
        {MaterialType::METALLIC_HOLLOW, "Impact/HitHollow"},
        {MaterialType::DULL, "Impact/HitDull"},
        {MaterialType::MYSTICAL, "Impact/HitPitchy"},
    };

    void OnCreate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
