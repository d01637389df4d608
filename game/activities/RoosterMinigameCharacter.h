// The rooster of the rooster scene: it runs on the spot, crows when tapped (the creatures present
// hear it half a second later) and jumps on a swipe up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IGestureListener.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class RoosterMinigameCharacter : public engine::Component, public ITouchable, public IGestureListener {
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnRoosterCall(RoosterMinigameCharacter& rooster) = 0;
    };

    static constexpr float CALL_COOLDOWN_SECONDS = 3;
    static constexpr float CALL_DELAY_SECONDS = 0.5f;
    static constexpr float JUMP_SPEED = 50;

    engine::Ref<engine::AudioSource> jumpingSound;
    float lastCallTime = 0;

    void OnStart() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnSwipe(engine::Vec2 startPosition, engine::Vec2 direction) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
