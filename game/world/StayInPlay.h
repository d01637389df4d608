// Keeps a game piece a child can drag or throw within the scene: once it is let go and lies
// outside the scene's bounds (thrown past an end, fallen below the ground), it is put back where
// it started, still and upright, popping in with a sound. While a finger holds it, it may go
// anywhere the finger goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

class DraggableRigidBody;

class StayInPlay : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.35f;

    // Played when the piece is brought back; optional.
    engine::Ref<engine::AudioSource> returnSound;
    // How far past the bounds the piece may go before it counts as lost (a throw up that
    // falls back is not lost).
    float margin = 1;

    int timesBroughtBack = 0;

    // Whether a point lies within the play area (the bounds of the scene's camera, its SceneBounds,
    // grown by the margin); true when the scene has no bounds to judge by.
    bool IsInPlay(engine::Vec2 p) const;
    // Puts the piece back at its start now.
    void BringBack();
    engine::Vec2 startPosition() const { return start_; }

    void OnStart() override;
    void Update() override;

private:
    bool PlayBounds(engine::Vec2& mn, engine::Vec2& mx) const;
    bool IsHeld() const;

    engine::Vec2 start_;
    float startRotation_ = 0;
    engine::Vec3 startScale_{1, 1, 1};
};

}  // namespace game
