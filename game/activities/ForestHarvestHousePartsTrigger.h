// The building region of the forest harvest: a clunk for every house part that comes in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class ForestHarvestHousePartsTrigger : public engine::Component {
public:
    engine::Ref<engine::AudioSource> housePartCollectedSound;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
