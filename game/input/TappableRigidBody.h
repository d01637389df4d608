// A physics prop that jumps up and spins when tapped.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

class TappableRigidBody : public engine::Component, public ITouchable {
public:
    static constexpr float JUMP_SPEED = 100;  // world units per second, straight up
    static constexpr float MAX_SPIN = 200;    // degrees per second either way

    engine::Ref<engine::Rigidbody2D> rigidbody;
    std::string tappedAudioClip;  // sound resource path
    engine::Ref<engine::AudioSource> audioSource;

    void OnCreate() override;
    void OnStart() override;
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
