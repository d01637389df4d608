// A trigger area on a pond: anything entering it splashes the pond's water where it comes in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PondScript;

class WaterSplashObserver : public engine::Component {
public:
    static constexpr float kSplashSpeed = 3;
    // The pond to splash; when empty, the pond on this object or a parent.
    engine::Ref<PondScript> pond;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
