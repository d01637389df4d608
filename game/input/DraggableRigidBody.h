// Lets a finger pick up a physics object and pull it around: while the finger is down the
// body's velocity is set each frame to chase it, so it still collides, spins and can be thrown.
// The dragging finger does not pan the camera.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/IDraggableBehavior.h"
#include "game/input/IDraggableRigidBodyListener.h"
#include "game/input/IRawInputListener.h"

namespace engine {
class Collider;
class Rigidbody2D;
}  // namespace engine

namespace game {

class CameraPanController;

class DraggableRigidBody : public engine::Component, public IRawInputListener, public IDraggableBehavior {
public:
    // The body closes the gap to the finger at this rate per second.
    static constexpr float FOLLOW_RATE = 8;
    // Spin is held within this many degrees per second while dragged.
    static constexpr float MAX_ANGULAR_SPEED = 720;

    // Hands every drag begin and end to all its listeners, in the order added (twice if added twice).
    class CompositeListener : public IDraggableRigidBodyListener {
    public:
        std::vector<engine::Ref<IDraggableRigidBodyListener>> listeners;
        void AddListener(IDraggableRigidBodyListener* l) {
            if (l) listeners.emplace_back(l);
        }
        void OnDragBegin(DraggableRigidBody& draggable) override;
        void OnDragEnd(DraggableRigidBody& draggable) override;
    };

    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Collider> collider;
    // When set, replaces collider as the area a touch must hit.
    engine::Ref<engine::Collider> customDragCollider;
    engine::Ref<CameraPanController> cameraPanController;
    engine::Vec2 dragOffset;
    engine::Vec2 dragPosition;
    int draggingTouch = -1;
    bool isDraggingEnabled = true;

    bool IsDragged() const { return draggingTouch != -1; }
    CompositeListener& listener() { return listener_; }
    // Adds to the listeners (never removes); listeners are components.
    void SetListener(IDraggableRigidBodyListener* l) { listener_.AddListener(l); }

    bool IsFingerReserved(int fingerId) const override { return IsDragged() && fingerId == draggingTouch; }

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
    void OnRawTouchBegan(int touchId, engine::Vec2 position) override;
    void OnRawTouchMoved(int touchId, engine::Vec2 position) override { Follow(touchId, position); }
    void OnRawTouchStationary(int touchId, engine::Vec2 position) override { Follow(touchId, position); }
    void OnRawTouchEnded(int touchId, engine::Vec2 position) override;
    // A cancelled touch leaves the drag on until a touch with that id ends.
    void OnRawTouchCanceled(int) override {}

private:
    void Follow(int touchId, engine::Vec2 p);

    CompositeListener listener_;
};

}  // namespace game
