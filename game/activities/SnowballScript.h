// The snowman's body: a snowball the child rolls by swiping anywhere or tapping it. It grows with
// the distance rolled and keeps the head's and arms' joints and the head's drop region on its
// outline as it grows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/IDelegateTrigger.h"
#include "game/input/IDraggableRigidBodyListener.h"
#include "game/input/IRawInputListener.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class Collider;
class Joint2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SnowballScript : public engine::Component,
                       public IRawInputListener,
                       public ITouchable,
                       public IDraggableRigidBodyListener,
                       public IDelegateTrigger {
public:
    enum class State { ROLLING_BASE = 0, ROLLING_COMPLETE = 1, DONE = 2 };

    static constexpr const char* TAG = "Snowball";
    static constexpr float MAX_SCALE = 2;             // absolute local scale
    static constexpr float GROWTH_DISTANCE = 100;     // world units rolled per starting scale gained
    static constexpr float ROLLING_SOUND_SPEED = 25;  // degrees per second
    static constexpr float SWIPE_SPIN_PER_UNIT = -10;
    static constexpr float MAX_SWIPE_SPIN = 720;
    static constexpr float TAP_TORQUE = -2500;
    static constexpr float WHEE_COOLDOWN_SECONDS = 10;

    engine::Ref<engine::AudioSource> rollingSound;
    engine::Ref<engine::AudioSource> snowballRolledSound;
    engine::Ref<engine::AudioSource> wheeSound;
    engine::Ref<engine::Joint2D> headJoint;
    engine::Ref<engine::Joint2D> leftArmJoint;
    engine::Ref<engine::Joint2D> rightArmJoint;
    engine::Ref<engine::Collider> headInsertTrigger;
    engine::Ref<engine::Collider> rightArmTrigger;  // kept for the scene's layout only
    engine::Ref<engine::Collider> leftArmTrigger;   // kept for the scene's layout only
    State state = State::ROLLING_BASE;
    bool isRollingAllowed = true;
    bool isDraggingOtherBody = false;
    bool wheeSoundCooldown = false;
    int trackingTouchId = -1;
    engine::Vec2 initialWorldPos;
    engine::Vec2 initialScale;
    float lastPositionX = 0;
    float distanceTraveled = 0;

    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

    void OnRawTouchBegan(int touchId, engine::Vec2 position) override;
    void OnRawTouchMoved(int touchId, engine::Vec2 position) override { Steer(touchId, position); }
    void OnRawTouchStationary(int touchId, engine::Vec2 position) override { Steer(touchId, position); }
    void OnRawTouchEnded(int touchId, engine::Vec2 position) override;
    void OnRawTouchCanceled(int touchId) override;

    void OnTouchUp(bool countsAsTap) override;

    void OnDragBegin(DraggableRigidBody&) override { isDraggingOtherBody = true; }
    void OnDragEnd(DraggableRigidBody&) override { isDraggingOtherBody = false; }

private:
    void Steer(int touchId, engine::Vec2 screen);

    engine::Ref<engine::Rigidbody2D> body_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::Collider> collider_;
};

}  // namespace game
