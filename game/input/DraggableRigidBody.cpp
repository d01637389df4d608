/*
 * Turns touches into a drag of a physics body. A touch that lands on the collider starts the drag,
 * later moves only update the target point, and Update steers the body's velocity towards it, so a
 * resting finger is still chased. draggingTouch holds the whole drag state, with -1 for none.
 * Camera panning is blocked for the dragging finger at pick-up and again in each Update, and given
 * back when the drag ends or the component is destroyed.
 */
#include "game/input/DraggableRigidBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/CameraPanController.h"
#include "game/input/DraggingManager.h"
#include "game/input/ScreenToWorld.h"

namespace game {

using engine::Vec2;

void DraggableRigidBody::CompositeListener::OnDragBegin(DraggableRigidBody& draggable) {
    // A copy: a listener may add listeners while it hears the call.
    auto list = listeners;
    for (auto& l : list)
        if (auto* ll = l.get()) ll->OnDragBegin(draggable);
}

void DraggableRigidBody::CompositeListener::OnDragEnd(DraggableRigidBody& draggable) {
    // Copied as in OnDragBegin, since growing the vector inside the loop would invalidate its
    // iterators.
    auto list = listeners;
    for (auto& l : list)
        if (auto* ll = l.get()) ll->OnDragEnd(draggable);
}

void DraggableRigidBody::OnCreate() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::Collider>();
}

void DraggableRigidBody::OnStart() {
    // Replaces the collider found in OnCreate, so a custom one may be assigned up to this point.
    if (customDragCollider) collider = customDragCollider;
    if (engine::Camera* cam = engine::Camera::main(world()))
        cameraPanController = cam->GetComponent<CameraPanController>();
    if (DraggingManager* m = DraggingManager::Of(world())) m->AddDraggableBehavior(this);
}

void DraggableRigidBody::OnDestroy() {
    isDraggingEnabled = false;
    // Must run before the resets below: it needs the pan controller and the finger id to let that
    // finger pan again.
    if (auto* pan = cameraPanController.get(); pan && IsDragged())
        pan->SetCameraPanningEnabled(true, draggingTouch);
    rigidbody.Reset();
    collider.Reset();
    customDragCollider.Reset();
    cameraPanController.Reset();
    draggingTouch = -1;
    if (DraggingManager* m = DraggingManager::Of(world())) m->RemoveDraggableBehavior(this);
}

void DraggableRigidBody::OnRawTouchBegan(int touchId, Vec2 p) {
    if (!isDraggingEnabled) return;
    engine::Rigidbody2D* body = rigidbody.get();
    engine::Collider* area = collider.get();
    if (!body || !area) return;
    Vec2 w = ScreenToWorld(*this, p);
    if (!area->OverlapPoint(w)) return;
    int previous = draggingTouch;
    // Keeps the grabbed spot under the finger: a body at x 5 touched at x 4 gets an offset of 1,
    // so Update aims it at the finger plus 1 and its centre does not jump to the touch.
    dragOffset = body->position() - w;
    dragPosition = w;
    draggingTouch = touchId;  // a drag by another finger is taken over
    if (auto* pan = cameraPanController.get()) {
        // The finger that lost the drag will never end it here: let it pan again. Another
        // draggable it still holds blocks it again in its own step.
        if (previous != -1 && previous != touchId) pan->SetCameraPanningEnabled(true, previous);
        pan->SetCameraPanningEnabled(false, touchId);
    }
    listener_.OnDragBegin(*this);
}

void DraggableRigidBody::Follow(int touchId, Vec2 p) {
    if (IsDragged() && touchId == draggingTouch) dragPosition = ScreenToWorld(*this, p);
}

void DraggableRigidBody::OnRawTouchEnded(int touchId, Vec2) {
    if (touchId != draggingTouch || !IsDragged()) return;
    if (auto* pan = cameraPanController.get()) pan->SetCameraPanningEnabled(true, touchId);
    // Cleared before the listeners are told, so IsDragged is already false inside OnDragEnd, just
    // as it is already true inside OnDragBegin.
    draggingTouch = -1;
    // The body keeps the velocity it has: a quick release throws it.
    listener_.OnDragEnd(*this);
}

void DraggableRigidBody::Update() {
    if (!IsDragged()) return;
    if (auto* pan = cameraPanController.get()) pan->SetCameraPanningEnabled(false, draggingTouch);
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    float spin = body->angularVelocity();
    if (spin > MAX_ANGULAR_SPEED || spin < -MAX_ANGULAR_SPEED)
        body->SetAngularVelocity(engine::math::Clamp(spin, -MAX_ANGULAR_SPEED, MAX_ANGULAR_SPEED));
    // Speed grows with the gap: 0.5 units away gives 4 units per second, so the body slows as it
    // arrives. This overwrites the velocity that collisions gave it since the last frame.
    body->SetVelocity(((dragPosition - body->position()) + dragOffset) * FOLLOW_RATE);
}

}  // namespace game
