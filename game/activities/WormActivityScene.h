// Controller of the worm scene: winter gives way to spring as the scene is built, the clock runs
// fast, and the worm's head reaching the trigger region completes the scene. The worm's head and
// rings pass through one another: rings that could catch on each other would let a child's quick
// taps tie the worm in a knot it cannot hop out of.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class WormActivityScene : public engine::Component {
public:
    static constexpr const char* WORM_HEAD_TAG = "WormHead";
    static constexpr const char* WORM_BODY_TAG = "WormBody";

    engine::Ref<engine::AudioSource> completionSound;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
