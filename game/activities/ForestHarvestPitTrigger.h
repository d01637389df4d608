// The pit of the forest harvest: a tree that falls in thuds and is gone a moment later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class ForestHarvestPitTrigger : public engine::Component {
public:
    static constexpr float kMinRemoveDelay = 0.5f;
    static constexpr float kMaxRemoveDelay = 1;

    engine::Ref<engine::AudioSource> dropToPitSound;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
